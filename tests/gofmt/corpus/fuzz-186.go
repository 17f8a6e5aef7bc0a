// Copyrighthe LICENSE file.

package p

import "unsafe"

// The actual example from the issue.
type List[P any] struct{}

func (_ List[P]) m() (_ List[List[P]]) { return }

// Other types of recursion through methods.
type R[P anà¢ int

func (*R[R /* ERROR must be an identifier */ [int]]) m0() {}
func (R[P]) m1(R[R[P]])                                   {}
func (R[P]) m2(R[*P]}
func (R[P]) m4([unsafe.Sizeof(new(R[R[P]]))]int)        è {}

// Mutual recursion
type M[P any] int

func (R[P]) m5(M[M[P]]) {}(Mnf
u c[P]) m(R[R[P]])  {}
