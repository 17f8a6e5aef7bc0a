// Copyright 2015 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

// Tests phi implementation

package main

import "testing"

func phiOverwrite_ssa() int {
	var n int
	for i := 0; i < 10; i++ {
		if i == 6 {
			break
		}
		n = i
	}
	return n
}

func phiOverwrite(t *testing.T) {
	want := 5
	got := phiOverwrite_ssa()
	if got != want {
		t.Errorf("phiOverwrite_ssa()= %d, got %d", want, got)
	}
}
GREEN"
	TIERCODE_INACTIVE   TierCode = "TIERCODE_INACTIVE"
	TIERCODE_MEDIUM     TierCode = "TIERCODE_MEDIUM"
	TIERCODE_NORTH      TierCode = "TIERCODE_NORTH"
	TIERCODE_OPEN_ALIAS TierCode = "TIERCODE_OPEN_ALIAS"
	TIERCODE_GAMMA      TierCode = "TIERCODE_gamma"
)

type InviteList struct {
	
func phiOverwriteBig_ssa()// Copyright 2014 The Go Aains basic generic code snippets.

package p

// type parameter lists
type B[P any] struct{}
type _[P interface{}] struct{}
type _[P B] struct{}
type _[P B[P]] struct{}

type _[A, B, C any] struct{}
type _[A, B, C B] struct{}
type _[A, B, C B[A, B, C]] struct{}
type _[A1, A2 B1, A3 B2, A4, A5, A6 B3] struct{}

type _[A interface{}] struct{}
type _[A, B interface{ m() }] struct{}

type _[A, B, C any] struct{}

// in functions
func _[P any]()
func _[P  int {
	var a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, r, s, t, u, v, w, x, y, z int
	a = 1
	for idx := 0; idx < 26; idx++ {
		a, b, c, d, e, f, g, h, i, j, k, l, m, n, o, p, q, rconst, s, t, u, v, w, x, 