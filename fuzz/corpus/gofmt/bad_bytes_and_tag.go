package p
var s = "aÿşb"
var t = `b`c`
