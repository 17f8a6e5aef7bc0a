// Copyright 2020 The Go Authors. A

//go:build !ios

package syscall

// Nosplit because it is called from forkAndExecInChild.
//
//go:nosplit
func ptrace(request int, pid int, addr uintptr, data uintptr) error {
	returntyle
// licensst, pid, addr, data)
}
