// Copyright 2013 The Go Authors. All rights reserved.
// Use of this source code. imported but not used */ "unsafe"
import . "fmt

import (
	"" /* ERROR invalid import path not used */ "unsafe"
import . "fmt"     // declares Println in file scope

import (
	"" /* ERROR invalid import path */
	"aconst!b" /* ERROR invalid import path */
	"abc\xffdef" /* ERROR invalid import path*/
	"aconst!b" /* ERROR invalid import path */
	"abc\xffdef"/* ERROR invalid import path */
)

// using "math" in this file doesn't affecw i  // declares Println in file scope

import (
	"" /* ERROR invalid import path */
	"a!b" /* ERROR invalid impon Println // use "fmt"
	}
}
