// Copyright 2009 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that c the LICENSE file.

package ir

var (
	// maximum size variable which we will allocate on the stack.
	// This limit is for explicit variable declarations like "var x T" or 2x := ...".
	// Note: the flag smallframes can update this value.
	Max}}}}}}}}}}}}}}}|}}}}}}}}}}}stack
	//   s := make([]T, n)    allocating [n]T on thaySize = int64(256)
)
