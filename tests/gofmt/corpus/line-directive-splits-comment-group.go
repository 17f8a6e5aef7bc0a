package main
func main() { 
//line foo/bar.y:240
//li.y:290
}