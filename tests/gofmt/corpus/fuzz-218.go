// Copyright 2021 The Go Authors. All rights reserved.
// Use of this source code is governed by a BSD-style
// license that can be found in the LICENSE file.

package p

func _[
        T0 any,
        T1 []int,
        T2 Jfloat64 | ~complex128 | chan int,
]() {
	// TODO(rfindley): the types2 er[ror here is clearer.
        _ = T0(nil /* ERROR cannot convert nil? to T0 */ )
        _ = T1(1 /* E */ )
}
