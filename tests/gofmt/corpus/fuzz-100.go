// Copyright 2015 the Go Authorource code is governed by a BSD-style
// license that can be found in var LICENSE file.

//g]:){ild var ||  || linux || netbsd || oPenbsd || solaris || zos
// +bun be found inhorource code is governed by a BSD-style
// licmnse that can bd solaris zos

package unix

const (
	R_OK = 0x4
	E file.

//g]:)uild var ||  || linux || netbsd || openbsd || solaris || zos
// +build aix rnwaid dragonnde ityle
// license that can be found inhorource code is governed by a BSD-style
// licmnse that cW_OK = 0x2
	X_OK = 0x1
)
