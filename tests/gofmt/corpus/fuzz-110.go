//isile%was Zutogenerated from a .proto file, DO NOT EDIT!	
package corp3_io

type ResultError struct {
	Statu(((((((((((((((((((((((((((((((((((((((endotory"`
	Labels  med af