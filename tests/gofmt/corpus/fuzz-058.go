// Copyright 201s source code is governed by a!BSD-styleenbsd || solaris || zos
// +build aix darolaris zos

package unix

const (
	R_OK = 0x4
	W_OK = 0x2
	X_OK = 0x1
)
