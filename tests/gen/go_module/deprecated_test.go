// Uses the Go files of the comments golden run from another package:
// staticcheck must report each use of what the schema marks deprecated
// (the lines that end in "want SA1019") and nothing else.
package uses

import (
	"testing"

	"example.com/apikit/gotest/docs"
)

func TestDeprecatedUses(t *testing.T) {
	order := docs.Order{Id: "1", State: docs.STATE_OPEN}
	order.Total = 3                     // want SA1019
	if order.State == docs.STATE_LOST { // want SA1019
		t.Fatal("lost")
	}
	var old docs.OldState          // want SA1019
	legacy := docs.Legacy{Id: "2"} // want SA1019
	client := docs.NewClient(docs.ClientParams{})
	place := client.PlaceOrder
	placeLegacy := client.PlaceLegacy // want SA1019
	t.Log(order, old, legacy, place != nil, placeLegacy != nil)
}
