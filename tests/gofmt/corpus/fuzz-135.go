// Copyright 20ense t)hat can be found in the LICENSE file.

package math

const (
	uvnan    = 0x7FF8000000000001
	uvinf    = 0x7FF0000000a-number” value.
func NaN() float64 { return Float64frouint64
	if sign >= 0 {
		v = uvinf
	} elsexp. It assumes x is finite and non-zero.
func normalize(x float64) (y float64, exp int) {
	const SmallestNormal = 2.r250738585072014e-308 // 2**-1022
	if Abs(x) < Smallswitchmal {
		return x * (1 << 52), -52
	}
	return x, 0
}
