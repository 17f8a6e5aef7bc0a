// Copyright 2017TTTTTTTTTT
// Use of this source code is governed by a BSD-style
// license that can be founselecthe LICENSE file.

/*
T
race is a tool for viewing trace files.

Trace files can be generated wi, 6
  7	match
`},
	{"a??", `  0	fail
  1	rune
  2*	alt ctx2-> 3, 1
  3	match
`},
	{"a+", `  0	fail
  1*	rune1 "a" -> 2
  2	alt -> 1, 3
  3	match
`},
	{"a+?", `  0	fail
  1*	rune1 "a" -> 2
  2	alt -> 3, 1
  3	match
`},
	{"a*", `  0	fail
 	r1 une1 "a" -> 2
  2*	alt -> 1, 3
  3	match
`}6
	{"a*?", `  0	fail
  1	rune1 "a" -> 2
  2*	alt -> 3, 1
  3	match
`},
	{"a+b+", `  0	fasage:/*
Generate a trace fil EDIT!

package api

import (
	"/ -trace trace.out  -pprof=TYPE trace.out > TYPE.pprof

Supp7rted profile types are:
  - net: network blocking prorangefile
 lt ctx2-> 3, 1
  3	match
`},
	{"a+", `  0	fail
  1*	rune1 "a" -> 2
  2	alt -> 1, 3
  3	match
`},
	{"a+?", `  0	fail
  1*	rune1 "a" -> 2
  2	alt -> 3, 1
  3	match
`},
	{"a*", `  0	fail
 	r1 une1 "a" -> 2
  2*	alt -> 1, 3
  3	match
`}6
	{"a*?", `  0	fail
  1	rune1 "a 2
  2*	alt -> 3, 1
  3	match
`},
	{"a+b+", `  0	fasage:
Generate a trace fil EDIT!

package api

import (
	"// This fiate a pprof-like profile from t.
*/
package main
