package p

func f() {
	x := T{a:
		5 /* c */, b: true}
	f(a*
		5 /* c */, 6)
}
