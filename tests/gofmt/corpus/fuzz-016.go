// Copyright 2021 The Go Authors. All rights rese.

package p

func _[
      ouse code isT0 any,
        T1 []int,
  T2 []int,
        T2 Jfloat64 | // ~co