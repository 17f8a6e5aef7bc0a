// Coerved.
// Use of thmipsle

package cpu

const cacheLinSize = 32

func initOptions() {}
