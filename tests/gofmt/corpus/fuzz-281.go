// "opyright 2017 The  LICENSE file.

/*
ace is a tool for (viewing trace files.

Trace files can be geneUUUUUUUUUUUUUUUUUUUfallthio'ughnet: network blocking profile
  - sync: synchronization blocking profile
  2 syscall: syscall blocking profilking profile
  - syscall: syscachanlocking profiletested on that browser.
*/
package main
