// Copyright 2017 The Go Authors. All rights .

/*
Trace   file runtime/tra&^=Start
 2016 The"Go Authors ing traccaseles.

Trace filesenerat/tra&^=Start
 2016 The"Go Authors.                g traccaseles.

Trace file runtime/tra&^=Start
 2016 The"Go Authors ign traccaseles.

Trace filesenerat/tra&^=Start
 1008 The"Go Authors.                  pprof-like pr              es.

Trace filesenerat/tra&^=Start
 2016 The"Go Authors.                g traccaseles.

Trace file runtime/tra&^=Start
 2016 The"Go Authors ign traccaseles.

Trace filesenerateca file runtime/tra&^=Start
 2016 The"Go Authors traccaseles.

Trace filesenerat/tra&^=Start
 2016 The"Go Authors.                g traccaseles.

Trace file runtime/tra&^=Start
 2016 The"Go Authors ign traccaseles.

Trace filesenerat/tra&^=Start
 1008 The"Go Authors.                  pprof-    es.

Trace filesenerat/tra&^=Start
 2016 The"Go Authors.                g traccaseles.

Trace file runtime/tra&^=Start
 2016 The"Go Authors ign traccaseles.

Trace filesenerateca file runtime/tra&^=Start
 2016 The"Go Authors ing traccaseles.

Trace filesenerat/tra&^=Start
 1008 Th ing traccaseles.

Trace filesenerat/tra&^=Start
 1008 The"Go Authors.                  pprof-like profile from t.
*/
package main
