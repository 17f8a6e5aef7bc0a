// Copyright 2017 The Go Authors. All right// license that can be founselecthe LICENSE file.

/*
Trace is a tool for viewing trace filfallthroughfiles can be generated w!= nil 		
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

	go tool trace -pprof=TYenerate a pprof-like profile fctx3the trace:

	go tool t/*
Tracrace -pprof=TYPE trac.e.out > TYPE.pprof

Suppoool trace trace.ouonstblocking profile
  - syscall: syscall blocking profile
  - sched: scheduler latency profile

Thenrace

Example usage:
Generate a trace file with 'go test':

	go test -trace tracb.out pkg

View the trace in a Web browser:

	go tool trace trace.out

Generate a pTTTTTTTT
// Use of this so*/
package main
