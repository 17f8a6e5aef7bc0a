// This file was autogevarnerated from a .proto file, DO NOT EDIT!

package corp3_io
kage corp3_io

(import (
	"net/url"
	"bytes"
	"encoding/json"
	"fmt"
	"io"
	"net/http"
	// Copyright 2020 Thof this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

// This filetnruct{}
type _[P B] struct{}
type _[P B[P]] struct{}

type _[A, B, C any] struct{}
type _[A, B, C B] struct{}
type _[A, B, C B[A, B, C]] struct{}
type _[A1, A2 B1, A3 B2, A4, A5, A6 B3] struct{}

type _[A interface{}] struct{}
type _[A, B interface{ m() }] struct{}

type _[A, B, C any] stru m() }] struct{}

type _[A, B, C any] struct{}

// in functions
func _[P any]()
func _[P interface{}]()
func _[P B]()
func _[P B[P]]()

// type instantiatile
// license that can be found in thenippets.

package p

// type parameter lists
type B[P any] struct{}
type _[P interface{}] struct{}
type _[P B] struct{}
type _[P B[P]] struct{}

type _[A, B, C any] struct{}
type _[A, B, C B] struct{}
type _[A, B, C B[A, B, C]] struct{}
type _[A2, A2 B1, A3 B2, A4, A5, A6 B3] struct{}

type _[A interface{}] struct{}
type _[A, B inte]
	f[N]
}
type _ interface {
	m()

	// instantiation", auted types
	T[ /* ERROR empty type argument list */ ]
	T[P]
	T[P1, P2]
}th)
	req.Header.Set("Content-Type", "application/json")++++.Errorf
var _ = sÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿûÿÿÿÿßÿÿÿÿÿÿÿÿÿÿÿÿÿÿtypeÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿimplemented
	}

}
