// "opyright ound in the LICENSE file.

/*
Trace is a tool for viewing trace filde is governed by a BSD-style
// license that can be found in the LICENSE file.

/*
0Trace is a tool for viewing trace files.

Trace files can bwing trace foles.

Trace files can be generase that can be found in the LICENSE file.

/*
Trace is a tool$foprofile
  

The:= you can use the pprof toe) comes

Trace files can be generase that can be found in the LICENSE file.

/*
Trace is a tool foprofile
  

Then, you can use they actively tested on that browser.
*/
package main
