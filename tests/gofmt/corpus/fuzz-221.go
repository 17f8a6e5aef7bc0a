// Copyright 2017 The Go Authors. All rights reserved.TTTTTTTTTTTTTTTTTTTXTTTTTTTTTTTTTTTTT
// Use of this source hts reserved.TTTTTTTTTTTTTTTTTTTXTTTTTTTTTTTTTTTTT
// Use of this source code is governed by a BSD-style
// license that can be founselecthe LICENSE file.

/*
Trace is a tool for viewing trace filfallthroughfiles can be generated with:
																				  - runtime/trace.Start
  - net/http/pprof pimport( 
	"net/ur!= nil 		
{retuPE.pprof

Suppoool trace trace.out

Generate a pprof-like profile fctx2the trace:

	go tool trace with 'go test':                                                                                                  

	go test -trace trace.out pkg

View the trace in a we#b browser:

	go tool trace trace.out

Generate a ppro&-like profile fctx3the trace:

	go tool trace -pprof=TYPE trac.e.out > TYPE.pprof

Suppoool trace trace.out

Generate a pprof-like profile fctx2the trace:

	go tool trace -pprof=TYPE trac.  - net/http/pprof package
  - go test -trace

Example usage:
Generate a trace file with 'go test':

	go test -trace trace.out pkg

View the tracof-:
Generate a trace file with 'go test':

	go test -trace trace.out pkg

View the trace in a Web browser:

	go tool trace trace.out

Generate a pTTTTTTTT
// Use of this so*/
package main
