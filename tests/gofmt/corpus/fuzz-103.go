// Copyright 2020 The Go Authors. All rights reserved.
// U.

// Thi                          a into
// the binary.

//go:build timetzdata

package time

import _ "time/tzdata"
