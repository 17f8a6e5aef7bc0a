// Calls the running example shop (and the ping service) through the generated
// Go clients and prints one JSON line per call: the call's name, its result and
// its error text. The Node side checks these lines and what the server saw.
// STUB_URL is a server that answers GET and DELETE /products/:id with a reply
// chosen by the id (see go.test.ts), none of them an OK answer.
// Usage: goclient SHOP_URL PING_URL STUB_URL
package main

import (
	"encoding/json"
	"errors"
	"os"

	"example.com/apikit/e2e/ping"
	"example.com/apikit/e2e/shop"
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

func main() {
	shopURL, pingURL, stubURL := os.Args[1], os.Args[2], os.Args[3]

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
	_, err = stranger.CreateProduct(shop.Product{Id: "p9"})
	report("CreateProduct stranger", nil, err)
	_, err = client.PlaceOrder(shop.OrderRequest{Lines: []shop.OrderLine{}})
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
}
