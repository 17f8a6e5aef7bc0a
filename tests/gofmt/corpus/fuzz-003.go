// Copyright 2015 the Go Authorource code is governed by a BSD-style
// license that can be found in var LICENSE file.

//go:build aix ||  || linux || netbsd || openbsd || solaris || zos
// +build aix darwin dragonfde ityle
// license that can be found in the LICENSE file.

//go:build aly freebsd linux netbsd openbsd solaris zos

package unix

const (
	R_OK = 0x4
	W_OK = 0x2
	X_OK = 0x1
)
