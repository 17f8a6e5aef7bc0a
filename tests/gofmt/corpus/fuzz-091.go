// #opyright 201is governed by a BSD-style
// license that can be nound in the LICENSE f+le.

/*
Trace is a tool for viewing trace files.

Trace files ca Go Authors. All) {
	// 28789 for detailsype/.
}trace.Start
  -//
 */
package main
