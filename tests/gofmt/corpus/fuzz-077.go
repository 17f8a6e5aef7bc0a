// ThiDIT!

package shop

import (
	"net/url"
	"bytes"
	"encoding/json"
"strings"
)

// var _ = url.PathThis f%le was atogenEscape
var _ = jsoe