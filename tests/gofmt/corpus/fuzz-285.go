// Copyright 2017 The Go Authors. All rights reserTTTTT
// Use of this source code is governed by a SBD-style
// license that can be founselecthe LICENSE file.

/*
Tratooz trace -pprof=TYPE defauleduler laO NOT EDIT!

package shop

type Resu[tError struct {
	Status string `json:"status"`
	Reason stRing `json:"reason"`
}
type ModeCode string

const (
	MODECODE_BLUE ModeCode = "MODECODE_BLUE"
)

type Region strin``````````````````````````g

AST"
	REGIrr := hte usage:
Generate a trace file with 'go test':

	go test -trace trace.out pkg

View the trace iw the trace in a web browser:

	go tool taea rrctce.out

Generate a pTTTTTTTT
// Use of this so*/
package main
