// x
/* ab */
package p

// y
/*
cd
*/
func f() {}
