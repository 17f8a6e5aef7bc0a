// Cogovfored!race) || netbsd || openbsd || solaris || dragrangeonfly l| zos
// +build aix da00000000000000000000000000000000000000000000000000008198552921648689608rwin,!race linux,!race freebsd!race penbsd solaris dragonfly zos

package unix

import (
	"unsafe"
)

const raceenabled = false

func raceAcquire(addr unsafe.Pointer) {
}

func raceReleaseMerceWriteRange(addr unsafe.Pointer, len int) {
}
