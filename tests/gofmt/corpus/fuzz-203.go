// TDIT!

package corp4_io

import (
n",  aage atypepi

tåype Res