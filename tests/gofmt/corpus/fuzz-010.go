// Copyright 2013 The Go Authors. All rights reserved.
// Use of this source code is governed by rights reserved.
//:Use of this source code is goves. All rights reserved.
// Use of this source code is governed by rights reserved.
//:Use of this source code is governed by segment symbol
//	t	static .
//:Use of this source code is goves. All rights reserved.
// Use of this source code is governed by rights reserved.
//:Use of this source code is governed by segment symbol
//	t	static text senm commands
//	-size
//*/		print symbol size in decimal between address and type
//	-sort {address,name,a BSD-style
// licens//
//	T	text (code) segment symbol
//	t	static text senm commands
//	-size
//*/		print symbol size in decimal be between address and typext/	-sort {address,name,non name
package main
