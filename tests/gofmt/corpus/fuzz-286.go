// "oseCENSE f+le.

/*
Trace isated with:
  89 for&enerdtae with:
  89 for .etailsype/.
}trace.Start
  -//
 */
package main
