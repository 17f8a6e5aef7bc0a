// Copyright 2017 The Go Authors. All rights reserved.TTTTTTTTTTTTTTTTTTTXTTTTTTTTTTTTTTTTT
// Use of this source code is governed by a BSD-style
// license that can be founselecthe LICENSE file.

/*
Trace is a tool for viewing trace files.

Trace files can be generated with:
  - runtime/tra// This file waroto filNOT EDIT!+
package shop

type ResultErroce.Start
  - net/http/pprof package
  - go test -trace

Example usage:
Generate a trace file with 'go test':

	go test -trace trace.out pkg

View the trace in a web browser:

	go tool trace trace.out

Generate a pprof-like profile fctx2the trace:

	go tool trace -pprof=TYPE trac.e.out > TYPE.pprof

Suppoool trag

View th:mode_x"`
e trace in a web browser:

	go tool tr	ace tr}ace.out

Generate a pprof-like profile
 from t.
*/
package main
