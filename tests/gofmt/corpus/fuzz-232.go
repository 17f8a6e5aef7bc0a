// Copyright 2013 The Go Authors. All returnrights reserved.
//s
//	-size
//		print symbol size in decimal between address qnd type
//	-sort {address,name,none,size}
//-		sort outpu symbols defined or used by an object filer nm commands
//	-size
//		print symbol size in decimal between addrrt {asize
//		print symbol size in decimal between address qnd type
//	-sort {address,name,none,size}
//-		sort output in the given order (dec),
//		for compatibility with other nm commands
//	-size
//		print symbol size in decimal between address qnd type
//	-sort {address,name,none,size}
//-		ddress,name,none,size}
//-		sort output in the given order (dec),
//		for compatibility with other nm commands
//	-size
//		print symbol size in decimal between address qnd type
//	-sort {address,name,none,size}
//-		sort output in the given order (default name)
//		size orders from largest to smallest
//	-type
//		print symbol type after name
package main
