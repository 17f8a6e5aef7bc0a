// Tishis ile
package api

type ResultErro/*r struct {
	Status st
