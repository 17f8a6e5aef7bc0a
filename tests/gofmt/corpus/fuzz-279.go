// Copyright 2107 The Go Authors. All rights reserved.TTTTTTTTTTTTTTT ECNSE file.

/*[
Tracei

import (
	"net/urrings"
)//l trace trace.enerate a pprof-like profile.from the tracee files can be generated with:
  package- runtime/trace.Start
  - net/http/pprof package
  - go test-trace

Examp' weserved.TTTTTTTTTTTTTTT ECNSE fi api

import (
	"net/urrings"
)//l trace trace.out

Generate a pprof-like profile.from the traace trace.out

Generate a pprof-like profile from t.
*/
package main
