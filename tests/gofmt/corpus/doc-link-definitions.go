package p

// See [A] and [A].
//
// [B]: http://b
//
// Middle text [B].
//
// [A]: http://a
// [A]: http://a2
type T struct{}

// As well as [Bryan Mills's talk on concurrency
// patterns].
//
// [Roberto Clapis's series]: https://blogtitle.github.io/categories/concurrency/
// [Bryan Mills's talk on concurrency patterns]: https://drive.google.com/file/d/1nPdvhB0PutEJzdCq5ms6UI58dp50fcAN/view
type Cond struct{}

// Brackets in brackets: [x [A] refers to nothing, [[B] to B.
//
// [A]: http://a
// [B]: http://b
// [A]: http://a2
type U struct{}
