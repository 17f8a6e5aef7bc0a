// Runs the client generated from the go_methods golden run against a local server.
package api

import (
	"errors"
	"io"
	"math"
	"net/http"
	"net/http/httptest"
	"net/url"
	"testing"
)

// What the server saw of the last request.
type seen struct {
	method      string
	uri         string
	auth        string
	contentType string
	body        string
}

// A server that answers every request with reply (status 200); the client's
// base URL is returned with what the server records.
func server(t *testing.T, reply string) (string, *seen) {
	t.Helper()
	return serverWithStatus(t, http.StatusOK, reply)
}

func serverWithStatus(t *testing.T, status int, reply string) (string, *seen) {
	t.Helper()
	got := &seen{}
	srv := httptest.NewServer(http.HandlerFunc(func(w http.ResponseWriter, r *http.Request) {
		body, _ := io.ReadAll(r.Body)
		*got = seen{r.Method, r.RequestURI, r.Header.Get("authorization"),
			r.Header.Get("Content-Type"), string(body)}
		w.WriteHeader(status)
		w.Write([]byte(reply))
	}))
	t.Cleanup(srv.Close)
	return srv.URL, got
}

func serve(t *testing.T, reply string) (*Client, *seen) {
	t.Helper()
	base, got := server(t, reply)
	return newClient(base), got
}

func newClient(baseURL string) *Client {
	return NewClient(ClientParams{
		BaseURL:           baseURL,
		RetrieveAdminAuth: func() (string, error) { return "admin-token", nil },
		RetrieveUserAuth:  func() (string, error) { return "user-token", nil },
	})
}

func str(s string) *string { return &s }

func TestGetEscapesRouteParamsAndSetsQuery(t *testing.T) {
	c, got := serve(t, `{"status":"OK","items":[{"id":"1","name":"pen","price":2.5}],"total":3}`)
	res, err := c.Search(SearchRequest{Text: str("ignored")},
		Search_Query{Zeta: str("z&z"), Page_size: str("10")},
		Search_RouteParams{Id: "x%y", Org: "a b/c"})
	if err != nil {
		t.Fatal(err)
	}
	want := seen{"GET", "/orgs/a%20b%2Fc/users/x%25y?Zeta=z%26z&page_size=10", "user-token", "", ""}
	if *got != want {
		t.Errorf("request %+v, want %+v", *got, want)
	}
	if res.Total != 3 || len(res.Items) != 1 || res.Items[0] != (Item{Id: "1", Name: "pen", Price: 2.5}) {
		t.Errorf("decoded %+v", res)
	}
}

func TestEmptyQueryAddsNoQuestionMark(t *testing.T) {
	c, got := serve(t, `{"status":"OK","items":[],"total":0}`)
	if _, err := c.Search(SearchRequest{}, Search_Query{}, Search_RouteParams{Id: "1", Org: "o"}); err != nil {
		t.Fatal(err)
	}
	if got.uri != "/orgs/o/users/1" {
		t.Errorf("uri %q", got.uri)
	}
}

func TestOtherMethodTextsSendTheirMethodUpperCased(t *testing.T) {
	cases := []struct {
		name string
		call func(c *Client) error
		want seen
	}{
		{"put with input", func(c *Client) error {
			return c.Update(Item{Id: "7", Name: "pen", Price: 1.5}, Update_RouteParams{Itemid: "7/8"})
		}, seen{"PUT", "/items/7%2F8", "user-token", "application/json", `{"id":"7","name":"pen","price":1.5}`}},
		{"patch with a query", func(c *Client) error {
			_, err := c.listItems(listItems_Query{Limit: str("5")})
			return err
		}, seen{"PATCH", "/items?limit=5", "admin-token", "application/json", ""}},
		{"no input and no output", func(c *Client) error { return c.Ping() },
			seen{"POST", "/ping", "admin-token", "application/json", ""}},
		{"delete", func(c *Client) error {
			_, err := c.removeItem(removeItem_RouteParams{Itemid: "3"})
			return err
		}, seen{"DELETE", "/items/3", "admin-token", "application/json", ""}},
	}
	for _, tc := range cases {
		t.Run(tc.name, func(t *testing.T) {
			c, got := serve(t, `{"status":"OK","items":[],"id":"","name":"","price":0}`)
			if err := tc.call(c); err != nil {
				t.Fatal(err)
			}
			if *got != tc.want {
				t.Errorf("request %+v, want %+v", *got, tc.want)
			}
		})
	}
}

func TestErrorReasonIsNotAFormat(t *testing.T) {
	const reason = "100% sure %d %s"
	c, _ := serve(t, `{"status":"ERROR","reason":"`+reason+`"}`)
	res, err := c.removeItem(removeItem_RouteParams{Itemid: "1"})
	if err == nil || err.Error() != reason || res != nil {
		t.Errorf("got %v, %v", res, err)
	}
	if err := c.Ping(); err == nil || err.Error() != reason {
		t.Errorf("Ping: %v", err)
	}
}

func TestDecodesOutput(t *testing.T) {
	c, _ := serve(t, `{"status":"OK","id":"9","name":"cup","price":0.5}`)
	res, err := c.removeItem(removeItem_RouteParams{Itemid: "9"})
	if err != nil {
		t.Fatal(err)
	}
	if *res != (Item{Id: "9", Name: "cup", Price: 0.5}) {
		t.Errorf("decoded %+v", *res)
	}
}

// The reply bound: any size up to the largest int64, and a reply one byte
// over it refused.
func TestReplyBound(t *testing.T) {
	const reply = `{"status":"OK","id":"9","name":"cup","price":0.5}`
	for _, c := range []struct {
		limit int64
		ok    bool
	}{{0, true}, {int64(len(reply)), true}, {int64(len(reply)) - 1, false}, {math.MaxInt64, true}} {
		base, _ := server(t, reply)
		client := NewClient(ClientParams{BaseURL: base, MaxReplyBytes: c.limit,
			RetrieveAdminAuth: func() (string, error) { return "a", nil },
			RetrieveUserAuth:  func() (string, error) { return "u", nil }})
		_, err := client.removeItem(removeItem_RouteParams{Itemid: "9"})
		if (err == nil) != c.ok {
			t.Errorf("MaxReplyBytes %d: error %v", c.limit, err)
		}
	}
}

func TestBadReplyIsAnError(t *testing.T) {
	c, _ := serve(t, `not json`)
	if _, err := c.removeItem(removeItem_RouteParams{Itemid: "1"}); err == nil {
		t.Error("no error for a reply that is not JSON")
	}
}

func TestAuthErrorStopsTheCall(t *testing.T) {
	base, got := server(t, `{"status":"OK"}`)
	denied := errors.New("no token")
	c := NewClient(ClientParams{
		BaseURL:           base,
		RetrieveAdminAuth: func() (string, error) { return "", denied },
	})
	if err := c.Ping(); err != denied {
		t.Errorf("Ping: %v", err)
	}
	if got.method != "" {
		t.Errorf("a request was sent: %+v", *got)
	}
}

func TestGetTransportErrorIsReturned(t *testing.T) {
	srv := httptest.NewServer(http.NotFoundHandler())
	base := srv.URL
	srv.Close()
	_, err := newClient(base).Search(SearchRequest{}, Search_Query{}, Search_RouteParams{Id: "1", Org: "o"})
	var urlErr *url.Error
	if !errors.As(err, &urlErr) {
		t.Errorf("want the transport error, got %T %v", err, err)
	}
}

// Replies that are no answer of the server: each is an error, with no result,
// for a method with an output and for one without.
func TestReplyThatIsNoOKAnswerIsAnError(t *testing.T) {
	cases := []struct {
		name   string
		status int
		reply  string
		want   string
	}{
		{"empty object", http.StatusOK, `{}`, `unexpected answer status ""`},
		{"null", http.StatusOK, `null`, `unexpected answer status ""`},
		{"other status", http.StatusOK, `{"status":"DONE","id":"1"}`, `unexpected answer status "DONE"`},
		{"HTML 404", http.StatusNotFound, `<!DOCTYPE html><pre>Cannot POST /ping</pre>`,
			"unexpected HTTP status 404 Not Found"},
		{"500 with an OK body", http.StatusInternalServerError, `{"status":"OK","id":"1"}`,
			"unexpected HTTP status 500 Internal Server Error"},
	}
	for _, tc := range cases {
		t.Run(tc.name, func(t *testing.T) {
			base, _ := serverWithStatus(t, tc.status, tc.reply)
			c := newClient(base)
			res, err := c.removeItem(removeItem_RouteParams{Itemid: "1"})
			if err == nil || err.Error() != tc.want || res != nil {
				t.Errorf("removeItem: %v, %v; want error %q", res, err, tc.want)
			}
			if err := c.Ping(); err == nil || err.Error() != tc.want {
				t.Errorf("Ping: %v; want %q", err, tc.want)
			}
		})
	}
}

// An OK reply must hold every key of the output's fields (all required
// here), none of them null: the first one missing, in the struct's order, is
// the error.
func TestOKReplyWithoutAFieldIsAnError(t *testing.T) {
	cases := []struct{ reply, want string }{
		{`{"status":"OK"}`, "invalid response: field id is missing"},
		{`{"status":"OK","id":"1","name":"x"}`, "invalid response: field price is missing"},
		{`{"status":"OK","id":"1","price":null,"name":"x"}`, "invalid response: field price is missing"},
		{`{"status":"OK","id":"1","price":0,"name":"x"}`, ""},
	}
	for _, tc := range cases {
		c, _ := serve(t, tc.reply)
		res, err := c.removeItem(removeItem_RouteParams{Itemid: "1"})
		if tc.want == "" {
			if err != nil || res == nil {
				t.Errorf("%s: %v, %v", tc.reply, res, err)
			}
		} else if err == nil || err.Error() != tc.want || res != nil {
			t.Errorf("%s: %v, %v; want error %q", tc.reply, res, err, tc.want)
		}
	}
}

func TestStreamingMethodGivesTheError(t *testing.T) {
	base, got := server(t, `{"status":"OK"}`)
	res, err := newClient(base).Watch(SearchRequest{}, Watch_RouteParams{Org: "o"})
	if err == nil || err.Error() != "http streams are not supported" || res != nil {
		t.Errorf("Watch: %v, %v", res, err)
	}
	if got.method != "" {
		t.Errorf("a request was sent: %+v", *got)
	}
}

// A batch: one POST of every entry as the server reads it, its answers
// decoded into the output of each entry's method.
func TestBatchSendsTheEntriesAndDecodesTheAnswers(t *testing.T) {
	c, got := serve(t, `{"status":"OK","responses":[`+
		`{"status":"OK","items":[{"id":"1","name":"pen","price":2.5}],"total":1},`+
		`{"status":"ERROR","reason":"100% gone"},{"status":"OK"}]}`)
	answers, err := c.bulk([]bulkEntry{
		NewbulkSearch(SearchRequest{Text: str("pen")}, Search_Query{Page_size: str("5")},
			Search_RouteParams{Id: "x/1", Org: "o"}),
		NewbulkUpdate(Item{Id: "7", Name: "cup", Price: 1}, Update_RouteParams{Itemid: ""}),
		NewbulkUpdate(Item{}, Update_RouteParams{Itemid: "8"}),
	})
	if err != nil {
		t.Fatal(err)
	}
	want := seen{"POST", "/bulk", "user-token", "application/json", `{"requests":[` +
		`{"rpcName":"Search","req":{"text":"pen"},"params":{"Id":"x/1","org":"o"},"query":{"page_size":"5"}},` +
		`{"rpcName":"Update","req":{"id":"7","name":"cup","price":1},"params":{"itemId":""}},` +
		`{"rpcName":"Update","req":{"id":"","name":"","price":0},"params":{"itemId":"8"}}]}`}
	if *got != want {
		t.Errorf("request %+v, want %+v", *got, want)
	}
	if len(answers) != 3 {
		t.Fatalf("%d answers", len(answers))
	}
	var res SearchResult
	if err := answers[0].Decode(&res); err != nil || answers[0].Err() != nil {
		t.Fatalf("Decode: %v, Err: %v", err, answers[0].Err())
	}
	if res.Total != 1 || len(res.Items) != 1 || res.Items[0] != (Item{Id: "1", Name: "pen", Price: 2.5}) {
		t.Errorf("decoded %+v", res)
	}
	if err := answers[1].Err(); err == nil || err.Error() != "100% gone" {
		t.Errorf("Err: %v", err)
	}
	if err := answers[1].Decode(nil); err == nil || err.Error() != "100% gone" {
		t.Errorf("Decode of an ERROR answer: %v", err)
	}
	if err := answers[2].Decode(nil); err != nil || answers[2].Err() != nil {
		t.Errorf("Decode of an output without fields: %v", err)
	}
}

// Decode refuses what the entry's method does not answer, and an OK answer
// without a field the output requires.
func TestBatchAnswerDecodesOnlyIntoItsOutput(t *testing.T) {
	c, _ := serve(t, `{"status":"OK","responses":[{"status":"OK","items":[]},{"status":"OK"}]}`)
	answers, err := c.bulk([]bulkEntry{
		NewbulkSearch(SearchRequest{}, Search_Query{}, Search_RouteParams{Id: "1", Org: "o"}),
		NewbulkUpdate(Item{}, Update_RouteParams{Itemid: "8"}),
	})
	if err != nil {
		t.Fatal(err)
	}
	var res SearchResult
	var item Item
	cases := []struct {
		answer bulkAnswer
		out    any
		want   string
	}{
		{answers[0], &res, "invalid response: field total is missing"},
		{answers[0], &item, "method Search answers *SearchResult, not *api.Item"},
		{answers[0], nil, "method Search answers *SearchResult, not <nil>"},
		{answers[1], &item, "method Update has no output: decode into nil, not *api.Item"},
		{bulkAnswer{}, &item, `no method "" in batch bulk`},
	}
	for _, tc := range cases {
		if err := tc.answer.Decode(tc.out); err == nil || err.Error() != tc.want {
			t.Errorf("Decode(%T): %v; want %q", tc.out, err, tc.want)
		}
	}
}

// Replies that are no answer to the batch sent: each is an error, with no
// answers.
func TestBatchReplyThatDoesNotFitIsAnError(t *testing.T) {
	cases := []struct{ reply, want string }{
		{`{"status":"OK","responses":[{"status":"OK"}]}`, "invalid response: 1 answers to 2 requests"},
		{`{"status":"OK","responses":[{"status":"OK"},{"status":"OK"},{"status":"OK"}]}`,
			"invalid response: 3 answers to 2 requests"},
		{`{"status":"OK","responses":[{"status":"OK"},"OK"]}`,
			"invalid response: answer 1 is neither OK nor ERROR"},
		{`{"status":"OK","responses":[null,{"status":"OK"}]}`,
			"invalid response: answer 0 is neither OK nor ERROR"},
		{`{"status":"OK","responses":[{"status":"OK"},{"status":"DONE"}]}`,
			"invalid response: answer 1 is neither OK nor ERROR"},
		{`{"status":"OK"}`, "invalid response: no list of answers"},
		{`{"status":"OK","responses":{}}`, "invalid response: no list of answers"},
		{`{"status":"ERROR","reason":"not signed in"}`, "not signed in"},
		{`{}`, `unexpected answer status ""`},
	}
	entries := []bulkEntry{NewbulkUpdate(Item{}, Update_RouteParams{Itemid: "1"}),
		NewbulkUpdate(Item{}, Update_RouteParams{Itemid: "2"})}
	for _, tc := range cases {
		c, _ := serve(t, tc.reply)
		answers, err := c.bulk(entries)
		if err == nil || err.Error() != tc.want || answers != nil {
			t.Errorf("%s: %v, %v; want error %q", tc.reply, answers, err, tc.want)
		}
	}
}

// More entries than the server runs: refused before the credential is
// fetched and before anything is sent; ten go out.
func TestBatchOfMoreThanTenIsRefusedBeforeSending(t *testing.T) {
	base, got := server(t, `{"status":"OK","responses":[]}`)
	fetched := 0
	c := NewClient(ClientParams{BaseURL: base,
		RetrieveUserAuth: func() (string, error) { fetched++; return "u", nil }})
	entries := make([]bulkEntry, 11)
	for i := range entries {
		entries[i] = NewbulkUpdate(Item{}, Update_RouteParams{Itemid: "1"})
	}
	answers, err := c.bulk(entries)
	if err == nil || err.Error() != "too many requests in the batch" || answers != nil {
		t.Errorf("11 entries: %v, %v", answers, err)
	}
	if got.method != "" || fetched != 0 {
		t.Errorf("a request was sent (%+v) or the credential fetched (%d)", *got, fetched)
	}
	if _, err := c.bulk(entries[:10]); err == nil || err.Error() != "invalid response: 0 answers to 10 requests" {
		t.Errorf("10 entries: %v", err)
	}
	if got.method != "POST" {
		t.Errorf("10 entries were not sent")
	}
}

func TestStreamingBatchGivesTheError(t *testing.T) {
	base, got := server(t, `{"status":"OK","responses":[]}`)
	answers, err := newClient(base).bulkStream(nil)
	if err == nil || err.Error() != "http streams are not supported" || answers != nil {
		t.Errorf("bulkStream: %v, %v", answers, err)
	}
	if got.method != "" {
		t.Errorf("a request was sent: %+v", *got)
	}
}
