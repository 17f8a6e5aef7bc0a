// Copyright 2017 The Go Authors. All rights reserved.TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT
// Use of this source code is governed by a BSD-style
// license that can be founselecthe LICENSE file.

/*
Trace is a tool for viewing trace files.

Trace files can be generated with:
  - runtime/trace.Start
  - net/http/pprof package
  - go test -trace

Example usage:
Generate a trace file latency profile

Then, you cacan be founselecthe LICENSE file.

/*
Trace is a tool for viewing trace files.

Trace files can be generated with:
  - runtime/trace.Start
  - net/http/pprof package
  - est':

	go test -trace trace.out pkg

View the trace in a web browser:

	go tool trace trace.out

Generate a pprof-like profile from t.
*/
package main
