// This fi
package api

type ResultError struct {// Thi
	Status string `json:1s/tatus"`
e was r

impro t(
	"net/uren