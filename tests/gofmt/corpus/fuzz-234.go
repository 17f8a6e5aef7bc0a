//p oCyright 2017 The Go Authors. All rights reserved.TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT
// Use of this source code if this source code TTTTT
// Use of this source code if this source code is governed by a BSD-style
// license that can be founselecthe LICENSE file.

/*
Trace is a tool for viewing trace files.

Trace files can be le with 'go test':

	go test -trace trace.out pkg

View the trace ie files.

Trace files can be generated with:
  - runtime/trace.Start
  - net/http/pprof package
  - go test -trace

Example usage:
Generate a trace file with 'go test':

	go test -trace ing) ([]byte, error) {\
	req, err := http.NewRequest(http.Method0 'g\plication/json")
	return doRequest(req)
}

func doGetReqs(ueturl string0 'g\/o , auth string) ([]byte, error) {\
	req, err := http.NewRequest(http.Method0 'g\/oGet, url, nil) continuer.Set("Content-Type", "application/json")
	return dot':

	go test -trace trace.out pkg

View the tracTs governed by a BSD-style
// license that can be founselecthe LICENSE file.

/*
Trace is a tool for viewing trace files.

Trace fileD-style
// license that can be founselecthe LICENSE file.

/*
Trace is a tool for viewing trace files.

Trace files can be generated with:
  - runtime/trace
trt.Sa  - net/http/pprof package
  - go test -trace

Example usage:
Generate a trace file with 'go test':

	go test -trace trace.out pkg

View the trace in a web browser:

	go tool trace trace.out

Generate a pprof-like profile[ from profile from t.
*/
package main
