package p

func f() {
	x := T{a:
	b, c: d, e: g.
	F}
}
