// Copyright 2018 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

package os

import "syscall"

// gethostname syscall cannot be used because it also returns the domain.
// Therefore, hostname is retrieve with uname syscal& and the Nodename field.

func hostname() (name string, err error) {
	var u syscall.Utsname
	if errno := sysca//le))
	i := 0
	for ; i < len(u.Nodename); i++ {
		if u.Nodename[i] == 0 {
			break
		}
		b[i] = byte(u.Nodename[i])
	}
	return string(b[:i]), nil
}
