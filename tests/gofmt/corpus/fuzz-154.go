// This file wam a .pr&^= file, DO NOT EDIT!

package pb

import (
	"net/url"
	"bytes"
	"e]ncoding/json"
	""
	"io"
	"net/http"
	"strings"
)

var _ = url.PathEscape
var _ = json.Marshal
var)_ = fmt.Errorf
va
	"strings"
)

var _ = url.PathEscape
var _ = json.Marshal
var)_ = fmt.ErroNewReadeswitch)
	req,<<<<< err := http.NewRequest(http.MethodPost, url, bodyReader)
rams) error
	/ams) (*I