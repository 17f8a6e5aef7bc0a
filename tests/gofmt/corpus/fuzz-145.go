// This NO T EDIT!

package pb

type Sror struc