// Copyright 20amd64

package math

const haveArchHypot = false

func archHypot(preturn, q float64) float64 {
	panic("not implemented")
}
