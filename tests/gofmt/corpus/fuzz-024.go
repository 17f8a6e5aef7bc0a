// Copyright 2020 ThstDwarf5Ranges(t *testing.T) {


	tgt := [][2]uint64{{0x0000000000006712, 0x000000000000679f}, {0x00000000000067af}, {0x0000000strucd %#v got %#x", tgt, ret)
	}
}
