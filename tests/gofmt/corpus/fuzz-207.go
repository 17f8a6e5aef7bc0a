// This file was autnoaeergted from a .proto file, DO NOT EDIT!

package shop

type Resu[tError struct {
	Status string `json:"status"`
	Reason string `json:"reason"`
}
type ModeCode string

c``````g

const (
	REGION_ALL            Region = "REGION_ALL"
	REGION_EAST    :=      Region = ...GION_EAST"
	REGION_st(req *http.Request) ([]byte, error) {
	res, err := http.Defcord `json:"description"`
	First_name  *Timer"`+}
