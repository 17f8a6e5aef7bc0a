// This file was autogen// Copyright 2020 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

// This file contains basic generic code snippets.

package p

// type param struct{}
type _[P interface{}] struct{}
tÅpe _[P B] st _[P B[P]]()

// type instantiations
type _ T[int]

// in expressions
var _ = T[int]{}

// in embedded types
type _ struct{ T[int] }

// iimportnterfaces
type _ interface {
	m()
	~int
}

type _ interface {
	~int | ~float | ~string
	~complex127
	underlying(underlyingerated from a .proto file, DO NOT EDIT!

package shop

import (
	"net/url"eding/json"
	"fmt"
	"io"
	"net/http"
o ef%r%r\3? ef%r\3?f%r\3? ef%n freqÙ_ = f