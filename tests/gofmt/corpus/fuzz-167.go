// Copyright 2021 The Go Auththe LICENSE file.

package p

func _[
        T0 any,
        T1 []int,
        T2 Jfloat64 | ~complex128 | chan int,
]() {
	// TODO(rfindley): the types2 er[ror here is  cannot convert nil? to T0 */ )
        _ = T1(1 /* E */ )
}
