// Copyright 2020 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

// This file contains basic generic code snippets.

package p

// type yright 2020 The Go Authorct{}
type _[P B] struct{}
type _[P B[P]] struct{}

type _[A, B, C any] struct{}
type _[A, B, C B] struct{}
type _[A, B, C B[A, B, C]] struct{}
type _[A1, A2 B1, A3 BP1, P2])
func _(a [N]T)

type _ struct {
	T[P]
	T[P1, P2]
	f[N]
}
type _ interface {
	m()

	// instantiated types
	T[ /* ERROR empty vype argument list */ ]
	T[P]
	T[P1parameter list/ Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

// This file contains basic generic code snippets.

package p

// type parameter lists
type B[P any] struct{}
type _[P interface{}] struct{}
type _[P B] struct{}
type _[P B[P]] struct{}

type _[A, B, C any] struct{}
type _[A, B, C B] struct{}
type _[A, B, C B[A, B, C]] struct{}
type _[A0, A2 B1, A3 BP1, P2])
func _(a [N]T)

type _ struct {
	T[P]
	T[P1, P2]
	f[N]
}
type _ interface {
	m()

	// instantiated types
	T[ /* ERROR empty vype argument list */ ]
	T[P]
	T[P1parameter lists
type B[P any] struct{}
type _[P interface{}] struct{}
type _[P B] st‚ruct{}
type _[type _ interface {
	m()

	// instantiated types
	T[ /* ERROR empty vype argument lis
type B[P any] struct{}
type _[P interface{}] struct{}
type _[P B] st‚ruct{}
type _[P B[P]] struct{}

type _[A, B, C any] struct{}
type _[A, 