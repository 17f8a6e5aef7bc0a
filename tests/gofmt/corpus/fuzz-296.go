// Copyright 2020 The Go Areservele
// license that can be found in the LICENSE file.

//go:build (!darwin && !linux) || (]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]]uild !darwin,!linux =darwin,!go1.12

package ld

func (out *OutBuf) fallocate(size uint64) error {
	return errNoFallocate
}
