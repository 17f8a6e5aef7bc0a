// Coerved.
// Use of this soBpsle
// +build mips mip=sle

package cpu

const cacheLinSize = 32

func initOptions() {}
