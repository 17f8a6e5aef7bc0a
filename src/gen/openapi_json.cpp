// openapi.json: an OpenAPI 3.1 document of the HTTP API that the Express
// server serves, written only with the parameter openapi. Its schemas
// accept what the validators of ts/types.ts accept: each integer kind an
// integer of its range (64-bit ones safe integers, or with int64=string
// decimal texts in their range), float and double a
// finite number, bytes base64 text, integer map keys canonical decimals in
// range, optional fields absent or valid (never null),
// unknown keys allowed, no own key __proto__. Every ERROR answer is one
// schema; with http_status each operation lists the status of every code.
// A schema element's comment is the description of its schema, property
// or operation (the first line also an operation's summary), as the text
// it is; a deprecated one is marked deprecated. The document is built as one
// JSON value in output order (gen/parts/json_tree.h), then written out.
//
// Names below: A a method's auth type's name; s the names of
// components.schemas, and s.ref(X) a reference to the schema X there, or a
// schema that allows anything when there is no X (a message of a file that
// is not generated); subs the methods a batch method can run; o, alt and
// the like the JSON object being built.
#include <algorithm>
#include <cassert>
#include <map>
#include <set>

#include "base/text.h"
#include "gen/outputs.h"
#include "gen/parts/batch_operation.h"
#include "gen/parts/error_codes.h"
#include "gen/parts/json_tree.h"
#include "gen/parts/type_map.h"
#include "view/generator.h"

namespace apikit {

namespace {

// The HTTP methods a path item of OpenAPI has, in the order it lists them.
const std::vector<std::string> kHttpMethods = {"get",     "put",  "post",  "delete",
                                               "options", "head", "patch", "trace"};

// The largest integer JSON.parse keeps exactly, and the largest finite double.
const char* const kSafeInteger = "9007199254740991";
const char* const kMaxDouble = "1.7976931348623157e+308";

Json member(std::string key, Json value) {
  Json o = jsonObject();
  set(o, std::move(key), std::move(value));
  return o;
}

Json typed(const char* type) { return member("type", jsonText(type)); }

Json constText(const std::string& value) {
  Json o = typed("string");
  set(o, "const", jsonText(value));
  return o;
}

// No own key __proto__: the validators refuse it, JSON.parse makes one.
Json noProtoKey() { return member("not", member("const", jsonText("__proto__"))); }

// The element's comment as the description, before the one the value has;
// and its deprecated mark.
void describe(Json& o, const Doc& doc) {
  if (!doc.text.empty()) {
    auto key = std::find(o.keys.begin(), o.keys.end(), "description");
    if (key == o.keys.end()) {
      set(o, "description", jsonText(doc.text));
    } else {
      Json& description = o.items[static_cast<size_t>(key - o.keys.begin())];
      description.text = doc.text + "\n\n" + description.text;
    }
  }
  if (doc.deprecated) set(o, "deprecated", jsonLiteral("true"));
}

// An operation's summary: the first line of its comment that has text,
// else the method's name.
std::string summaryOf(const Method& m) {
  for (size_t start = 0; start < m.doc.text.size();) {
    size_t end = m.doc.text.find('\n', start);
    if (end == std::string::npos) end = m.doc.text.size();
    const size_t first = m.doc.text.find_first_not_of(" \t", start);
    if (first < end) {
      const size_t last = m.doc.text.find_last_not_of(" \t", end - 1);
      return m.doc.text.substr(first, last + 1 - first);
    }
    start = end + 1;
  }
  return m.name;
}

struct Schemas {
  std::set<std::string> names;  // the keys of components.schemas
  bool int64String = false;     // the parameter int64=string

  Json ref(const std::string& name) const {
    if (names.count(name) == 0) {
      return member("description", jsonText(name + " is declared in no generated file"));
    }
    return member("$ref", jsonText("#/components/schemas/" + name));
  }
};

Json integer(const char* format, std::string minimum, std::string maximum) {
  Json o = typed("integer");
  set(o, "format", jsonText(format));
  set(o, "minimum", jsonLiteral(std::move(minimum)));
  set(o, "maximum", jsonLiteral(std::move(maximum)));
  return o;
}

// A 64-bit integer under int64=string: the canonical decimal texts of its
// family's range, as its map keys.
Json decimalText(const char* format, KindFamily family) {
  Json o = typed("string");
  set(o, "format", jsonText(format));
  set(o, "pattern", jsonText(integerKeyPattern(family)));
  return o;
}

// One value of a field: a scalar, an enum or a message (oneof groups are
// messages here).
Json valueSchema(const Field& f, const Schemas& s) {
  if (isInt64Text(f, s.int64String)) {
    return fieldFamily(f) == KindFamily::int64 ? decimalText("int64", KindFamily::int64)
                                               : decimalText("uint64", KindFamily::uint64);
  }
  switch (fieldFamily(f)) {
    case KindFamily::none:
      return s.ref(f.kind);
    case KindFamily::string:
      return typed("string");
    case KindFamily::boolean:
      return typed("boolean");
    case KindFamily::int32:
      return integer("int32", "-2147483648", "2147483647");
    case KindFamily::uint32:
      return integer("uint32", "0", "4294967295");
    case KindFamily::int64:
      return integer("int64", std::string("-") + kSafeInteger, kSafeInteger);
    case KindFamily::uint64:
      return integer("uint64", "0", kSafeInteger);
    case KindFamily::float64: {
      Json o = typed("number");
      set(o, "minimum", jsonLiteral(std::string("-") + kMaxDouble));
      set(o, "maximum", jsonLiteral(kMaxDouble));
      return o;
    }
    case KindFamily::bytes: {
      Json o = typed("string");
      set(o, "contentEncoding", jsonText("base64"));
      set(o, "pattern", jsonText(std::string(base64Pattern())));
      return o;
    }
    case KindFamily::timestamp: {
      Json o = typed("string");
      set(o, "format", jsonText("date-time"));
      set(o, "pattern", jsonText(std::string(timestampPattern())));
      return o;
    }
    case KindFamily::duration: {
      Json o = typed("string");
      set(o, "pattern", jsonText(durationPattern()));
      return o;
    }
    case KindFamily::fieldMask: {
      Json o = typed("string");
      set(o, "pattern", jsonText(std::string(fieldMaskPattern())));
      return o;
    }
    case KindFamily::jsonObject:
    case KindFamily::jsonValue:
    case KindFamily::jsonList:
      return s.ref(f.kind);
  }
  return s.ref(f.kind);
}

// A map's keys: no own key __proto__, or an integer family's canonical
// decimals (which __proto__ is not).
Json keySchema(const Field& f) {
  const KindFamily keys = mapKeyFamily(f);
  if (keys == KindFamily::string) return noProtoKey();
  return member("pattern", jsonText(integerKeyPattern(keys)));
}

// A scalar's schema that also takes null: its type [T, "null"].
Json nullableSchema(Json o) {
  for (size_t i = 0; i < o.keys.size(); ++i) {
    if (o.keys[i] == "type") o.items[i] = jsonTexts({o.items[i].text, "null"});
  }
  return o;
}

Json fieldSchema(const Field& f, const Schemas& s) {
  if (f.isMap) {
    Json o = typed("object");
    set(o, "additionalProperties", valueSchema(f, s));
    set(o, "propertyNames", keySchema(f));
    return o;
  }
  if (f.isArray) {
    Json o = typed("array");
    set(o, "items", valueSchema(f, s));
    return o;
  }
  if (isNullableWrapper(f)) return nullableSchema(valueSchema(f, s));
  return valueSchema(f, s);
}

Json messageSchema(const SortableMessage& msg, const Schemas& s) {
  Json o = typed("object");
  describe(o, msg.doc);
  std::vector<std::string> required;
  if (!msg.fields.empty()) {
    Json& properties = set(o, "properties", jsonObject());
    for (const auto& field : msg.fields) {
      describe(set(properties, field->name, fieldSchema(*field, s)), field->doc);
      if (!field->isOptional && !isNullableWrapper(*field)) required.push_back(field->name);
    }
  }
  if (!required.empty()) set(o, "required", jsonTexts(required));
  set(o, "propertyNames", noProtoKey());
  return o;
}

// A oneof group: one object per member, named by its type.
Json oneOfSchema(const OneOf& group, const Schemas& s) {
  Json o = typed("object");
  describe(o, group.doc);
  set(o, "propertyNames", noProtoKey());
  Json& members = set(o, "oneOf", jsonArray());
  for (const auto& field : group.fields) {
    Json& alt = push(members, typed("object"));
    Json& properties = set(alt, "properties", jsonObject());
    set(properties, "type", constText(field->name));
    describe(set(properties, field->name, valueSchema(*field, s)), field->doc);
    set(alt, "required", jsonTexts({"type", field->name}));
  }
  return o;
}

Json enumSchema(const Enum& e) {
  Json o = typed("string");
  describe(o, e.doc);
  std::vector<std::string> values;
  for (const auto& v : e.values) values.push_back(v.name);
  set(o, "enum", jsonTexts(values));
  return o;
}

// Every ERROR answer, as ts/types.ts names it: no message, enum or oneof
// group takes that name (ts/types.ts declares it, so the driver refuses
// one that does). field and detail come together, for refused input.
constexpr const char* kErrorSchema = "ResultError";

Json errorSchema() {
  Json o = typed("object");
  set(o, "description",
      jsonText("An ERROR answer: reason a text for people, code what failed; field and detail "
               "name the refused value of the body, a route parameter or a query item, and "
               "what is wrong with it."));
  Json& properties = set(o, "properties", jsonObject());
  set(properties, "status", constText("ERROR"));
  set(properties, "reason", typed("string"));
  Json& code = set(properties, "code", typed("string"));
  std::vector<std::string> codes;
  for (const ErrorCode& c : errorCodes()) codes.emplace_back(c.code);
  set(code, "enum", jsonTexts(codes));
  Json& field = set(properties, "field", typed("string"));
  set(field, "description",
      jsonText("The refused value's path from the body's root (lines[2].qty, labels['x'], "
               "(root) for the body itself), or the route parameter's or query item's name."));
  Json& detail = set(properties, "detail", typed("string"));
  set(detail, "description",
      jsonText("What is wrong with the refused value, without its path (is not an object or is "
               "null)."));
  set(o, "required", jsonTexts({"status", "reason", "code"}));
  Json& together = set(o, "dependentRequired", jsonObject());
  set(together, "field", jsonTexts({"detail"}));
  set(together, "detail", jsonTexts({"field"}));
  return o;
}

// With http_status: one response per code, each the error schema with that
// code, named after it in components.responses.
Json errorResponse(const ErrorCode& c, const Schemas& s) {
  Json response = member("description", jsonText(std::string(c.code) + ": " + std::string(c.when)));
  Json all = jsonArray();
  push(all, s.ref(kErrorSchema));
  push(all, member("properties", member("code", member("const", jsonText(std::string(c.code))))));
  set(response, "content",
      member("application/json", member("schema", member("allOf", std::move(all)))));
  return response;
}

// The codes by their HTTP status, ascending (as JSON.parse orders integer
// keys).
std::vector<ErrorCode> codesByStatus() {
  std::vector<ErrorCode> codes(errorCodes().begin(), errorCodes().end());
  std::sort(codes.begin(), codes.end(),
            [](const ErrorCode& a, const ErrorCode& b) { return a.status < b.status; });
  return codes;
}

Json okStatus() {
  Json o = typed("object");
  set(o, "properties", member("status", constText("OK")));
  set(o, "required", jsonTexts({"status"}));
  return o;
}

Json okAnswer(const Method& m, const Schemas& s) {
  if (m.out.hasZeroFields) return okStatus();
  Json all = jsonArray();
  push(all, s.ref(m.out.name));
  push(all, okStatus());
  return member("allOf", std::move(all));
}

Json jsonContent(Json schema) {
  return member("application/json", member("schema", std::move(schema)));
}

// The answers of an operation: 200 with the OK answer, or ERROR too
// without http_status; with it, every code at its status (a guard or a
// handler may throw any code).
Json answers(const Generator& g, const std::string& ok, Json okSchema, const Schemas& s) {
  Json response =
      member("description", jsonText(g.httpStatus ? ok : ok + ", or ERROR with the reason"));
  if (g.httpStatus) {
    set(response, "content", jsonContent(std::move(okSchema)));
  } else {
    Json alternatives = jsonArray();
    push(alternatives, std::move(okSchema));
    push(alternatives, s.ref(kErrorSchema));
    set(response, "content", jsonContent(member("oneOf", std::move(alternatives))));
  }
  Json responses = member("200", std::move(response));
  if (!g.httpStatus) return responses;
  for (const ErrorCode& c : codesByStatus()) {
    set(responses, std::to_string(c.status),
        member("$ref", jsonText("#/components/responses/" + std::string(c.code))));
  }
  return responses;
}

// What a batch operation of one inner method holds: its rpcName, its input
// as req, its query items and route parameters (strings), as the batch
// checks them.
Json batchEntry(const Method& sub, const Schemas& s) {
  Json o = jsonObject();
  Json& properties = set(o, "properties", jsonObject());
  set(properties, "rpcName", constText(sub.name));
  std::vector<std::string> required = {"rpcName"};
  if (!sub.in.hasZeroFields) {
    set(properties, "req", s.ref(sub.in.name));
    required.push_back("req");
  }
  if (!sub.opts->query.empty()) {
    // Only an object's items are looked at.
    Json query = jsonObject();
    Json& items = set(query, "properties", jsonObject());
    for (const auto& q : sub.opts->query) set(items, q, typed("string"));
    set(properties, "query", std::move(query));
  }
  if (!sub.opts->route.params.empty()) {
    Json params = typed("object");
    Json& items = set(params, "properties", jsonObject());
    for (const auto& p : sub.opts->route.params) set(items, p, typed("string"));
    set(params, "required", jsonTexts(sub.opts->route.params));
    set(properties, "params", std::move(params));
    required.push_back("params");
  }
  set(o, "required", jsonTexts(required));
  return o;
}

Json batchBody(const std::vector<const Method*>& subs, const Schemas& s) {
  Json requests = typed("array");
  if (subs.empty()) {
    set(requests, "maxItems", jsonLiteral("0"));  // no operation could run
  } else {
    set(requests, "maxItems", jsonLiteral("10"));
    Json entry = typed("object");
    std::vector<std::string> names;
    for (const Method* sub : subs) names.push_back(sub->name);
    Json rpcName = typed("string");
    set(rpcName, "enum", jsonTexts(names));
    set(entry, "properties", member("rpcName", std::move(rpcName)));
    set(entry, "required", jsonTexts({"rpcName"}));
    Json& alternatives = set(entry, "oneOf", jsonArray());
    for (const Method* sub : subs) push(alternatives, batchEntry(*sub, s));
    set(requests, "items", std::move(entry));
  }
  Json body = typed("object");
  set(body, "properties", member("requests", std::move(requests)));
  set(body, "required", jsonTexts({"requests"}));
  return body;
}

// The batch's OK answer: one entry per operation, each OK with its method's
// output or ERROR.
Json batchOk(const std::vector<const Method*>& subs, const Schemas& s) {
  Json entry = jsonArray();
  std::set<std::string> outputs;
  for (const Method* sub : subs) {
    if (!outputs.insert(sub->out.hasZeroFields ? std::string() : sub->out.name).second) continue;
    push(entry, okAnswer(*sub, s));
  }
  push(entry, s.ref(kErrorSchema));
  Json responses = typed("array");
  set(responses, "maxItems", jsonLiteral("10"));
  set(responses, "items", member("anyOf", std::move(entry)));
  Json o = typed("object");
  Json& properties = set(o, "properties", jsonObject());
  set(properties, "status", constText("OK"));
  set(properties, "responses", std::move(responses));
  set(o, "required", jsonTexts({"status", "responses"}));
  return o;
}

Json parameter(const std::string& name, const char* in, bool required) {
  Json p = member("name", jsonText(name));
  set(p, "in", jsonText(in));
  if (required) set(p, "required", jsonLiteral("true"));
  set(p, "schema", typed("string"));
  return p;
}

// A route as an OpenAPI path: ":name" segments as "{name}", no trailing
// "/" (Express matches the route with and without it).
std::string pathOf(std::string_view route) {
  const std::vector<std::string_view> pieces = routeSegments(route);
  std::string path;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) path += '/';
    const std::string_view piece = pieces[i];
    if (!piece.empty() && piece[0] == ':') {
      path += "{" + std::string(piece.substr(1)) + "}";
    } else {
      path += piece;
    }
  }
  if (path.size() > 1 && path.back() == '/') path.pop_back();
  return path;
}

struct PathItem {
  std::string path;
  const std::vector<std::string>* names;       // its parameters, in route order
  std::map<size_t, const Method*> operations;  // by place in kHttpMethods
};

// The path items in path order, each the routes of one shape (the first
// route in method order names it). The driver refuses two methods of one
// HTTP method whose routes Express cannot tell apart, so "/a" and "/a/"
// share an item only with other HTTP methods; a method whose HTTP method
// OpenAPI cannot describe is left out.
std::vector<PathItem> pathItems(const std::vector<std::shared_ptr<Method>>& methods) {
  std::vector<PathItem> items;
  std::map<std::string, size_t> byShape;
  for (const auto& m : methods) {
    if (m->serverStream) continue;
    const auto http = std::find(kHttpMethods.begin(), kHttpMethods.end(), m->opts->method);
    if (http == kHttpMethods.end()) continue;
    std::string_view route = m->opts->route.route;
    if (route.size() > 1 && route.back() == '/') route.remove_suffix(1);
    auto [at, fresh] = byShape.emplace(routeShape(route), items.size());
    if (fresh) items.push_back(PathItem{pathOf(route), &m->opts->route.params, {}});
    [[maybe_unused]] const bool added =
        items[at->second]
            .operations.emplace(static_cast<size_t>(http - kHttpMethods.begin()), m.get())
            .second;
    assert(added);
  }
  std::sort(items.begin(), items.end(),
            [](const PathItem& a, const PathItem& b) { return a.path < b.path; });
  return items;
}

// Whether the message of that name has a field that must be present.
bool hasRequiredField(const Generator& g, const std::string& name) {
  for (const auto& msg : g.messages) {
    if (msg->name != name) continue;
    for (const auto& field : msg->fields) {
      if (!field->isOptional && !isNullableWrapper(*field)) return true;
    }
  }
  return false;
}

Json operation(const Method& m, const PathItem& item, const Generator& g, const Schemas& s) {
  const std::string& A = m.opts->authType->name;
  Json op = member("operationId", jsonText(m.name));
  set(op, "summary", jsonText(summaryOf(m)));
  if (m.opts->batch) {
    set(op, "description",
        jsonText("Runs up to 10 calls of the " + A +
                 " methods one after another, with one run of the auth guard; each call is "
                 "answered in its place in responses."));
  } else if (m.opts->method == "get" && !m.in.hasZeroFields && hasRequiredField(g, m.in.name)) {
    set(op, "description",
        jsonText("The server checks a JSON body as " + m.in.name +
                 ", which a GET request does not carry: without one the answer is ERROR with "
                 "the reason \"invalid request body\"."));
  }
  describe(op, m.doc);
  set(op, "tags", jsonTexts({A}));
  // Route parameters (sorted), then the query items; the driver refuses
  // either list naming one item twice.
  std::vector<std::string> params = *item.names;
  std::sort(params.begin(), params.end());
  const std::vector<std::string> query = m.opts->batch ? std::vector<std::string>() : m.opts->query;
  if (!params.empty() || !query.empty()) {
    Json& list = set(op, "parameters", jsonArray());
    for (const auto& p : params) push(list, parameter(p, "path", true));
    for (const auto& q : query) push(list, parameter(q, "query", false));
  }
  if (m.opts->batch) {
    Json body = member("required", jsonLiteral("true"));
    const std::vector<const Method*> subs = batchSubMethods(m, g.methods);
    set(body, "content", jsonContent(batchBody(subs, s)));
    set(op, "requestBody", std::move(body));
    set(op, "responses",
        answers(g, "OK with one answer per call, in the order of the requests", batchOk(subs, s),
                s));
  } else {
    if (!m.in.hasZeroFields && m.opts->method != "get") {
      Json body = member("required", jsonLiteral("true"));
      set(body, "content", jsonContent(s.ref(m.in.name)));
      set(op, "requestBody", std::move(body));
    }
    set(op, "responses", answers(g, "OK with the result", okAnswer(m, s), s));
  }
  Json& security = set(op, "security", jsonArray());
  push(security, member(A, jsonArray()));
  return op;
}

Json securityScheme(const supportedAuth& auth) {
  std::vector<std::string> items;
  for (const auto& item : auth.context)
    items.push_back(item->itemName + " (" + item->itemType + ")");
  const std::string context =
      items.empty() ? std::string("no context") : "the context " + join(items, ", ");
  Json scheme = typed("apiKey");
  set(scheme, "in", jsonText("header"));
  set(scheme, "name", jsonText("authorization"));
  set(scheme, "description",
      jsonText("Auth type " + auth.name +
               ": the credential in the authorization header, which the server's " + auth.name +
               "AuthGuard turns into " + context + "."));
  return scheme;
}

constexpr const char* kJsonSchemaNames[] = {"google.protobuf.Struct", "google.protobuf.Value",
                                            "google.protobuf.ListValue"};

// Whether a field (or oneof member) is a Struct, Value or ListValue.
bool usesJsonKinds(const Generator& g) {
  auto json = [](const Field& f) {
    const KindFamily k = fieldFamily(f);
    return k == KindFamily::jsonObject || k == KindFamily::jsonValue || k == KindFamily::jsonList;
  };
  for (const auto& m : g.messages) {
    for (const auto& f : m->fields) {
      if (json(*f)) return true;
    }
  }
  for (const auto& o : g.oneOfs) {
    for (const auto& f : o->fields) {
      if (json(*f)) return true;
    }
  }
  return false;
}

// Struct, Value and ListValue, each through the others: any JSON value, its
// objects without an own key __proto__.
void writeJsonSchemas(Json& out, const Schemas& s) {
  Json& object = set(out, "google.protobuf.Struct", typed("object"));
  set(object, "additionalProperties", s.ref("google.protobuf.Value"));
  set(object, "propertyNames", noProtoKey());
  Json value = jsonArray();
  push(value, member("type", jsonTexts({"null", "boolean", "number", "string"})));
  push(value, s.ref("google.protobuf.Struct"));
  push(value, s.ref("google.protobuf.ListValue"));
  set(out, "google.protobuf.Value", member("anyOf", std::move(value)));
  Json& list = set(out, "google.protobuf.ListValue", typed("array"));
  set(list, "items", s.ref("google.protobuf.Value"));
}

}  // namespace

Status generateOpenApiFile(const Generator& g, OutputFile& f) {
  // The schema names: g.enums, g.messages, oneof groups, and Struct, Value
  // and ListValue when a field has one.
  Schemas s;
  s.names.insert(kErrorSchema);
  s.int64String = g.int64String;
  for (const auto& e : g.enums) s.names.insert(e->name);
  for (const auto& msg : g.messages) s.names.insert(msg->name);
  for (const auto& group : g.oneOfs) s.names.insert(group->kind);
  if (usesJsonKinds(g)) {
    for (const char* name : kJsonSchemaNames) s.names.insert(name);
  }

  Json doc = member("openapi", jsonText("3.1.0"));
  Json& info = set(doc, "info", member("title", jsonText(g.serviceName)));
  if (!g.serviceDoc.text.empty()) set(info, "description", jsonText(g.serviceDoc.text));
  set(info, "version", jsonText(g.openapiVersion));
  push(set(doc, "servers", jsonArray()), member("url", jsonText("/")));

  // One path item per route, one operation per method.
  Json& paths = set(doc, "paths", jsonObject());
  for (const PathItem& item : pathItems(g.methods)) {
    Json& pathItem = set(paths, item.path, jsonObject());
    for (const auto& [http, m] : item.operations) {
      set(pathItem, kHttpMethods[http], operation(*m, item, g, s));
    }
  }

  // The auth types, then the schemas in the order of ts/types.ts.
  Json& components = set(doc, "components", jsonObject());
  Json& schemes = set(components, "securitySchemes", jsonObject());
  // Every name is declared once: the driver refuses a model that would
  // declare one twice.
  for (const auto& auth : g.supportedAuthTypes) set(schemes, auth.name, securityScheme(auth));
  Json& out = set(components, "schemas", jsonObject());
  set(out, kErrorSchema, errorSchema());
  for (const auto& e : g.enums) set(out, e->name, enumSchema(*e));
  for (const auto& msg : g.messages) set(out, msg->name, messageSchema(*msg, s));
  for (const auto& group : g.oneOfs) set(out, group->kind, oneOfSchema(*group, s));
  if (usesJsonKinds(g)) writeJsonSchemas(out, s);
  if (g.httpStatus) {
    Json& responses = set(components, "responses", jsonObject());
    for (const ErrorCode& c : errorCodes())
      set(responses, std::string(c.code), errorResponse(c, s));
  }

  writeJson(f, doc);
  return std::nullopt;
}

}  // namespace apikit
