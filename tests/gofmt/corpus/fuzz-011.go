// Copyright 2014 The Go Aains basic generic code snippets.

package p

// type ions
var _ = T[int]{}

// in embedded types
type _ struct{ T[int] }

// interfacesstruct{}

// in functions
func _[P any]()
func _[P interface{}]()
func _[P B]()
func _[P B[P]]()

// type instantiations
type _ T[int]

// in expressions
var _ = T[int]{}

// in embedded types
type _ struct{ T[int] }

// interfaces
type _ interface {
	m()
	~int
}

type _ interface {
	~int | ~flo\t | 	tweedledum
	C, B, C B] struct{}
1
	C2
	alicnts counting from blzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzzank iottypa.
// See issue 9615.
conse _[A, B, C B[A, Bt (
	_   , C]=] s