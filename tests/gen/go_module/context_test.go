// Runs the client generated from the go_methods golden run with go_context
// against local servers: the caller's context ends a call.
package api

import (
	"context"
	"errors"
	"io"
	"net/http"
	"net/http/httptest"
	"sync/atomic"
	"testing"
	"time"
)

// One call of each kind: a GET, a request with a body, a batch.
var contextCalls = []struct {
	name string
	call func(ctx context.Context, c *Client) error
}{
	{"get", func(ctx context.Context, c *Client) error {
		_, err := c.Search(ctx, SearchRequest{}, Search_Query{}, Search_RouteParams{Id: "1", Org: "o"})
		return err
	}},
	{"put with a body", func(ctx context.Context, c *Client) error {
		return c.Update(ctx, Item{Id: "7"}, Update_RouteParams{Itemid: "7"})
	}},
	{"batch", func(ctx context.Context, c *Client) error {
		_, err := c.bulk(ctx, []bulkEntry{NewbulkUpdate(Item{}, Update_RouteParams{Itemid: "1"})})
		return err
	}},
}

// A client of a server that counts its requests, reads each one's body (so
// that the request's context ends when the client goes) and answers it
// through handle, which must return once that context is done.
func countingClient(t *testing.T, handle func(w http.ResponseWriter, r *http.Request)) (*Client, *int32) {
	t.Helper()
	var requests int32
	srv := httptest.NewServer(http.HandlerFunc(func(w http.ResponseWriter, r *http.Request) {
		atomic.AddInt32(&requests, 1)
		io.Copy(io.Discard, r.Body)
		handle(w, r)
	}))
	t.Cleanup(srv.Close)
	return NewClient(ClientParams{
		BaseURL:           srv.URL,
		RetrieveAdminAuth: func() (string, error) { return "admin-token", nil },
		RetrieveUserAuth:  func() (string, error) { return "user-token", nil },
	}), &requests
}

// waitOrDone waits d, false when the request's context ends first.
func waitOrDone(r *http.Request, d time.Duration) bool {
	select {
	case <-r.Context().Done():
		return false
	case <-time.After(d):
		return true
	}
}

// A deadline ends the call soon after it passes, whether the server has not
// answered yet or drips its reply: the error is the context's.
func TestDeadlineEndsTheCall(t *testing.T) {
	servers := []struct {
		name   string
		handle func(w http.ResponseWriter, r *http.Request)
	}{
		{"no answer yet", func(w http.ResponseWriter, r *http.Request) { waitOrDone(r, 10*time.Second) }},
		{"reply dripping", func(w http.ResponseWriter, r *http.Request) {
			w.Write([]byte(`{"status":"OK","responses":[`))
			for i := 0; i < 500 && waitOrDone(r, 20*time.Millisecond); i++ {
				w.Write([]byte(" "))
				w.(http.Flusher).Flush()
			}
		}},
	}
	const deadline = 300 * time.Millisecond
	for _, s := range servers {
		for _, tc := range contextCalls {
			t.Run(s.name+"/"+tc.name, func(t *testing.T) {
				c, requests := countingClient(t, s.handle)
				ctx, cancel := context.WithTimeout(context.Background(), deadline)
				defer cancel()
				start := time.Now()
				err := tc.call(ctx, c)
				took := time.Since(start)
				if !errors.Is(err, context.DeadlineExceeded) {
					t.Errorf("error %v, want one that wraps %v", err, context.DeadlineExceeded)
				}
				if took > deadline*3/2 {
					t.Errorf("the call took %v, deadline %v", took, deadline)
				}
				if atomic.LoadInt32(requests) != 1 {
					t.Errorf("%d requests", atomic.LoadInt32(requests))
				}
			})
		}
	}
}

// A context cancelled before the call: nothing is sent.
func TestCancelledContextSendsNothing(t *testing.T) {
	for _, tc := range contextCalls {
		t.Run(tc.name, func(t *testing.T) {
			c, requests := countingClient(t, func(w http.ResponseWriter, r *http.Request) {
				w.Write([]byte(`{"status":"OK"}`))
			})
			ctx, cancel := context.WithCancel(context.Background())
			cancel()
			if err := tc.call(ctx, c); !errors.Is(err, context.Canceled) {
				t.Errorf("error %v, want one that wraps %v", err, context.Canceled)
			}
			if n := atomic.LoadInt32(requests); n != 0 {
				t.Errorf("%d requests were sent", n)
			}
		})
	}
}

// A context that stays live: the call is the one without a context.
func TestLiveContextCallsAsBefore(t *testing.T) {
	c, requests := countingClient(t, func(w http.ResponseWriter, r *http.Request) {
		w.Write([]byte(`{"status":"OK","items":[],"total":2,"responses":[{"status":"OK"}]}`))
	})
	ctx, cancel := context.WithTimeout(context.Background(), time.Minute)
	defer cancel()
	res, err := c.Search(ctx, SearchRequest{}, Search_Query{}, Search_RouteParams{Id: "1", Org: "o"})
	if err != nil || res.Total != 2 {
		t.Errorf("Search: %v, %v", res, err)
	}
	answers, err := c.bulk(ctx, []bulkEntry{NewbulkUpdate(Item{}, Update_RouteParams{Itemid: "1"})})
	if err != nil || len(answers) != 1 || answers[0].Decode(nil) != nil {
		t.Errorf("bulk: %v, %v", answers, err)
	}
	if err := c.Ping(ctx); err != nil {
		t.Errorf("Ping: %v", err)
	}
	if n := atomic.LoadInt32(requests); n != 3 {
		t.Errorf("%d requests", n)
	}
}
