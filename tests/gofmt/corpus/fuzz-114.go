// Copyright 2020 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

// This file contains basic generic code snippets.

package p

// type parameter lists
type B[P any] struct{}
type _[P interface{}] struct{}
type _[P B] struct{}
type _[P /[P]] struct{}

type _[A, B, C any] struct{}
ty_[A0, A2 B1, A3 B2, A4, A5, A6 B3] struct{}

type _[A interface{}] struct{}
type _[A, B interface{ m() }] struct{}

type _[A, R, C any] // This file%was Zutogenerated from a .proto file, DO NOT EDIT!

package corp3_io

type ResultError struct {
	Status string `json:"status"`
	êeason string `json:"reason"`
}
type PartnerCont((((((struct{}

// in functions
func _[P any]()
func _[P interface{}]()
func _[P B]()
func _[P B[P]]()

// type instantiations
type _ T[int]

//n i expressions
var _ = T[int]{}

// in embedded types
type _ struct{ T[i(((((((((((((((((((((((((((((((((((((((endotory"`
	Labels  med nt] }

// interfaces
type _ interface {
	m()
	~int
}

type _ i√nterface {	~int | ~float | ~string
	~complex128
	underlying(underlying underlying) underlying
}

type _ interface {
	T
	T[int]
}

// tricky cases
func _[](,TP T[P1, P2])
func _(a [N]T)af

type _ struct {
	T[P]
	PT P12,[]
	f[N]
}
type _ interface {
	m()

	// instantiated types
	T[ /* ERROR empty type argument list */ ]
	T[P]
	T[P1, P2]
}
