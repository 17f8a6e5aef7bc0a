// go/http_client.go: a Client with one function field per non-batch method,
// written in the canonical Go layout (see gen/parts/go_layout.h).
//
// Names below: go the checks of every inserted text; m the method, io its
// Go parameter and result lists, err what a failed step returns ("err", or
// "nil, err" for a method with output), p a route parameter, q a query item.
#include <algorithm>

#include "base/text.h"
#include "gen/outputs.h"
#include "gen/parts/client_params.h"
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

MethodIO getMethodSignature(const Method& m, GoChecks& go) {
  go.name(m.name);  // also in M_Query and M_RouteParams
  if (!m.in.hasZeroFields) go.name(m.in.name);
  return {clientParamList(m, "req ", "query ", "routeParams "),
          m.out.hasZeroFields ? "error" : "(*" + go.name(m.out.name) + ", error)"};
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
  const MethodIO io = getMethodSignature(m, go);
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
    f.P("\t\t\t", reply, " doRequest(params, \"GET\", params.BaseURL+finalRoute, nil, auth)");
  } else {
    if (m.in.hasZeroFields) {
      f.P("\t\t\tbody := []byte{}");
    } else {
      f.P("\t\t\tbody, err := marshalBody(req)");
      writeReturnIf(f, "err != nil", err);
    }
    f.P("\t\t\t", reply, " doRequest(params, \"", go.text(upperCase(m.opts->method)),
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
};

ClientNeeds findClientNeeds(const Generator& g) {
  ClientNeeds needs;
  for (const auto& m : g.methods) {
    if (m->opts->batch) continue;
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
  if (needs.calls) f.P("\t\"encoding/json\"");
  if (needs.calls || needs.streams) f.P("\t\"fmt\"");
  if (needs.calls) f.P("\t\"io\"");
  f.P("\t\"net/http\"");
  if (needs.routeParams || needs.queries) f.P("\t\"net/url\"");
  if (needs.routeParams || needs.checks) f.P("\t\"strings\"");
  f.P(")");
}

// The error of an ERROR answer, and the request helper: the reply is read
// up to its bound, and an answer that is not OK is the call's error. With
// HTTP statuses a 4XX or 5XX reply is an APIError: its ERROR answer, else
// one of its status.
void writeDoRequest(OutputFile& f, bool httpStatus) {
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
}

// defaultMaxReplyBytes bounds a reply when ClientParams.MaxReplyBytes is 0.
const defaultMaxReplyBytes = 32 << 20

func doRequest(params ClientParams, method string, target string, body []byte, auth string) ([]byte, error) {
	var bodyReader io.Reader
	if body != nil {
		bodyReader = bytes.NewReader(body)
	}
	req, err := http.NewRequest(method, target, bodyReader)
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
  for (const ErrorCodeStatus& c : errorCodeStatuses()) {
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
  for (const ErrorCodeStatus& c : errorCodeStatuses()) {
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

// Client: one function field per method, a comment for a batch method (a
// comment ends a block of aligned fields).
void writeClient(OutputFile& f, const Generator& g, GoChecks& go, GoColumns& cols) {
  f.P("type Client struct {");
  for (const auto& m : g.methods) {
    if (m->opts->batch) {
      cols.flush();
      f.P("\t// batching method: ", go.text(m->name), " not implemented");
    } else {
      const MethodIO io = getMethodSignature(*m, go);
      cols.cell(m->name).last("func(", io.in, ") ", io.out);
    }
  }
  cols.flush();
  f.P("}");
}

// A server streaming method's function: set all the same, so that a call
// is an error instead of a nil call.
void writeStreamBlock(OutputFile& f, const Method& m, GoChecks& go) {
  f.P("\t\t// server streaming method: ", go.text(m.name), " not implemented");
  const MethodIO io = getMethodSignature(m, go);
  f.P("\t\t", m.name, ": func(", io.in, ") ", io.out, " {");
  f.P("\t\t\treturn ",
      printErr(m.out.hasZeroFields, "fmt.Errorf(\"http streams are not supported\")"));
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
    if (m->opts->batch) {
      f.P("\t\t// batching method: ", go.text(m->name), " not implemented");
    } else if (m->serverStream) {
      writeStreamBlock(f, *m, go);
    } else {
      writeFunctionBlock(f, g, *m, go);
    }
  }
  if (!g.methods.empty()) f.P("\t}");
  f.P("}");
}

}  // namespace

Status generateGoHttpClientFile(const Generator& g, OutputFile& f) {
  f.content.reserve(4096 + g.methods.size() * 2048);
  GoChecks go;
  GoColumns cols(f);
  const ClientNeeds needs = findClientNeeds(g);
  writeHeader(f, g, needs, go);
  if (needs.calls) writeDoRequest(f, g.httpStatus);
  if (needs.bodies) writeMarshalBody(f);
  if (needs.routeParams) writePathSegment(f);
  if (needs.checks) writeCheckFields(f);
  f.P();
  writeClientParams(f, g, go, cols);
  writeClient(f, g, go, cols);
  writeNewClient(f, g, go);
  f.canonicalGo = go.passed;
  return std::nullopt;
}

// The package's names this file declares, whichever of its imports and
// helpers a schema leaves out, with the fields of ClientParams and Client;
// the imports may not be declared in the package either, nor the locals of
// the method functions, which would hide a type of that name.
Declared declareGoHttpClientNames(const Generator& g, Scope& top) {
  for (const char* name : {"url", "bytes", "json", "fmt", "io", "http", "strings"}) {
    if (auto twice = top.add(name, ownElement(std::string("import ") + name))) return twice;
  }
  for (std::string_view local : goClientLocals()) {
    if (auto twice = top.add(std::string(local), goClientLocalElement(local))) return twice;
  }
  for (const char* own :
       {"APIError", "defaultMaxReplyBytes", "doRequest", "readAnswer", "jsonText", "statusError",
        "marshalBody", "checkRouteParam", "pathSegment", "checkFields", "ClientParams"}) {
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
    if (m->opts->batch) continue;
    if (auto twice = functions.add(m->name, ofMethod(*m))) return twice;
  }
  if (auto twice = top.add("NewClient", ownElement("NewClient"))) return twice;
  return std::nullopt;
}

}  // namespace apikit
