// Calls the running example shop (and the ping service) through the generated
// Go clients and prints one JSON line per call: the call's name, its result and
// its error text. The Node side checks these lines and what the server saw.
// STUB_URL is a server that answers GET and DELETE /products/:id with a reply
// chosen by the id (see go.test.ts), none of them an OK answer; ZERO_URL the
// echo server of go/zero, which answers every input as it got it; BATCH_URL
// a shop of its own for the batch calls.
// Usage: goclient SHOP_URL PING_URL STUB_URL ZERO_URL BATCH_URL
package main

import (
	"bytes"
	"encoding/json"
	"errors"
	"fmt"
	"math"
	"os"

	"example.com/apikit/e2e/ping"
	"example.com/apikit/e2e/shop"
	"example.com/apikit/e2e/zero"
)

type outcome struct {
	Call   string `json:"call"`
	Result any    `json:"result"`
	Error  string `json:"error,omitempty"`
}

var out = json.NewEncoder(os.Stdout)

func report(call string, result any, err error) {
	o := outcome{Call: call, Result: result}
	if err != nil {
		o.Error = err.Error()
	}
	if e := out.Encode(o); e != nil {
		panic(e)
	}
}

func token(t string) func() (string, error) {
	return func() (string, error) { return t, nil }
}

func str(s string) *string { return &s }

// echoed is what an echo call gave back, and whether it is the message sent:
// both written as the same JSON.
type echoed struct {
	Got  any  `json:"got"`
	Same bool `json:"same"`
}

// roundTrip sends value through an echo method and reports what came back.
func roundTrip[T any](call string, value T, echo func(T) (*T, error)) {
	got, err := echo(value)
	if err != nil {
		report(call, nil, err)
		return
	}
	sent, errSent := json.Marshal(value)
	back, errBack := json.Marshal(*got)
	report(call, echoed{*got, errSent == nil && errBack == nil && bytes.Equal(sent, back)}, nil)
}

func main() {
	shopURL, pingURL, stubURL, zeroURL, batchURL := os.Args[1], os.Args[2], os.Args[3], os.Args[4], os.Args[5]

	client := shop.NewClient(shop.ClientParams{
		BaseURL:              shopURL,
		RetrieveAdminAuth:    token("admin ada"),
		RetrieveCustomerAuth: token("customer alice"),
		RetrieveGuestAuth:    token("guest"),
	})

	// get with a route parameter, and with query items (one left unset)
	product, err := client.GetProduct(shop.GetProduct_RouteParams{Productid: "a/b?c=1"})
	report("GetProduct", product, err)
	products, err := client.ListProducts(shop.ListProducts_Query{Category: str("CATEGORY_BOOKS"), Limit: str("2")})
	report("ListProducts", products, err)
	orders, err := client.ListOrders(shop.ListOrders_Query{State: str("ORDER_STATE_PAID & more")})
	report("ListOrders", orders, err)

	// post with a body
	placed, err := client.PlaceOrder(shop.OrderRequest{
		Lines:   []shop.OrderLine{{Product_id: "p1", Quantity: 2, Unit_price: 9.5}},
		Address: &shop.ShippingAddress{Name: "Alice", Street: "1 Main St", City: "Springfield", Country: "US"},
		Payment: &shop.OrderRequest_payment{Type: shop.CARD_TOKEN, Card_token: str("tok_visa")},
	})
	report("PlaceOrder", placed, err)

	// an empty output
	pinger := ping.NewClient(ping.ClientParams{BaseURL: pingURL, RetrieveDeviceAuth: token("device d1")})
	err = pinger.Ping(ping.PingRequest{Sequence: 7}, ping.Ping_RouteParams{Deviceid: "d 1"})
	report("Ping", nil, err)

	// ERROR replies: from the handler, the guard and the validator
	_, err = client.GetOrder(shop.GetOrder_RouteParams{Orderid: "missing"})
	report("GetOrder missing", nil, err)
	stranger := shop.NewClient(shop.ClientParams{BaseURL: shopURL, RetrieveAdminAuth: token("customer alice")})
	_, err = stranger.CreateProduct(shop.Product{Id: "p9", Discount: &shop.Product_discount{Type: shop.AMOUNT_OFF, Amount_off: new(int64)}})
	report("CreateProduct stranger", nil, err)
	// a oneof member left nil is sent as null, which the validator refuses
	_, err = client.PlaceOrder(shop.OrderRequest{Payment: &shop.OrderRequest_payment{Type: shop.CARD_TOKEN}})
	report("PlaceOrder invalid", nil, err)

	// the credential's own error, before any request
	offline := shop.NewClient(shop.ClientParams{BaseURL: shopURL, RetrieveGuestAuth: func() (string, error) {
		return "", errors.New("no credential")
	}})
	_, err = offline.GetProduct(shop.GetProduct_RouteParams{Productid: "p1"})
	report("GetProduct offline", nil, err)

	// put and delete go out with their own HTTP method
	updated, err := client.UpdateStock(shop.StockUpdate{Quantity: 7, Note: str("restock")},
		shop.UpdateStock_RouteParams{Warehouseid: "w 1", Productid: "p/2"})
	report("UpdateStock", updated, err)
	err = client.DeleteProduct(shop.DeleteProduct_RouteParams{Productid: "p1"})
	report("DeleteProduct", nil, err)
	cancelled, err := client.CancelOrder(shop.CancelOrder_Query{Reason: str("late")}, shop.CancelOrder_RouteParams{Orderid: "o7"})
	report("CancelOrder", cancelled, err)

	// replies that are no OK answer: errors, never a zero value
	stub := shop.NewClient(shop.ClientParams{BaseURL: stubURL, RetrieveAdminAuth: token("admin ada"), RetrieveGuestAuth: token("guest")})
	for _, id := range []string{"empty-object", "null", "server-error"} {
		got, err := stub.GetProduct(shop.GetProduct_RouteParams{Productid: id})
		report("GetProduct "+id, got, err)
		err = stub.DeleteProduct(shop.DeleteProduct_RouteParams{Productid: id})
		report("DeleteProduct "+id, nil, err)
	}
	// a route the server does not have: Express's HTML 404
	lost := ping.NewClient(ping.ClientParams{BaseURL: shopURL, RetrieveDeviceAuth: token("device d1")})
	err = lost.Ping(ping.PingRequest{Sequence: 1}, ping.Ping_RouteParams{Deviceid: "d1"})
	report("Ping on the shop", nil, err)

	// a streaming method is served over Nostr only
	event, err := client.WatchOrder(shop.OrderWatch{Order_id: "o1"})
	report("WatchOrder", event, err)

	// the zero value of every message, a oneof set where one is required
	z := zero.NewClient(zero.ClientParams{BaseURL: zeroURL, RetrieveTesterAuth: token("tester")})
	roundTrip("zero Order", zero.Order{}, z.EchoOrder)
	roundTrip("zero OrderEvent", zero.OrderEvent{}, z.EchoOrderEvent)
	roundTrip("zero OrderLine", zero.OrderLine{}, z.EchoOrderLine)
	roundTrip("zero OrderList", zero.OrderList{}, z.EchoOrderList)
	roundTrip("zero OrderRequest", zero.OrderRequest{
		Payment: &zero.OrderRequest_payment{Type: zero.CASH_ON_DELIVERY, Cash_on_delivery: new(bool)},
	}, z.EchoOrderRequest)
	roundTrip("zero OrderWatch", zero.OrderWatch{}, z.EchoOrderWatch)
	roundTrip("zero Product", zero.Product{
		Discount: &zero.Product_discount{Type: zero.PERCENT_OFF, Percent_off: new(float64)},
	}, z.EchoProduct)
	roundTrip("zero ProductList", zero.ProductList{}, z.EchoProductList)
	roundTrip("zero ShippingAddress", zero.ShippingAddress{}, z.EchoShippingAddress)
	roundTrip("zero StockUpdate", zero.StockUpdate{}, z.EchoStockUpdate)
	roundTrip("zero PingRequest", zero.PingRequest{}, z.EchoPingRequest)
	roundTrip("zero Note", zero.Note{}, z.EchoNote)
	roundTrip("zero Task", zero.Task{}, z.EchoTask)
	// a oneof left unset, also deep inside the input: refused before sending
	roundTrip("unset oneof", zero.Product{}, z.EchoProduct)
	roundTrip("unset oneof inside", zero.Order{Products: map[string]zero.Product{"p1": {}}}, z.EchoOrder)
	roundTrip("unset oneof tag", zero.OrderRequest{Payment: &zero.OrderRequest_payment{}}, z.EchoOrderRequest)

	// every kind at both ends of its range (64-bit ones at ±(2^53-1)), every
	// integer key kind at its ends; bytes nil, empty and of every value
	const safe = 1<<53 - 1
	all := make([]byte, 256)
	for i := range all {
		all[i] = byte(i)
	}
	low := zero.Extremes{
		I32: math.MinInt32, S32: math.MinInt32, Sf32: math.MinInt32, I64: -safe, S64: -safe, Sf64: -safe,
		D: -math.MaxFloat64, B: all, Ob: &[]byte{}, Rb: [][]byte{nil, {}, all},
		K32:  map[int32][]byte{math.MinInt32: nil, 0: {0}},
		Ku32: map[uint32]int32{0: math.MinInt32},
		K64:  map[int64]uint32{math.MinInt64: 0, -1: 1},
		Ku64: map[uint64]uint64{0: 0},
		Pick: &zero.Extremes_pick{Type: zero.PB, Pb: &[]byte{}},
	}
	high := zero.Extremes{
		I32: math.MaxInt32, S32: math.MaxInt32, Sf32: math.MaxInt32, U32: math.MaxUint32, F32: math.MaxUint32,
		I64: safe, S64: safe, Sf64: safe, U64: safe, F64: safe, D: math.MaxFloat64, B: []byte("\xff\xfe"),
		K32:  map[int32][]byte{math.MaxInt32: []byte("x")},
		Ku32: map[uint32]int32{math.MaxUint32: math.MaxInt32},
		K64:  map[int64]uint32{math.MaxInt64: math.MaxUint32},
		Ku64: map[uint64]uint64{math.MaxUint64: safe},
		Pick: &zero.Extremes_pick{Type: zero.PI, Pi: new(int32)},
	}
	for name, value := range map[string]zero.Extremes{"low": low, "high": high} {
		got, err := z.EchoExtremes(value)
		if err == nil {
			same := bytes.Equal(got.B, value.B) && (got.Ob == nil) == (value.Ob == nil) && len(got.Rb) == len(value.Rb)
			if value.Ob != nil && got.Ob != nil {
				same = same && bytes.Equal(*got.Ob, *value.Ob)
			}
			for i := range value.Rb {
				same = same && bytes.Equal(got.Rb[i], value.Rb[i])
			}
			for k, v := range value.K32 {
				g, ok := got.K32[k]
				same = same && ok && bytes.Equal(g, v)
			}
			if value.Pick.Pb != nil {
				same = same && got.Pick.Pb != nil && bytes.Equal(*got.Pick.Pb, *value.Pick.Pb)
			}
			report("extremes "+name+" bytes", same, nil)
		}
		roundTrip("extremes "+name, value, z.EchoExtremes)
	}
	// just outside each range the server refuses (Go holds these, JSON
	// numbers beyond 2^53 lose their digits)
	outside := map[string]zero.Extremes{
		"i64":  {I64: safe + 1},
		"s64":  {S64: -safe - 1},
		"u64":  {U64: safe + 1},
		"f64":  {F64: math.MaxUint64},
		"ku64": {Ku64: map[uint64]uint64{0: safe + 1}},
	}
	for name, value := range outside {
		value.Pick = &zero.Extremes_pick{Type: zero.PI, Pi: new(int32)}
		_, err := z.EchoExtremes(value)
		report("outside "+name, nil, err)
	}

	// a patch: one optional member set, one set to its zero value on purpose
	// (an enum's "" as its value numbered 0), the others left unset
	title, done := "write tests", false
	patched, err := z.PatchTask(zero.TaskPatch{Title: &title, Done: &done, Priority: new(zero.Priority)})
	report("PatchTask", patched, err)
	if err == nil && (patched.Estimate != nil || patched.Weight != nil || patched.Note != nil) {
		report("PatchTask unset members came back", patched, nil)
	}

	batches(batchURL)
}

// batches calls the shop's batch method: ten entries of its three methods,
// OK and ERROR answers in place, each OK one decoded into its method's
// output; then eleven, which are refused before anything is sent.
func batches(batchURL string) {
	client := shop.NewClient(shop.ClientParams{BaseURL: batchURL, RetrieveCustomerAuth: token("customer alice")})
	entries := []shop.CustomerBatchEntry{
		shop.NewCustomerBatchGetOrder(shop.GetOrder_RouteParams{Orderid: "o1"}),
		shop.NewCustomerBatchPlaceOrder(shop.OrderRequest{
			Lines:   []shop.OrderLine{{Product_id: "p1", Quantity: 2, Unit_price: 9.5}},
			Address: &shop.ShippingAddress{Name: "Alice", Street: "1 Main St", City: "Springfield", Country: "US"},
			Payment: &shop.OrderRequest_payment{Type: shop.CARD_TOKEN, Card_token: str("tok_visa")},
		}),
		shop.NewCustomerBatchCancelOrder(shop.CancelOrder_Query{Reason: str("late")}, shop.CancelOrder_RouteParams{Orderid: "o/2"}),
		shop.NewCustomerBatchGetOrder(shop.GetOrder_RouteParams{Orderid: "missing"}),
		// refused by the validator: the oneof member left nil is sent as null
		shop.NewCustomerBatchPlaceOrder(shop.OrderRequest{Payment: &shop.OrderRequest_payment{Type: shop.CARD_TOKEN}}),
	}
	for len(entries) < 10 {
		entries = append(entries, shop.NewCustomerBatchGetOrder(shop.GetOrder_RouteParams{Orderid: fmt.Sprint("o", len(entries))}))
	}
	answers, err := client.CustomerBatch(entries)
	report("CustomerBatch", len(answers), err)
	for i, answer := range answers {
		var order shop.Order
		if err := answer.Decode(&order); err != nil {
			// an ERROR answer: Decode gives the error Err gives
			report(fmt.Sprint("CustomerBatch ", i), answer.Err() != nil && answer.Err().Error() == err.Error(), err)
		} else {
			report(fmt.Sprint("CustomerBatch ", i), order, answer.Err())
		}
	}
	if len(answers) > 0 {
		report("CustomerBatch into a Product", nil, answers[0].Decode(&shop.Product{}))
	}

	refusing := shop.NewClient(shop.ClientParams{BaseURL: batchURL, RetrieveCustomerAuth: func() (string, error) {
		return "", errors.New("no credential")
	}})
	answers, err = refusing.CustomerBatch(append(entries, entries[0]))
	report("CustomerBatch of 11", len(answers), err)
}
