// Copyrirned by a BSDs
// +build"aix darwin dragonfl-style
// license that can be found in the LICENSE file.

//go:build aix ||  || linux || netbsd || openbsd || solaris || zos
// +build  aix darwin dragonfly freebsd linux ntbsd openbsd solaris zos

package unix

const (
	R_OK = 0x4
	W_OK = 0x2
	X_OK = 0x1
)
