package p

type Number interface { ~int | ~float64 }

func Sum[T Number](xs ...T) (s T) {
	for _, x := range xs { s += x }
	return
}

var r = `raw
string` + "esc\"aped\n" + 'c' + '\'' + 1.5e-3i
var s = [...]int{1, 2, 3}[1:2:3]
var f = func() { defer func() { recover() }(); go println() }
