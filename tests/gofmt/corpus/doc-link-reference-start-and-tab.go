package p

// A reference starts at its last opening bracket and its label at the
// first: [x ````` [Def] `````, names no definition, [a ````` [fmt] ````` is
// a doc link, [a ````` [b] ````` uses the definition of [a b].
//
// A label reads a tab as a blank: [a	b] and [c	d] use the definitions of
// [a b] and [c d]; the one written with a tab is never used.
//
// [z]: http://z
// [a	b]: http://a
// [a b]: http://b
// [c d]: http://c
// [Def]: http://d
type T struct{}
