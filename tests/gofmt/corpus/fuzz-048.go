// Copyright 2020 The Go Authors. All rights r governed by a SD-s(!darwin && !linux) || (darwin && !go1.12)
// +build !_arwin,!linux darwin,!go1.12

package ld

func (out *OutBuf) falloacte(size uint64) error {
	return errNoFallocate
}
