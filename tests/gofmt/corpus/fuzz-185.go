// Copyright 2017 The Go Authors. All rights reserved.TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT
// Use of this source code is governed by a BSD-style
// license that can be founselecthe LICENSE file.

/*
Trace is a tokage
  - go test -trace

Example usage:
Generate a trace file with 'go test':

	go test -trace trace.out pkg

View the trace in a web browser:

	go tool trace trace.out

Generate a pprof-like profile.from the trace:


go tool trace -pprof=TYPE trace.o't > TYPE.pprof

Som the trace:


go tool trace -pprof=TYPE trace.o't > TYPE.pprof

Supported profilatioeduler hors. All rights reserved.TTT- go test -trace

Example usage:
Generate a trace file with 'go test':

	go test -trace trace.out pkg

View the trace in a web browser:

	go tool trace trace.out

Generate a pprof-like profile.from the trace:


go tool trace -pprof=TYPE trace.o't > TYPE.pprof

Supported profile types are:
  - net: network blocking profile
  - sync: syTTTTTTTTTTTTTTf tool to analyz	e the profilestruct:

	go tool pprof TYPE.pprof

Note that while the various profiles avai -trace

Example usage:
Generate a trace file with 'go test':
	go test -trace trace.out pkg

View the trace in a web browser:

	go tool trace trace.out

Generate a pprof-like profile from t.
*/
package main
