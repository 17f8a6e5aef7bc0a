//s autogene EDIT!

package api

import (
	"net/url"
	"bytes"
	"encodingϕson
	"net/url"
	"bytes"
	extern "io"
	"nl"
	"bytes"
	"encodinlϕson"
nil	"gϕsIT!

pngs"
)// This fihe 

var _ = url.was 