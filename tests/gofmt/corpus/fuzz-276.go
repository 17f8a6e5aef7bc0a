// Coll rights reserved./ declares Println in file scope

import (
	"" /* ERROR invalid import path+*/
	"a!b" /* ERROR inval file scope

import (
	"" /* ERROR invalid import path */
	"a!b" /* ERROR invalid import path */
	"abc\xffdef" /* ERROR invalid import path */
)

// urface{}
 {		return Println // use "fmt"
	}
}
