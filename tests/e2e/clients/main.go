// One call of the generated Go client, chosen by the first argument, against
// the server at the second; prints one JSON line: the error or the output,
// the APIError that errors.As finds in the error, the call's time in ms and
// how far the process's peak memory rose above its memory at the start, in
// MB. The modes status-item and status-drip call GetItem through the client
// generated with http_status (package status).
//
//	clients item|drip|find|save|values|pair|shape|status-item|status-drip BASE_URL [VALUES...]
package main

import (
	"bufio"
	"encoding/json"
	"errors"
	"fmt"
	"net/http"
	"os"
	"strconv"
	"strings"
	"time"

	"example.com/apikit/e2e/clients/clients"
	status "example.com/apikit/e2e/clients/status"
)

// apiError is the APIError of either package as the test reads it.
type apiError struct {
	Code       string `json:"code"`
	Reason     string `json:"reason"`
	Field      string `json:"field"`
	Detail     string `json:"detail"`
	HTTPStatus int    `json:"httpStatus"`
}

// findAPIError is what errors.As finds in err, or nil.
func findAPIError(err error) *apiError {
	var plain *clients.APIError
	if errors.As(err, &plain) {
		return &apiError{plain.Code, plain.Reason, plain.Field, plain.Detail, plain.HTTPStatus}
	}
	var withStatus *status.APIError
	if errors.As(err, &withStatus) {
		return &apiError{withStatus.Code, withStatus.Reason, withStatus.Field, withStatus.Detail, withStatus.HTTPStatus}
	}
	return nil
}

// memoryKB reads one field (VmRSS, VmHWM) of /proc/self/status.
func memoryKB(field string) int64 {
	f, err := os.Open("/proc/self/status")
	if err != nil {
		return -1
	}
	defer f.Close()
	s := bufio.NewScanner(f)
	for s.Scan() {
		if strings.HasPrefix(s.Text(), field+":") {
			rest := strings.TrimPrefix(s.Text(), field+":")
			n, _ := strconv.ParseInt(strings.TrimSuffix(strings.TrimSpace(rest), " kB"), 10, 64)
			return n
		}
	}
	return -1
}

func main() {
	mode, base, args := os.Args[1], os.Args[2], os.Args[3:]
	startKB := memoryKB("VmRSS")
	params := clients.ClientParams{
		BaseURL:           base,
		RetrieveGuestAuth: func() (string, error) { return "guest", nil },
	}
	if mode == "drip" || mode == "status-drip" {
		params.HTTPClient = &http.Client{Timeout: time.Second}
	}
	client := clients.NewClient(params)
	statusClient := status.NewClient(status.ClientParams{
		BaseURL:           params.BaseURL,
		HTTPClient:        params.HTTPClient,
		RetrieveGuestAuth: params.RetrieveGuestAuth,
	})
	start := time.Now()
	var out any
	var err error
	switch mode {
	case "item", "drip":
		out, err = client.GetItem()
	case "find":
		limit := "2"
		out, err = client.Find(clients.Find_Query{Limit: &limit})
	case "save":
		out, err = client.Save(clients.Entry{Name: "n"})
	case "values":
		out, err = client.GetValues(clients.GetValues_RouteParams{A: args[0], B: args[1]})
	case "pair":
		out, err = client.GetPair(clients.GetPair_RouteParams{Id2: args[0], Id: args[1]})
	case "shape":
		out, err = client.GetShape()
	case "status-item", "status-drip":
		out, err = statusClient.GetItem()
	default:
		fmt.Fprintln(os.Stderr, "unknown mode", mode)
		os.Exit(2)
	}
	result := map[string]any{
		"ms":       time.Since(start).Milliseconds(),
		"growthMB": (memoryKB("VmHWM") - startKB) / 1024,
	}
	if err != nil {
		result["err"] = err.Error()
		if found := findAPIError(err); found != nil {
			result["apiError"] = found
		}
	} else {
		result["out"] = out
	}
	line, _ := json.Marshal(result)
	fmt.Println(string(line))
}
