// This ile
package api

type ResultErro/*r str`is 
