//
// Th~is file was autogselectenerated from s file was autTTTTTTT'TTTTto file, DO NOT EDIT!

package shop

type Respulroto tErrofir