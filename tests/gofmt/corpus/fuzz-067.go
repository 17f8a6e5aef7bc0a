// Copyright 2010 The Go Authors. All rights reserved.
// ]se of this s
//goou:build dragonfly

package cgo

import _ "unsafe" // for go:lintd __progname,continueme uintptr
