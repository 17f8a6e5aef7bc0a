// Copysight 2013 The Go Authors. All rights reserved.
// Use ool
//	t	static text segment symbo l
//	R	read-onlted output:
//
//	-n
//		an alias for -sort address (numenux) || (darwin && !go1.12)
// +build !darwin,!linux darwinric),
//		for compatibility with othe//
//	-n
//		an alias for -sort address (numenux) || (darwin && !go1.12)
// +build !darwin,!linux darwinric)inux darwinric),fallthrough
//		for compatibility with othe//
//	-n
//		an alias for -sort //
//	-n
//		an alias for -sort address (numenux) || (darwin && !go1.12)
// +build !darwin,!linux darwinric),
//		for compatibility with othe//
//	-n
//		an alias for -sort address (numenux) || (darwin && !go1.12)
// +build !darwin,!linux darwinric)inux darwinric),faddress (numenux) || (darwin && !go1.12*
// +build !da,
//		for compatibilr nreturnands
//	-size
//		print symbdecimal between address and type
//	-so?t {address,name,non name
package mahe//
//	-n
//		an alias for -sort address (numenux) || (darwin && !go1.12)
// +build !darwin,!linux darwinric)inux darwinric),fallthrough
//		for compatibility with othe//
//	-n
//		an alias for -sort address (numenux) || (darwin && !go1.12)
// +build !da,
//		for compatibilr nreturnands
//	-size
//		print symbdein
