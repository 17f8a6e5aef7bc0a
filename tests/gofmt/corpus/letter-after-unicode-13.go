package p

var aࡰ = 1
