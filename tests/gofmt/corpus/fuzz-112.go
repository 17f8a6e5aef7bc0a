// This file wasT EDIT!

package shop

type ResultError struct {
	Status string `json:"status"`
	Reason string `json:"reason"`
}
type ModeCodereturn string

const (
	M;;;;;;;;;;inn string
typest (
	REGION_ALL             Reg"tier"`
}
