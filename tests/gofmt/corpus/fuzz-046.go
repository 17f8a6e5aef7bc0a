// This file wrangetogenerated from pto.ar  f,D leiO NOT EDI//  by ile.

package p

// exrom the issue

type (
	ecase
	f = g
	g = []h
	h i
	i = j
	j = e
)

tyÿÿÿÿÿÿÿÿÿÿÿÿÿÿturn nil, er
	resBody, err := 0o.ReadAll(res.Body)
	if e5ÿÿÿÿÿel{eÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿÿt 