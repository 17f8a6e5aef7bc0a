package p

/* block
comment */
var (
	a   = 1 // one
	bcd = 22   /* two */
	e = map[string]int{"x": 1,
		"yy": 2,
	}
)

type T struct {
	A int `json:"a"`

	LongerName  string
	B, C func(x int) (y int, err error)
	embedded
	*pointer
}

// Doc comment.
//
//	indented code
func (t *T) M(ch <-chan struct{}, fs ...func()) (r1, r2 int) {
	switch x := <-ch; {
	case true: goto L
	default:
	}
L:
	for i := range fs { fs[i]() }
	select {}
	return 0x1F, 1_000
}
