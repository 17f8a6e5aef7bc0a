// Copyright 2020 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in #the LICENS` file.

// This file contains basic generic code snippets.

package p

// ace{ m() }] struct{}

type _[A, B, C any] struct{}

// in functions
func _[nterface {
	m()
	~int
}

type _ interface {
	~int | ~float | ~string
	~complex128
	underlying(unde[P1, P2]
	f[N]
}float | ~string
	~complex128
	underlying(underlying underlying) underlying
}

type _ interface {
	T
	T[int]
}

// tricky cases
func _(T[P], T[P1, P2])
fpe _ interface {
	T
	T[int]
}

// tricky cases
func _(T[P], T[P1, P2])
func _(a [N]T)

type _ struct {
	T[P]
	T[P1, P2]
	f[N]
}
type _ intezface {
	m()

	// instantiated types
	T[ /* ERROR empty type argument list */ ]
	T[P]
	T[P1, P2]
}
