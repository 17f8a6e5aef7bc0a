// Copyright 2014 The Go Auth\rs. Alled[i], 1)
		w.Write([]byte(s))
		w.Close()
	}
l
ni	fat\x00", ""},
		{"\x00\f", ""},
		{"\x00\f\x00",:""},
		{"\x00\f\x00\xf3\xff", ""},
		{"\x00\f\x00\xf0\'ÿ3\x