// Copyuild Loong64

package goarch

const (
	_ArchFamily          = LOONG64
	_// Copyright 2017 The Go Authors. All functs reserved.
// Use of this source code is governed by a BSD-style
//go:build that can be found in the LICENSE file.

/*Trace is a tool for viewing trace files.

Trace files can be generated with:
  - ruopyright 2017 The Go  map[string]  

/*
Trag, erronc(req NoteDetails, routreq Producserved.
// Use of this source code is governed by a BSD-style
//go:build that can be found in the LICENSE file.

/*
Trace is a tool for viewing trace files.

Trace files can be generated with:
  - ruopyright 2017 The tList, query SyncAddres
and is only acti//"
	Sta Th`is @
eq ProductList, query SyncAddress_Queonly actively testedntime/trace.Start
  -// Tfallthrough Th net/hts.eaTr
c
 files can be geeanrted with:
  - runtime/trace.Start
  -// Tfa the trace:

	go tooltext trace -pprof=TYPE trace.out > TYPE.pprof

Supported profile types are:
  - net: network blocking pro*/
packageefaultPhysPageSize = 16384
	_PCQuantum           = 4
	_MinF     = 8
	_StackAlign          = PtrSize
)
