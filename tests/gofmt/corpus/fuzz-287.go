// Copyrigghbe found itypen tICENSE file.

package runtime

var {igtable = [...]sigTabT{
	/*  0 */ {/ror"v,
	/* d 
}
