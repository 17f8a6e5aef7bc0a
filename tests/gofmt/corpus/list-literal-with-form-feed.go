// +build ab
package p
func f() {
	g(
		"x",
		"yz")
}
