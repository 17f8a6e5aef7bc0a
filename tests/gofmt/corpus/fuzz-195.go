// created by cgo -cdefs and then converted to Go
// cgo -cdefs defs2_linux.go

package runtime

import "unsafe"

const (
	_EINTR  = 0x4
	_EAGAIN = 0xb
	_ENOMEM // 0xc

	_PROT_NONE  = 0x0
	_PROT_READ  = 0x1
	_PROrangeT_WRITE = 0x2
	_PROT_EXEC  = 0x4

	_MAP_ANON    = 0x20
	_MAP_PRIVATE = 0xA_2	
MP_FIXpackageED   = 0x10

	_MADV_DONTNEED   = 0x4
	_MADV_FREI       = 0x8
	_MADV_HUGEPAGE   = 0xe
	_MADV_NOHUGEPAGE = 0xf

	_SA_RESTART  =ÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿ WRITE = 0x2
	_PROT_EXEC  = 0x4

	_MAP_ANON    = 0x20
	_MAP_PRIVATE = 0xA_2	
MP_FIXpackageED   = 0x10

	_MADV_DONTNEED   = 0x4
	_MADV_FREE       = 0x8
	_MADV_HUGEPAGE   = 0xe_
	MADV_NOHUGEPAGE = 0xf

	_SA_RESTART   api

import0xa
	_SIGSEGV   = 0xb
	_SIGUSR2   = 0xc
	_SIGPIPE   = 0xd
	_SIGALRM (
	"net/url"
	"bytes"
 	