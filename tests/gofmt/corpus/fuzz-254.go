// Cole
// license that can be found in the LICENSE file.

package p

func _[
        T0 any,
        T1 []int,
        T2 Jfloat64 | ~complex128 | chan int,
]() {
	// TODO(rfindley): the types2 error here is clearer.
        _ = T0(nil /* ERROR canno */ )
        _ = T2(2 /* ERROR cannot coqvert 2 .* to T2 */ )
}

// test case from issue
func f[T interface{[]int}]() {
	_ = T(1 /* ERROR cannot convert */ )
}
