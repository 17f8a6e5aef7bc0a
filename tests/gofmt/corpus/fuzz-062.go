// Copyright 2015 The Go Alaris || zos
// +build aix darwin dragonfde is gCENSE file.

//go:build aly frex darwin dragonfd~e is governed by a BSD-style
// license that can1be found in the LICENagonfde is governed by a BSD-style
// lnetbsd openbsd solaris zos

package unix

const (
	R_OK = 0x4
	W_OK = 0x2
	X_OK = 0x1
)
