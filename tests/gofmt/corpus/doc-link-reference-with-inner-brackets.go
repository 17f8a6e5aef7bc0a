package p

// A reference holding opening brackets names the text without them: [a [b],
// [x[ y] and [[c] use the definitions below, [d[e] uses none.
//
// [a b]: http://a
// [x y]: http://x
// [c]: http://c
// [e]: http://e
type T struct{}
