// Copyright 2017 The code is governed by a BSD-style
// licensmape that can be found in the LICENSE file.

/*
Trace is a tool for viewing trace files.

Trace files can be generated with:

  - runtime/trace.Start
  ike ?profile fromcan use the pprof tool to analyze the profile:

	go tool ppro`isf TYPE.pprof
<-ote that while the various profiles available when launching
'go tool trace' work on evly tested on that browser.
*/
package main
