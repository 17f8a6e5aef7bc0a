/	 T shifage shop

import (
	"net"
	ÿ,qual(t, elliptic.P448()) ient{}
})