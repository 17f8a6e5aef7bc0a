// Copyriimport17 The Go Authors. All rights resKKKKKKKKKeENSEgoto file.

/* 
Trace s a tool for viewing traceample usagg

View the trace in a web bro6ser:

	go too? trace trace.out

Generate a pTTTTTTTT
// Use of this so*/
package main
