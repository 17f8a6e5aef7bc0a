// go/http_client.go: a Client with one function field per method, a batch
// method's over entries whose types follow NewClient, written in the
// canonical Go layout (see gen/parts/go_layout.h).
//
// Names below: go the checks of every inserted text; m the method, io its
// Go parameter and result lists, err what a failed step returns ("err", or
// "nil, err" for a method with output), p a route parameter, q a query item;
// b a batch method, sub a method it runs.
#include <algorithm>

#include "base/text.h"
#include "gen/outputs.h"
#include "gen/parts/batch_operation.h"
#include "gen/parts/client_params.h"
#include "gen/parts/error_codes.h"
#include "gen/parts/go_layout.h"
#include "gen/parts/names.h"
#include "gen/parts/result_check.h"
#include "schema/ops.h"
#include "view/generator.h"

namespace apikit {

namespace {

// Parameter list and result list of one method's Go function type; the
// names in them checked.
struct MethodIO {
  std::string in;
  std::string out;
};

MethodIO getMethodSignature(const Method& m, bool withContext, GoChecks& go) {
  go.name(m.name);  // also in M_Query and M_RouteParams
  if (!m.in.hasZeroFields) go.name(m.in.name);
  const std::string in = clientParamList(m, "req ", "query ", "routeParams ");
  return {withContext ? "ctx context.Context" + (in.empty() ? "" : ", " + in) : in,
          m.out.hasZeroFields ? "error" : "(*" + go.name(m.out.name) + ", error)"};
}

// A batch method's function: the entries in, one answer per entry out.
MethodIO getBatchSignature(const Method& m, bool withContext, GoChecks& go) {
  go.name(m.name);  // also in M + "Entry" and M + "Answer"
  return {std::string(withContext ? "ctx context.Context, " : "") + "entries []" + m.name + "Entry",
          "([]" + m.name + "Answer, error)"};
}

// A method without output returns only the error, one with output also nil.
std::string printErr(bool zeroFields, const std::string& err) {
  return zeroFields ? err : "nil, " + err;
}

// "if <cond> {", "return <value>", "}" in the body of a method's function.
void writeReturnIf(OutputFile& f, const std::string& cond, const std::string& value) {
  f.P("\t\t\tif ", cond, " {");
  f.P("\t\t\t\treturn ", value);
  f.P("\t\t\t}");
}

// Whether a field's value may be null: a wrapper alone, and a
// google.protobuf.Value alone (which checkFields would take for missing).
bool mayBeNull(const Field& f) {
  return isNullableWrapper(f) ||
         (!f.isArray && !f.isMap && jsonKindFamily(f.kind) == KindFamily::jsonValue);
}

// The JSON keys an OK reply of the output must hold: its fields that are
// neither optional nor possibly null, in the order the output's struct
// declares them.
std::vector<std::string> requiredKeys(const Generator& g, const MethodMessage& out) {
  std::vector<std::string> keys;
  if (out.hasZeroFields) return keys;
  for (const auto& msg : g.messages) {
    if (msg->name != out.name) continue;
    for (const auto& field : msg->fields) {
      if (!field->isOptional && !mayBeNull(*field)) keys.push_back(field->name);
    }
  }
  return keys;
}

// The route as one Go expression, each parameter's value escaped into its
// own segment.
std::string routeExpression(const std::string& route, GoChecks& go) {
  std::string expr;
  for (const RoutePiece& piece : routePieces(route)) {
    if (!expr.empty()) expr += " + ";
    if (piece.isParam) {
      expr += "pathSegment(routeParams." + go.name(goFieldName(piece.text)) + ")";
    } else {
      expr += "\"" + go.text(piece.text) + "\"";
    }
  }
  return expr;
}

// One check per route parameter, in the order of the route, each name once.
void writeRouteParamChecks(OutputFile& f, const Method& m, const std::string& err, GoChecks& go) {
  std::vector<std::string> seen;
  for (const RoutePiece& piece : routePieces(m.opts->route.route)) {
    if (!piece.isParam || std::find(seen.begin(), seen.end(), piece.text) != seen.end()) continue;
    seen.push_back(piece.text);
    f.P("\t\t\terr = checkRouteParam(\"", go.text(m.name), "\", \"", go.text(piece.text),
        "\", routeParams.", go.name(goFieldName(piece.text)), ")");
    writeReturnIf(f, "err != nil", err);
  }
}

void writeFunctionBlock(OutputFile& f, const Generator& g, const Method& m, GoChecks& go) {
  const MethodIO io = getMethodSignature(m, g.goContext, go);
  const std::string doRequest = g.goContext ? "doRequest(ctx, params, " : "doRequest(params, ";
  const std::string err = printErr(m.out.hasZeroFields, "err");
  const auto& query = m.opts->query;

  // The credential.
  f.P("\t\t", m.name, ": func(", io.in, ") ", io.out, " {");
  f.P("\t\t\tauth, err := params.", go.name(goRetrieveAuthName(m.opts->authType->name)), "()");
  writeReturnIf(f, "err != nil", err);
  // The route with its parameters, each value refused when it is empty or
  // a dot segment, and its query items.
  writeRouteParamChecks(f, m, err, go);
  f.P("\t\t\tfinalRoute := ", routeExpression(m.opts->route.route, go));
  if (!query.empty()) {
    f.P("\t\t\tvals := url.Values{}");
    for (const auto& q : query) {
      const std::string field = go.name(goFieldName(q));
      f.P("\t\t\tif query.", field, " != nil {");
      f.P("\t\t\t\tvals.Set(\"", go.text(q), "\", *query.", field, ")");
      f.P("\t\t\t}");
    }
    f.P("\t\t\tq := vals.Encode()");
    f.P("\t\t\tif q != \"\" {");
    f.P("\t\t\t\tfinalRoute = finalRoute + \"?\" + q");
    f.P("\t\t\t}");
  }
  // The request: a GET without body, anything else with the input as JSON;
  // an answer that is not OK is the error (see doRequest). A method without
  // output reads nothing more of the reply.
  const std::string reply = m.out.hasZeroFields ? "_, err =" : "resBody, err :=";
  if (m.opts->method == "get") {
    f.P("\t\t\t", reply, " ", doRequest, "\"GET\", params.BaseURL+finalRoute, nil, auth)");
  } else {
    if (m.in.hasZeroFields) {
      f.P("\t\t\tbody := []byte{}");
    } else {
      f.P("\t\t\tbody, err := marshalBody(req)");
      writeReturnIf(f, "err != nil", err);
    }
    f.P("\t\t\t", reply, " ", doRequest, "\"", go.text(upperCase(m.opts->method)),
        "\", params.BaseURL+finalRoute, body, auth)");
  }
  // The output.
  if (m.out.hasZeroFields) {
    f.P("\t\t\treturn err");
  } else {
    writeReturnIf(f, "err != nil", err);
    // An OK answer holds every field the output requires.
    const std::vector<std::string> keys = requiredKeys(g, m.out);
    if (!keys.empty()) {
      std::string args;
      for (const auto& key : keys) args += ", \"" + go.text(key) + "\"";
      f.P("\t\t\terr = checkFields(resBody", args, ")");
      writeReturnIf(f, "err != nil", err);
    }
    f.P("\t\t\tres := ", m.out.name, "{}");
    f.P("\t\t\terr = json.Unmarshal(resBody, &res)");
    writeReturnIf(f, "err != nil", err);
    f.P("\t\t\treturn &res, nil");
  }
  f.P("\t\t},");
}

// What the methods with a function need, so that every import and helper
// is used.
struct ClientNeeds {
  bool calls = false;
  bool bodies = false;
  bool streams = false;
  bool routeParams = false;
  bool queries = false;
  bool checks = false;
  bool context = false;       // go_context, and a Client function takes ctx
  bool batchTypes = false;    // a batch method's entries and answers
  bool batchCalls = false;    // a batch method that is not streaming
  bool batchQueries = false;  // an entry with query items
};

ClientNeeds findClientNeeds(const Generator& g) {
  ClientNeeds needs;
  for (const auto& m : g.methods) {
    if (m->opts->batch) {
      needs.batchTypes = true;
      needs.batchCalls = needs.batchCalls || !m->serverStream;
      for (const Method* sub : batchSubMethods(*m, g.methods)) {
        needs.batchQueries = needs.batchQueries || !sub->opts->query.empty();
      }
      continue;
    }
    if (m->serverStream) {
      needs.streams = true;
      continue;
    }
    needs.calls = true;
    needs.bodies = needs.bodies || (m->opts->method != "get" && !m->in.hasZeroFields);
    needs.routeParams = needs.routeParams || !m->opts->route.params.empty();
    needs.queries = needs.queries || !m->opts->query.empty();
    needs.checks = needs.checks || !requiredKeys(g, m->out).empty();
  }
  // A batch call goes out through the request helper with a JSON body.
  needs.calls = needs.calls || needs.batchCalls;
  needs.bodies = needs.bodies || needs.batchCalls;
  needs.context = g.goContext && !g.methods.empty();
  return needs;
}

// Header (the first line marks the file as generated for Go's tools),
// package and the imports in the order gofmt sorts them.
void writeHeader(OutputFile& f, const Generator& g, const ClientNeeds& needs, GoChecks& go) {
  f.P("// Code generated by protoc-gen-apikit. DO NOT EDIT.");
  f.P("// This file was autogenerated from a .proto file, DO NOT EDIT!");
  f.P();
  f.P("package ", go.name(g.goPackageName));
  f.P();
  f.P("import (");
  if (needs.calls) f.P("\t\"bytes\"");
  if (needs.context) f.P("\t\"context\"");
  if (needs.calls || needs.batchTypes) f.P("\t\"encoding/json\"");
  if (needs.calls || needs.streams || needs.batchTypes) f.P("\t\"fmt\"");
  if (needs.calls) f.P("\t\"io\"");
  f.P("\t\"net/http\"");
  if (needs.routeParams || needs.queries) f.P("\t\"net/url\"");
  if (needs.routeParams || needs.checks) f.P("\t\"strings\"");
  f.P(")");
}

// The error of an ERROR answer, and the request helper: the reply is read
// up to its bound, and an answer that is not OK is the call's error. With
// HTTP statuses a 4XX or 5XX reply is an APIError: its ERROR answer, else
// one of its status. With a context, a call whose context is done sends
// nothing, and the request ends with it.
void writeDoRequest(OutputFile& f, bool httpStatus, bool withContext) {
  f.P();
  f.P("// APIError is the error of an ERROR answer", httpStatus ? "," : ".");
  if (httpStatus) {
    f.P("// and of a 4XX or 5XX reply without one (Reason \"HTTP 502\").");
  }
  f.Block(R"go(type APIError struct {
	// Code is the answer's code: invalid_argument, unauthenticated,
	// permission_denied, not_found, already_exists, failed_precondition,
	// resource_exhausted, unimplemented, unavailable or internal (also for
	// an answer without a code of these).
	Code string
	// Reason is the answer's text.
	Reason string
	// Field and Detail, for a refused request, name the refused value (its
	// path from the body's root, or the route parameter or query item) and
	// what is wrong with it.
	Field  string
	Detail string
	// HTTPStatus is the status of the reply.
	HTTPStatus int
}

// Error is the reason, then the field and the detail when there are any.
func (e *APIError) Error() string {
	text := e.Reason
	if e.Field != "" {
		text += ": " + e.Field
	}
	if e.Detail != "" {
		text += " " + e.Detail
	}
	return text
})go");
  f.Block(R"go(

// defaultMaxReplyBytes bounds a reply when ClientParams.MaxReplyBytes is 0.
const defaultMaxReplyBytes = 32 << 20
)go");
  if (withContext) {
    f.Block(R"go(
func doRequest(ctx context.Context, params ClientParams, method string, target string, body []byte, auth string) ([]byte, error) {
	if err := ctx.Err(); err != nil {
		return nil, err
	})go");
  } else {
    f.P("func doRequest(params ClientParams, method string, target string, body []byte, auth "
        "string) ([]byte, error) {");
  }
  f.Block(R"go(
	var bodyReader io.Reader
	if body != nil {
		bodyReader = bytes.NewReader(body)
	})go");
  f.P(withContext ? "\treq, err := http.NewRequestWithContext(ctx, method, target, bodyReader)"
                  : "\treq, err := http.NewRequest(method, target, bodyReader)");
  f.Block(R"go(
	if err != nil {
		return nil, err
	}
	req.Header.Set("authorization", auth)
	if body != nil {
		req.Header.Set("Content-Type", "application/json")
	}
	client := params.HTTPClient
	if client == nil {
		client = http.DefaultClient
	}
	res, err := client.Do(req)
	if err != nil {
		return nil, err
	}
	defer res.Body.Close()

	limit := params.MaxReplyBytes
	if limit <= 0 {
		limit = defaultMaxReplyBytes
	} else if limit > 1<<62 {
		limit = 1 << 62 // room for the one byte more that tells a larger reply
	}
	resBody, err := io.ReadAll(io.LimitReader(res.Body, limit+1))
	if err != nil {
		return nil, err
	}
	if int64(len(resBody)) > limit {
		return nil, fmt.Errorf("reply larger than %d bytes", limit)
	})go");
  if (httpStatus) {
    f.Block(R"go(	if res.StatusCode >= 400 && res.StatusCode <= 599 {
		return nil, statusError(resBody, res.StatusCode)
	})go");
  }
  f.Block(R"go(	if res.StatusCode < 200 || res.StatusCode > 299 {
		return nil, fmt.Errorf("unexpected HTTP status %s", res.Status)
	}
	err = readAnswer(resBody, res.StatusCode)
	if err != nil {
		return nil, err
	}
	return resBody, nil
}

// readAnswer is nil for an OK answer, an *APIError for an ERROR answer and
// another error for anything else.
func readAnswer(resBody []byte, status int) error {
	var answer struct {
		Status string          `json:"status"`
		Reason string          `json:"reason"`
		Code   json.RawMessage `json:"code"`
		Field  json.RawMessage `json:"field"`
		Detail json.RawMessage `json:"detail"`
	}
	err := json.Unmarshal(resBody, &answer)
	if err != nil {
		return err
	}
	switch answer.Status {
	case "OK":
		return nil
	case "ERROR":
		apiErr := &APIError{Code: "internal", Reason: answer.Reason, Field: jsonText(answer.Field), Detail: jsonText(answer.Detail), HTTPStatus: status}
		switch code := jsonText(answer.Code); code {)go");
  std::string codes;
  for (const ErrorCode& c : errorCodes()) {
    if (c.code == "internal") continue;
    codes.append(codes.empty() ? "" : ", ").append("\"").append(c.code).append("\"");
  }
  f.P("\t\tcase ", codes, ":");
  f.Block(R"go(			apiErr.Code = code
		}
		return apiErr
	}
	return fmt.Errorf("unexpected answer status %q", answer.Status)
}

// jsonText is the text a JSON string holds, empty for any other value.
func jsonText(value json.RawMessage) string {
	var text string
	if json.Unmarshal(value, &text) != nil {
		return ""
	}
	return text
})go");
  if (!httpStatus) return;
  f.Block(R"go(

// statusError is the ERROR answer of a 4XX or 5XX reply, else an APIError
// of its status: its code, and "HTTP " and the status as its reason.
func statusError(resBody []byte, status int) error {
	if apiErr, ok := readAnswer(resBody, status).(*APIError); ok {
		return apiErr
	}
	code := "invalid_argument"
	switch status {)go");
  for (const ErrorCode& c : errorCodes()) {
    if (c.code == "invalid_argument" || c.code == "unavailable" || c.code == "internal") continue;
    f.P("\tcase ", c.status, ":");
    f.P("\t\tcode = \"", c.code, "\"");
  }
  f.P("\tcase 502, 503, 504:");
  f.P("\t\tcode = \"unavailable\"");
  f.Block(R"go(	default:
		if status >= 500 {
			code = "internal"
		}
	}
	return &APIError{Code: code, Reason: fmt.Sprintf("HTTP %d", status), HTTPStatus: status}
})go");
}

// A request body: json.Marshal, with the error of a MarshalJSON (a oneof
// without a member) as that method gave it.
void writeMarshalBody(OutputFile& f) {
  f.Block(R"go(

func marshalBody(value any) ([]byte, error) {
	body, err := json.Marshal(value)
	for {
		wrapped, ok := err.(*json.MarshalerError)
		if !ok {
			return body, err
		}
		err = wrapped.Err
	}
})go");
}

// A route parameter's value as one path segment: ":" escaped as well, so
// that the server reads back exactly the value; a value that would not
// stay a segment of its own (empty, "." or "..") refused before.
void writePathSegment(OutputFile& f) {
  f.Block(R"go(

func checkRouteParam(method string, name string, value string) error {
	switch value {
	case "":
		return fmt.Errorf("route parameter %s of method %s is empty", name, method)
	case ".", "..":
		return fmt.Errorf("route parameter %s of method %s is a dot segment", name, method)
	}
	return nil
}

func pathSegment(value string) string {
	return strings.ReplaceAll(url.PathEscape(value), ":", "%3A")
})go");
}

// An OK reply must hold every field its output requires, and not as null:
// json.Unmarshal also takes a key in other letter case for a field, and a
// null there clears a pointer, list or map, so a null under any spelling
// of a key counts as missing.
void writeCheckFields(OutputFile& f) {
  f.Block(R"go(

func checkFields(resBody []byte, keys ...string) error {
	var fields map[string]json.RawMessage
	if json.Unmarshal(resBody, &fields) != nil {
		fields = nil
	}
	var nulls []string
	for name, value := range fields {
		if string(value) == "null" {
			nulls = append(nulls, name)
		}
	}
	for _, key := range keys {
		_, ok := fields[key]
		for _, name := range nulls {
			ok = ok && !strings.EqualFold(name, key)
		}
		if !ok {
			return fmt.Errorf("invalid response: field %s is missing", key)
		}
	}
	return nil
})go");
}

// ClientParams: the base URL, the HTTP client, the reply bound and one
// credential source per auth type.
void writeClientParams(OutputFile& f, const Generator& g, GoChecks& go, GoColumns& cols) {
  f.P("type ClientParams struct {");
  cols.cell("BaseURL").last("string");
  cols.flush();
  f.P("\t// HTTPClient sends the calls (its Timeout bounds each one); nil means "
      "http.DefaultClient.");
  cols.cell("HTTPClient").last("*http.Client");
  cols.flush();
  f.P("\t// MaxReplyBytes bounds the bytes of a reply; 0 means 32 MiB.");
  cols.cell("MaxReplyBytes").last("int64");
  for (const auto& auth : g.supportedAuthTypes) {
    cols.cell(go.name(goRetrieveAuthName(auth.name))).last("func() (string, error)");
  }
  cols.flush();
  f.P("}");
}

// Client: one function field per method, with the service's comment and
// each method's (a comment stands after an empty line and ends the aligned
// fields before it).
void writeClient(OutputFile& f, const Generator& g, GoChecks& go, GoColumns& cols) {
  const std::vector<std::string> service = go.doc(g.serviceDoc);
  if (!service.empty()) f.P();
  writeGoDoc(f, "", service);
  f.P("type Client struct {");
  for (const auto& m : g.methods) {
    const MethodIO io = m->opts->batch ? getBatchSignature(*m, g.goContext, go)
                                       : getMethodSignature(*m, g.goContext, go);
    const std::vector<std::string> comment = go.doc(m->doc);
    if (!comment.empty()) {
      cols.flush();
      writeGoDoc(f, "\t", comment);
    }
    cols.cell(m->name).last("func(", io.in, ") ", io.out);
  }
  cols.flush();
  f.P("}");
}

// A server streaming method's function: set all the same, so that a call
// is an error instead of a nil call.
void writeStreamBlock(OutputFile& f, const Method& m, const MethodIO& io, bool output,
                      GoChecks& go) {
  f.P("\t\t// server streaming method: ", go.text(m.name), " not implemented");
  f.P("\t\t", m.name, ": func(", io.in, ") ", io.out, " {");
  f.P("\t\t\treturn ", printErr(!output, "fmt.Errorf(\"http streams are not supported\")"));
  f.P("\t\t},");
}

// A batch method's function: the entries' requests sent as one, each answer
// kept with the method of its entry.
void writeBatchBlock(OutputFile& f, const Generator& g, const Method& m, GoChecks& go) {
  const MethodIO io = getBatchSignature(m, g.goContext, go);
  f.P("\t\t", m.name, ": func(", io.in, ") ", io.out, " {");
  f.Block(R"go(
			requests := make([]batchRequest, len(entries))
			for i, entry := range entries {
				requests[i] = entry.request
			})go");
  f.P("\t\t\tanswers, err := doBatch(", g.goContext ? "ctx, " : "", "params, params.",
      go.name(goRetrieveAuthName(m.opts->authType->name)), ", \"",
      go.text(upperCase(m.opts->method)), "\", params.BaseURL+\"", go.text(m.opts->route.route),
      "\", requests)");
  writeReturnIf(f, "err != nil", "nil, err");
  f.P("\t\t\tout := make([]", m.name, "Answer, len(answers))");
  f.P("\t\t\tfor i, answer := range answers {");
  f.P("\t\t\t\tout[i] = ", m.name, "Answer{entries[i].request.RPCName, answer.status, answer.raw}");
  f.P("\t\t\t}");
  f.P("\t\t\treturn out, nil");
  f.P("\t\t},");
}

// NewClient: the function of every method.
void writeNewClient(OutputFile& f, const Generator& g, GoChecks& go) {
  f.P();
  f.P("func NewClient(params ClientParams) *Client {");
  if (g.methods.empty()) {
    f.P("\treturn &Client{}");
  } else {
    f.P("\treturn &Client{");
  }
  for (const auto& m : g.methods) {
    if (m->opts->batch && m->serverStream) {
      writeStreamBlock(f, *m, getBatchSignature(*m, g.goContext, go), true, go);
    } else if (m->opts->batch) {
      writeBatchBlock(f, g, *m, go);
    } else if (m->serverStream) {
      writeStreamBlock(f, *m, getMethodSignature(*m, g.goContext, go), !m->out.hasZeroFields, go);
    } else {
      writeFunctionBlock(f, g, *m, go);
    }
  }
  if (!g.methods.empty()) f.P("\t}");
  f.P("}");
}

// What every batch shares: an entry as the server reads it, the query
// items that are set, the error of an ERROR answer and, where a batch is
// called, the call itself, its answers checked against its entries.
void writeBatchHelpers(OutputFile& f, const ClientNeeds& needs, bool withContext) {
  f.Block(R"go(
// batchRequest is one entry of a batch as the server reads it.
type batchRequest struct {
	RPCName string            `json:"rpcName"`
	Req     any               `json:"req,omitempty"`
	Params  map[string]string `json:"params,omitempty"`
	Query   map[string]string `json:"query,omitempty"`
})go");
  if (needs.batchQueries) {
    f.Block(R"go(

// queryItems are the query items that are set.
func queryItems(items map[string]*string) map[string]string {
	set := map[string]string{}
	for name, value := range items {
		if value != nil {
			set[name] = *value
		}
	}
	return set
})go");
  }
  // The one place an ERROR answer, of a whole batch or of one entry,
  // becomes an error.
  f.Block(R"go(

// errorOfAnswer is the error of an ERROR answer of a batch reply: an *APIError.
func errorOfAnswer(answer []byte) error {
	return readAnswer(answer, http.StatusOK)
})go");
  if (!needs.batchCalls) return;
  f.Block(R"go(

// batchAnswer is one answer of a batch reply: its status and the whole answer.
type batchAnswer struct {
	status string
	raw    json.RawMessage
}

// doBatch sends the requests of one batch, no more than the server runs, and
// reads one OK or ERROR answer per request.)go");
  if (withContext) {
    f.P("func doBatch(ctx context.Context, params ClientParams, retrieveAuth func() (string, "
        "error), "
        "method string, target string, requests []batchRequest) ([]batchAnswer, error) {");
  } else {
    f.P("func doBatch(params ClientParams, retrieveAuth func() (string, error), method string, "
        "target string, requests []batchRequest) ([]batchAnswer, error) {");
  }
  f.P("\tif len(requests) > ", kMaxBatchRequests, " {");
  f.Block(R"go(
		return nil, &APIError{Code: "invalid_argument", Reason: "too many requests in the batch"}
	}
	auth, err := retrieveAuth()
	if err != nil {
		return nil, err
	}
	body, err := marshalBody(map[string][]batchRequest{"requests": requests})
	if err != nil {
		return nil, err
	})go");
  f.P(withContext ? "\tresBody, err := doRequest(ctx, params, method, target, body, auth)"
                  : "\tresBody, err := doRequest(params, method, target, body, auth)");
  f.Block(R"go(
	if err != nil {
		return nil, err
	}
	result := ResultError{}
	err = json.Unmarshal(resBody, &result)
	if err != nil {
		return nil, err
	}
	if result.Status == "ERROR" {
		return nil, errorOfAnswer(resBody)
	}
	if result.Status != "OK" {
		return nil, fmt.Errorf("unexpected answer status %q", result.Status)
	}
	var reply struct {
		Responses []json.RawMessage `json:"responses"`
	}
	if json.Unmarshal(resBody, &reply) != nil || reply.Responses == nil {
		return nil, fmt.Errorf("invalid response: no list of answers")
	}
	if len(reply.Responses) != len(requests) {
		return nil, fmt.Errorf("invalid response: %d answers to %d requests", len(reply.Responses), len(requests))
	}
	answers := make([]batchAnswer, len(requests))
	for i, raw := range reply.Responses {
		answer := ResultError{}
		if json.Unmarshal(raw, &answer) != nil || (answer.Status != "OK" && answer.Status != "ERROR") {
			return nil, fmt.Errorf("invalid response: answer %d is neither OK nor ERROR", i)
		}
		answers[i] = batchAnswer{answer.Status, raw}
	}
	return answers, nil
})go");
}

// A map literal of texts, one entry per name: the name as the key, its
// field of from as the value.
std::string itemsLiteral(const std::string& type, const std::vector<std::string>& names,
                         const std::string& from, GoChecks& go) {
  std::string literal = "map[string]" + type + "{";
  for (size_t i = 0; i < names.size(); ++i) {
    if (i > 0) literal += ", ";
    literal += "\"" + go.text(names[i]) + "\": " + from + "." + go.name(goFieldName(names[i]));
  }
  return literal + "}";
}

// The entry constructor of one method b runs: its name, input, route
// parameters and query items as the server reads them.
void writeEntryConstructor(OutputFile& f, const Method& b, const Method& sub, GoChecks& go) {
  const std::string name = "New" + b.name + sub.name;
  f.P();
  writeGoDoc(f, "",
             go.doc({name + " is the entry that calls " + sub.name + ".", sub.doc.deprecated}));
  f.P("func ", go.name(name), "(", getMethodSignature(sub, false, go).in, ") ", b.name, "Entry {");
  f.P("\trequest := batchRequest{RPCName: \"", go.text(sub.name), "\"",
      sub.in.hasZeroFields ? "" : ", Req: req", "}");
  if (!sub.opts->route.params.empty()) {
    f.P("\trequest.Params = ", itemsLiteral("string", sub.opts->route.params, "routeParams", go));
  }
  if (!sub.opts->query.empty()) {
    f.P("\trequest.Query = queryItems(", itemsLiteral("*string", sub.opts->query, "query", go),
        ")");
  }
  f.P("\treturn ", b.name, "Entry{request}");
  f.P("}");
}

// One case of an answer's Decode: out must be the output of the entry's
// method (nil for one without), and an OK answer hold what it requires.
void writeDecodeCase(OutputFile& f, const Generator& g, const Method& sub, GoChecks& go) {
  f.P("\tcase \"", go.text(sub.name), "\":");
  if (sub.out.hasZeroFields) {
    f.P("\t\tif out != nil {");
    f.P("\t\t\treturn fmt.Errorf(\"method ", go.text(sub.name),
        " has no output: decode into nil, not %T\", out)");
    f.P("\t\t}");
    f.P("\t\treturn nil");
    return;
  }
  const std::string& out = go.name(sub.out.name);
  f.P("\t\tres, ok := out.(*", out, ")");
  f.P("\t\tif !ok {");
  f.P("\t\t\treturn fmt.Errorf(\"method ", go.text(sub.name), " answers *", out,
      ", not %T\", out)");
  f.P("\t\t}");
  const std::vector<std::string> keys = requiredKeys(g, sub.out);
  if (!keys.empty()) {
    std::string args;
    for (const auto& key : keys) args += ", \"" + go.text(key) + "\"";
    f.P("\t\terr := checkFields(answer.raw", args, ")");
    f.P("\t\tif err != nil {");
    f.P("\t\t\treturn err");
    f.P("\t\t}");
  }
  f.P("\t\treturn json.Unmarshal(answer.raw, res)");
}

// A batch method b's entry and answer types and one entry constructor per
// method it runs.
void writeBatchTypes(OutputFile& f, const Generator& g, const Method& b, GoChecks& go) {
  const std::vector<const Method*> subs = batchSubMethods(b, g.methods);
  const std::string entry = go.name(b.name + "Entry");
  const std::string answer = go.name(b.name + "Answer");
  std::string makers;
  for (const Method* sub : subs)
    makers += (makers.empty() ? "" : ", ") + ("New" + b.name + sub->name);
  f.P();
  f.P("// ", entry, " is one call of a ", go.text(b.name), " batch",
      subs.empty() ? "; its auth type has no method to call." : ", made by " + makers + ".");
  f.P("type ", entry, " struct {");
  f.P("\trequest batchRequest");
  f.P("}");
  for (const Method* sub : subs) writeEntryConstructor(f, b, *sub, go);
  f.P();
  f.P("// ", answer, " is the answer to one entry of a ", go.text(b.name), " batch.");
  f.P("type ", answer, " struct {");
  f.P("\trpcName string");
  f.P("\tstatus  string");
  f.P("\traw     json.RawMessage");
  f.P("}");
  f.P();
  f.P("// Err is the entry's error; nil for an OK answer.");
  f.P("func (answer ", answer, ") Err() error {");
  f.Block(R"go(
	if answer.status == "ERROR" {
		return errorOfAnswer(answer.raw)
	}
	return nil
})go");
  f.P();
  f.P("// Decode reads an OK answer into out, a pointer to the output of the entry's method");
  f.P("// (nil for a method without output); an ERROR answer gives its error.");
  f.P("func (answer ", answer, ") Decode(out any) error {");
  f.Block(R"go(
	if err := answer.Err(); err != nil {
		return err
	})go");
  if (!subs.empty()) {
    f.P("\tswitch answer.rpcName {");
    for (const Method* sub : subs) writeDecodeCase(f, g, *sub, go);
    f.P("\t}");
  }
  f.P("\treturn fmt.Errorf(\"no method %q in batch ", go.text(b.name), "\", answer.rpcName)");
  f.P("}");
}

}  // namespace

Status generateGoHttpClientFile(const Generator& g, OutputFile& f) {
  f.content.reserve(4096 + g.methods.size() * 2048);
  GoChecks go;
  GoColumns cols(f);
  const ClientNeeds needs = findClientNeeds(g);
  writeHeader(f, g, needs, go);
  if (needs.calls) writeDoRequest(f, g.httpStatus, g.goContext);
  if (needs.bodies) writeMarshalBody(f);
  if (needs.routeParams) writePathSegment(f);
  if (needs.checks) writeCheckFields(f);
  f.P();
  writeClientParams(f, g, go, cols);
  writeClient(f, g, go, cols);
  writeNewClient(f, g, go);
  if (needs.batchTypes) {
    f.P();
    writeBatchHelpers(f, needs, g.goContext);
    for (const auto& m : g.methods) {
      if (m->opts->batch) writeBatchTypes(f, g, *m, go);
    }
  }
  f.canonicalGo = go.passed;
  return std::nullopt;
}

// The package's names this file declares, whichever of its imports and
// helpers a schema leaves out, with the fields of ClientParams and Client;
// the imports may not be declared in the package either, nor the locals of
// the method functions, which would hide a type of that name.
Declared declareGoHttpClientNames(const Generator& g, Scope& top) {
  for (const char* name : {"url", "bytes", "context", "json", "fmt", "io", "http", "strings"}) {
    if (auto twice = top.add(name, ownElement(std::string("import ") + name))) return twice;
  }
  for (std::string_view local : goClientLocals()) {
    if (auto twice = top.add(std::string(local), goClientLocalElement(local))) return twice;
  }
  // The context parameter, and the receiver and parameter of an answer's
  // Decode, which names the output types.
  for (const char* local : {"ctx", "answer", "out"}) {
    if (auto twice = top.add(local, goClientLocalElement(local))) return twice;
  }
  for (const char* own :
       {"APIError", "defaultMaxReplyBytes", "doRequest", "readAnswer", "jsonText", "statusError",
        "marshalBody", "checkRouteParam", "pathSegment", "checkFields", "batchRequest",
        "queryItems", "errorOfAnswer", "batchAnswer", "doBatch", "ClientParams"}) {
    if (auto twice = top.add(own, ownElement(own))) return twice;
  }
  Scope params = top.members();
  for (const char* own : {"BaseURL", "HTTPClient", "MaxReplyBytes"}) {
    if (auto twice = params.add(own, ownElement(own))) return twice;
  }
  for (const auto& a : g.supportedAuthTypes) {
    if (auto twice = params.add(goRetrieveAuthName(a.name), ofAuth(a))) return twice;
  }
  if (auto twice = top.add("Client", ownElement("Client"))) return twice;
  Scope functions = top.members();
  for (const auto& m : g.methods) {
    if (auto twice = functions.add(m->name, ofMethod(*m))) return twice;
  }
  if (auto twice = top.add("NewClient", ownElement("NewClient"))) return twice;
  // A batch method's entry and answer types and entry constructors.
  for (const auto& m : g.methods) {
    if (!m->opts->batch) continue;
    for (const std::string& name : {m->name + "Entry", m->name + "Answer"}) {
      if (auto twice = top.add(name, ofMethod(*m))) return twice;
    }
    for (const Method* sub : batchSubMethods(*m, g.methods)) {
      if (auto twice = top.add("New" + m->name + sub->name, ofMethod(*m))) return twice;
    }
  }
  return std::nullopt;
}

}  // namespace apikit
