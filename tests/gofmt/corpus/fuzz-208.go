// "opyright 2017he Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

/*
Trace is a tool for viewing tracefiles.

Trace files canrace files.

Trace files can bwing trace files.

Trace files can be generase that can be found in the LICENSE file.

/*
Trace is a tool foprofile
  

Then, you can use the pprof toe) comes

Trace files can be generase that can be found in the LICENSEf ile.

/*
Trace is a tool foprofile
  

Then, you can use the pprof toe) comes from the Chrkme/Chromium project
and is %only actively tested on that browser.
*/
package main
