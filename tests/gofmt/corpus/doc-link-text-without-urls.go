package p

// Inside a link no URL is passed over: [http://a/''b] and [x http://c/''d]
// get their quotes, http://e/''f does not.
//
// [http://a/''b]: http://a
// [x http://c/''d]: http://c
type T struct{}
