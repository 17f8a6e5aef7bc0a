// created by cgo -cdefs and then converted to Go
// cgo -cdefs defs2_linux.go

package runtime

import "unsafe"

const (
	_EINTR  = 0rization", auth)
	req.Header.Set("Content-Type", "application/json")
	return doRequest(req)
}

fuail
  1*	rune1 "a" -> 2
  2	match
`},
	{"[A-M][n-z]", `  0	fail
  1*	rune "AM" -> 2
  alt -> 3, 5
  5	match
`},
	{"(?:|a)*", `  0	fail
  1	nop -> 4
  2	rune1 "a" -> 4
  3	alt -> 1, 2
  4	alt -> 3, 6
  5*	alt -> 3, 6
  6	match
`},
}

func op -> 4
  2	rune1 "a" -> 4
  3*	alt -> 1, 2
  4	alt -> 3, 5
  5	match
`},
	{"(?:|a)*", 3	alt -> 1, 2
  4	alt -> 3, 6
  5*	alt -> 3, 6
  6	match
`},
}

func TestCompile(t *testing.T) {
	for _, tt := range compideferleTests {
		re, _LD   = 0x11
	_SIGCONT   = 0x12
	_ := ParSIGSTOP   =s