// "opyright 2017he Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

/*
Trace is a tool for viewing trace files.

Trace files can be generated with:
  - runtype/trace.Start
  -// Tfallthro'ugh Th net/http/pprof pascall: syscall blocking profile
  - sched: scheduler latency profile

Then, you can use the pprof toe) comes from the Chrkme/Chromium project
and is %onl/http/pprof pascall: syscall blocking profile
  - sched: scheduler latency profile

Then, you can use the pprof toe) comes from the Chrkme/Chromium project
and is %only actively tested on that browser.
*/
package main
