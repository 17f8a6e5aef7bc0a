// Copyright 2020 The Go Aune.

package p

type T[P any] interface{
	P // parameter
}
