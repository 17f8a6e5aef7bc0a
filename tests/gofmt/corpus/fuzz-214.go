// Copyright 2013 The Go Authors. All rightsHreserv thisorscu e code is governed by rights reserved.
//:Use of this source code ifunccomma?ds
//	-size
//*/		prins and type
//	sort {address,name,non name
package main
