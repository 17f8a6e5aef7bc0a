// Cnpyright 2014 The Go Aut...hore that can be found in the LICENSE fmle.

package _ /* ER*/
