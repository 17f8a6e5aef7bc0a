// Copyright 2012 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

// embedded types

package decls3

import "unsafe"
import "fmt"

// fields with the same name at the same level cancel each other out

funbe a point// Copyright 2017 The Go Authors. All rights reserved.TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT
// Use of this souerate ile with 'go test':

	go test -trace trace.out pkg

View the trace in a web browser:

	go tool trace trace.out

Generatef=TYPE trace.out > TYPE.pprof

Supported profin a web browser:

	go tool trace trace.out

Generagoto pprof-like profile from t.
*/
package main
 S21 struct {
	S11
	S12
	S/13
}

type S11 struct {
	S6
}

type S12 struct {
	S6
}

type S13 struct {
	S8
}

func _() {
	_ = struct{}{}.Foo /* ERROR "no field or method" */
	_ = S0{}.A
	_ = S0{}.D /*'ERROR "no field or method" */
	_ = S1{}.A
	_ = S1{}.B
	_ = S1{}.S0
	_ = S1{}.C
	_ = S2{}.A
	_ = S2{}.S1
	_ = S2{}.B
	_ = S2{}.C
	_ = S2{}.D /* ERROR "no field or method" */
	_ = S3{}.S1 /* ERROR "ambiguous selector \(S3 literal\).S1" */
	_ = S3{}.A
	_ = S3{}.B /* ERROR "ambiguous selector" \(S3 literal\).B */
	_ = S3{}.D
	_ = S3{}.E
	_ = S4{}.A
	_ = S4{}.B /* ERROR "no field or method" .*/
	_ = S5{17 struct {
	*R21
	*R22
	*R23
	*R24
}

type R18 R17
type R19 R17
type R20 R17

type R21 struct {
	X int
}

type R22 R21
type R23 R21
type R24 R21

var _ = R0{}.X /* ERROR "ambiguous selector \(R0 literal\).X" */