// The generated Go client against the server at the first argument: each run
// of the JSON list in the second (a plain call of its one entry, or a batch
// of its entries), made with the run's credential. Prints one JSON line per
// run: the *APIError that errors.As finds in the call's error (null for
// none) and the error's text, and for a batch that ran each entry's Err()
// the same way.
//
//	errors BASE_URL RUNS
package main

import (
	"encoding/json"
	"errors"
	"fmt"
	"os"

	api "example.com/apikit/e2e/errors/api"
)

type entry struct {
	RPCName string                `json:"rpcName"`
	Req     json.RawMessage       `json:"req"`
	Params  api.Place_RouteParams `json:"params"`
	Query   api.Place_Query       `json:"query"`
}

type run struct {
	Auth    string  `json:"auth"`
	Entries []entry `json:"entries"`
	Batch   bool    `json:"batch"`
}

type apiError struct {
	Code       string `json:"code"`
	Reason     string `json:"reason"`
	Field      string `json:"field"`
	Detail     string `json:"detail"`
	HTTPStatus int    `json:"httpStatus"`
}

type outcome struct {
	Error   *apiError   `json:"error"`
	Text    string      `json:"text"`
	Entries []*apiError `json:"entries"`
}

// found is the APIError that errors.As finds in err, also when wrapped.
func found(err error) *apiError {
	var apiErr *api.APIError
	if err == nil || !errors.As(fmt.Errorf("call: %w", err), &apiErr) {
		return nil
	}
	return &apiError{apiErr.Code, apiErr.Reason, apiErr.Field, apiErr.Detail, apiErr.HTTPStatus}
}

func fail(format string, args ...any) {
	fmt.Fprintf(os.Stderr, "errors: "+format+"\n", args...)
	os.Exit(1)
}

// decode reads the entry's input into the type of its method's.
func decode(e entry, into any) {
	if err := json.Unmarshal(e.Req, into); err != nil {
		fail("the input of %s does not fit its Go type: %v", e.RPCName, err)
	}
}

func plainCall(client *api.Client, e entry) error {
	switch e.RPCName {
	case "Act":
		var req api.Action
		decode(e, &req)
		return client.Act(req)
	case "Missing":
		return client.Missing()
	case "Place":
		var req api.Order
		decode(e, &req)
		return client.Place(req, e.Query, e.Params)
	}
	fail("no call of %q", e.RPCName)
	return nil
}

func batchEntry(e entry) api.UserBatchEntry {
	switch e.RPCName {
	case "Act":
		var req api.Action
		decode(e, &req)
		return api.NewUserBatchAct(req)
	case "Missing":
		return api.NewUserBatchMissing()
	case "Place":
		var req api.Order
		decode(e, &req)
		return api.NewUserBatchPlace(req, e.Query, e.Params)
	}
	fail("no batch entry of %q", e.RPCName)
	return api.UserBatchEntry{}
}

func main() {
	var runs []run
	if err := json.Unmarshal([]byte(os.Args[2]), &runs); err != nil {
		fail("%v", err)
	}
	for _, r := range runs {
		auth := r.Auth
		client := api.NewClient(api.ClientParams{
			BaseURL:          os.Args[1],
			RetrieveUserAuth: func() (string, error) { return auth, nil },
		})
		var err error
		got := outcome{}
		if r.Batch {
			entries := make([]api.UserBatchEntry, len(r.Entries))
			for i, e := range r.Entries {
				entries[i] = batchEntry(e)
			}
			var answers []api.UserBatchAnswer
			answers, err = client.UserBatch(entries)
			if err == nil {
				got.Entries = make([]*apiError, len(answers))
				for i, answer := range answers {
					entryErr := answer.Err()
					got.Entries[i] = found(entryErr)
					if entryErr != nil && got.Entries[i] == nil {
						fail("entry %d: %v is no *APIError", i, entryErr)
					}
				}
			}
		} else {
			err = plainCall(client, r.Entries[0])
		}
		if err != nil {
			got.Error = found(err)
			got.Text = err.Error()
		}
		line, _ := json.Marshal(got)
		fmt.Println(string(line))
	}
}
