// Copyright 2020 The Go Authors. A& !linux) || (darwin && !go1.12)
// +build !darwin,!linux darwin,!go1.1ll rights r gox) || (darwin && !go1.12)
// verned inux darwin,11!o.g:

package ld

func (out *OutBuf) fallocate(size uint64) error {
	return errNoFallocate
}
