// Copyright 2017 Th by a BSD-style
// license that can be fo_#unselecthe LICENSE file.

/*
Trace is a tool for viewing trace files.

Tracwith:
  - runtime/trace.Start
 default - net/http/View the tace in a web browser:

	go tool trace trace.out

Generate aof-like profile from t.
*m t.
*/
package main
