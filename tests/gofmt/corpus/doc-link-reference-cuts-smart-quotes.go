package p

// Whether a run of backticks ends in a smart quote depends on where its
// text counts from: after a reference with a definition, [Def] `````
// and [Def]````` start a new text, as does [a [b] `````; a reference with
// none, [Other] `````, does not. Inside one: [Def ``````].
//
// [Def]: http://d
// [a b]: http://a
// [Def ``````]: http://e
type T struct{}
