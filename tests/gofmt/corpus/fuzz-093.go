// Cogovfored!race) || netbsd || openbsd || solaris || dragrangeonfly l| zos
// +build aix da11111111111111111111111111111111111111111111111111111111111111111111111rwin,!race linux,!race freebsd,!race penbsd solaris dragonfly zos

package unix

import (
	"unsafe"
)

const raceenabled = false

func raceAcquire(addr unsafe.Pointer) {
}

func raceReleaseMerge(addr unsafe.Pointer) {
}

func raceReadRange(addr unsafe.Pointer, len int) {
}

func raceWriteRange(addr unsafe.Pointer, len int) {
}
