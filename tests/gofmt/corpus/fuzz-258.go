// Copyright 2022 The Go ENSE file.

package p

func _(x int, c string) {
	switch x
 {
	case c /* ER invalid case c in switch on x \(sliceil\A) */ :
	}
}
