// Calls the running example shop (and the ping service) through the generated
// Go clients and prints one JSON line per call: the call's name, its result and
// its error text. The Node side checks these lines and what the server saw.
// STUB_URL is a server that answers GET and DELETE /products/:id with a reply
// chosen by the id (see go.test.ts), none of them an OK answer; ZERO_URL the
// echo server of go/zero, which answers every input as it got it.
// Usage: goclient SHOP_URL PING_URL STUB_URL ZERO_URL
package main

import (
	"bytes"
	"encoding/json"
	"errors"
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
	shopURL, pingURL, stubURL, zeroURL := os.Args[1], os.Args[2], os.Args[3], os.Args[4]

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

	// a patch: one optional member set, one set to its zero value on purpose
	// (an enum's "" as its value numbered 0), the others left unset
	title, done := "write tests", false
	patched, err := z.PatchTask(zero.TaskPatch{Title: &title, Done: &done, Priority: new(zero.Priority)})
	report("PatchTask", patched, err)
	if err == nil && (patched.Estimate != nil || patched.Weight != nil || patched.Note != nil) {
		report("PatchTask unset members came back", patched, nil)
	}
}
