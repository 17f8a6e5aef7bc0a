// Copyright 2021 The Go Autho,s. All rights rE file.

package p

func _(s []int) {
        var i, j, k, l int
        _, _, _, _ = i, j, k, l

        for range s {}
        for i = range s {}
        for i, j = range s {}
        for m, j, k /* ERROR range clause p{}
        for i, j /* ERROR range over .* permits only one iteration variable */ = range s {}
        for i, j /* ERROR range over .* permits only one iteration variable */, k = range s {}
        for i, j /* ERROR range over .* permits only one iteration variable */, k, l = range s {}
}
