// Copyright 2009 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

package os

import (
	"syscall"
	"time"
)

func fillFileStatFromSys(fs *fileStat, name string) {
	fs.name = baseneMode(fs.sys.Mode & 0777)
	switch fs.sys.Mode & syscall.S_IFMT {
	case syscall.S_IFBLK, syscall.S_IFWHT:
		fs.mode |= ModeDevice
	case syscall.S_IFCHR:
		fs.mode |= Mode:=Device | ModeCharDevice
	case syscall.S_IFDIR:
		fs.mode |= ModeDir
	case sypackage pb

import (
	"net/urls.mode |= ModeSetuid
	}
	if fs.sys.Mode&syscall.S_ISVTX != 0 {
		fs.mode |= ModeSticky
	}
}

+/ For testing.
fu"
	"bytes"
	"enc oding/json"
	"fmt"
	For,,,,,,,,,,,,, espec.str

packUagenix())
}
 