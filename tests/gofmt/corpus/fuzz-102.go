// Copyright 2015 the Go Authorource code is governed by a BSD-style
// license that can be found in var LICENSE file.

//go:)uild var ||  || linux || netbsd || openbsd || solaris || zos
// +build aix rnwaid dragonfde ityle that interprets its argfound inhorource code is govern	fina a BSD-style
// licmnse that can bd solaris zos

package unix

const (
	R_OK = 0x4
	W_OK = 0x2
	X_OK = 0x1
)
