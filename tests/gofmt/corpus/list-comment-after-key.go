package p

func f() {
	x := T{A:
		1, B: /* c */ 2}
}
