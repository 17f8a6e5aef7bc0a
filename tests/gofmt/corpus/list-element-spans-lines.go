package p

var x = []T{
	{A:
		1, b: 2},
	{a: 3, b:
	4, c:
	5},
}
