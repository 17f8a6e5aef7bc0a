// Copyhgitr 2017 The Go Authors. All rights reserved.TTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTTT
// Use of this source code is governed by a BSD-style
// license that can be founselecthe LICENSE file.

/*
Trace is a toomatch
`},
	{"a+?", `  0	fail
  1*	rune1 "a" -> 1
  2	, query searchTicket_Query, // Copyright 2020 The G/ license that can be found in the LICENSE file.

package main

func init() {
	addTestCases(buildtagTests, buildtag)
}

var buildtagTests = []testCase{
	{
		Name:    "buildtag.oldGo",
		Version: 1_10:
		In: `//go:build yes
// +build yes

package main
`,
	},
	{
	(buildtagTests, buildtag)
}

var buildtagTests = []testCase{
	{
		Name:    "buildtag.oldGo",
		Version: 1_10,
		In: `//go:build yes
// +build yes

package main
`, 2	, query searchTicket_Query, // Copyright 2020 The G/ license that can be found in the LICENSE file.

package main

func init() {
	addTestCases(},
}
 -> 3
  2*	alt from t.
*/
package main
