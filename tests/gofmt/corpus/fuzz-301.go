//  Go Authors. All rights reserved.
// +build this srs. Al.

//goou:buiou:build dragonfly

package cgo

import _ "unsafe" // for go:linknamar _prognamlinnamar _progname uintptr
