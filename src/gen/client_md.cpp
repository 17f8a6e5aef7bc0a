// client.md: the API described for people who write clients. The texts'
// spelling and grammar ("This methods has", "the the url query", "6 thing
// are required") are part of the output.
//
// Names below: m a method, opts its options, httpForm whether the entry is
// the HTTP one; kind a field's TypeScript type, link it as a Markdown link
// for messages, enums and oneof groups; anchors the headings' anchors, subs
// the methods a batch runs. A schema element's comment (gen/parts/md_doc.h)
// follows its heading or list item's first line as paragraphs, or its list
// item's text after " — "; "(deprecated)" marks a deprecated one.
#include <map>

#include "gen/outputs.h"
#include "gen/parts/batch_operation.h"
#include "gen/parts/error_codes.h"
#include "gen/parts/md_doc.h"
#include "gen/parts/names.h"
#include "gen/parts/type_map.h"
#include "view/generator.h"

namespace apikit {

namespace {

// The headings in document order, each with its anchor as Markdown
// renderers make it: lower-case, a blank becomes "-", other punctuation is
// dropped, and a repeated anchor gets "-1", "-2", ... appended.
struct Anchors {
  std::map<std::string, int> seen;  // anchor -> how often its text repeated
  std::map<std::string, std::string> ofType;
  std::string nostrMethods;

  std::string add(std::string_view heading) {
    std::string base;
    for (char c : heading) {
      const auto u = static_cast<unsigned char>(c);
      if (c >= 'A' && c <= 'Z') {
        base += static_cast<char>(c - 'A' + 'a');
      } else if (c == ' ') {
        base += '-';
      } else if ((c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' || c == '_' ||
                 u >= 0x80) {
        base += c;
      }
    }
    std::string anchor = base;
    while (seen.count(anchor)) anchor = base + "-" + std::to_string(++seen[base]);
    seen[anchor] = 0;
    return anchor;
  }
};

constexpr std::string_view kOneofHeading = "Oneof groups";
constexpr std::string_view kErrorsHeading = "ERRORS";

// The anchors of the headings the document links to: it has the headings
// below, in this order.
Anchors documentAnchors(const Generator& g) {
  Anchors a;
  a.add("NOSTR API DEFINITION");
  a.nostrMethods = a.add("NOSTR Methods");
  for (std::string_view h : std::initializer_list<std::string_view>{
           "These are the nostr methods the client implements to communicate with the API via "
           "nostr",
           "HTTP API DEFINITION", "Supported HTTP Auths",
           "These are the supported http auth types, to give different type of access to the API "
           "users",
           "HTTP Methods",
           "These are the http methods the client implements to communicate with the API",
           kErrorsHeading, "INPUTS AND OUTPUTS", "Messages",
           "The content of requests and response from the methods"}) {
    a.add(h);
  }
  for (const auto& msg : g.messages) a.ofType[msg->name] = a.add(msg->name);
  if (!g.oneOfs.empty()) {
    a.add(kOneofHeading);
    a.add("Each holds one of its members, named by its type");
    for (const auto& o : g.oneOfs) a.ofType[o->kind] = a.add(o->kind);
  }
  a.add("Enums");
  a.add("The enumerators used in the messages");
  for (const auto& e : g.enums) a.ofType[e->name] = a.add(e->name);
  return a;
}

std::string linkTo(const Anchors& anchors, const std::string& type) {
  auto it = anchors.ofType.find(type);
  return "[" + type + "](#" + (it == anchors.ofType.end() ? type : it->second) + ")";
}

// A field's or oneof member's type: its TypeScript type, linked for a
// message, an enum or a oneof group; a 64-bit integer under int64=string
// its kind (a wrapper's the one it wraps) as a decimal text.
std::string typeText(const Anchors& anchors, const Field& field, bool int64String) {
  if (isInt64Text(field, int64String)) {
    const std::string_view wrapped = wrappedKind(field.kind);
    return std::string(wrapped.empty() ? std::string_view(field.kind) : wrapped) +
           " (decimal text)";
  }
  switch (fieldFamily(field)) {
    case KindFamily::none:
      return linkTo(anchors, field.kind);
    case KindFamily::int32:
      return "int32";
    case KindFamily::uint32:
      return "uint32";
    case KindFamily::uint64:
      return "uint64";
    case KindFamily::bytes:
      return "bytes (base64)";
    case KindFamily::timestamp:
      return "timestamp (RFC 3339)";
    case KindFamily::duration:
      return "duration (seconds, suffix s)";
    case KindFamily::fieldMask:
      return "field mask (comma-separated paths)";
    case KindFamily::jsonObject:
      return "object (JSON)";
    case KindFamily::jsonValue:
      return "any JSON value";
    case KindFamily::jsonList:
      return "array (JSON)";
    default:
      return fieldJsType(field, int64String);
  }
}

// A map's key type: string, or the Go type of an integer key kind.
std::string_view keyText(const Field& field) {
  return field.mapKey.empty() ? "string" : mapGoType(field.mapKey);
}

// What follows a list item's own text: the deprecated mark, then the
// comment.
std::string rowDoc(const Doc& doc) {
  std::string out = doc.deprecated ? " (deprecated)" : "";
  const std::string text = markdownLine(doc.text);
  if (!text.empty()) out += " \xe2\x80\x94 " + text;  // an em dash
  return out;
}

// The comment's paragraphs after an empty line, each line after indent.
void writeParagraphs(OutputFile& f, const std::vector<std::string>& lines,
                     std::string_view indent) {
  if (lines.empty()) return;
  f.P();
  for (const auto& line : lines) {
    if (line.empty()) {
      f.P();
    } else {
      f.P(indent, line);
    }
  }
}

// A message's, oneof group's or enum's comment under its heading, led by
// the deprecated mark, with an empty line before the list that follows.
void writeHeadingDoc(OutputFile& f, const Doc& doc, bool listFollows) {
  std::vector<std::string> lines = markdownParagraphs(doc.text);
  if (doc.deprecated) {
    if (lines.empty()) {
      lines.push_back("(deprecated)");
    } else {
      lines[0] = "(deprecated) " + lines[0];
    }
  }
  writeParagraphs(f, lines, "");
  if (!lines.empty() && listFollows) f.P();
}

// A batch's request and answer: the entries it takes, one per method it
// can run, and the answers in order.
void writeBatchBody(OutputFile& f, const Anchors& anchors, const Method& m,
                    const std::vector<std::shared_ptr<Method>>& methods) {
  f.P("  - input: `{ requests: [...] }`, a list of up to 10 entries `{ rpcName, req?, query?, "
      "params? }`, each a call of one of these methods:");
  const std::vector<const Method*> subs = batchSubMethods(m, methods);
  for (const Method* sub : subs) {
    std::string entry = "{ rpcName: '" + sub->name + "'";
    if (!sub->in.hasZeroFields) entry += ", req";
    if (!sub->opts->query.empty()) entry += ", query";
    if (!sub->opts->route.params.empty()) entry += ", params";
    entry += " }";
    const std::string req = sub->in.hasZeroFields ? "" : ", req: " + linkTo(anchors, sub->in.name);
    const std::string out = sub->out.hasZeroFields ? "empty" : linkTo(anchors, sub->out.name);
    f.P("    - __", sub->name, "__: `", entry, "`", req, ", output: ", out);
  }
  if (subs.empty()) {
    f.P("    - none: the auth type has no other method that a batch can run, so every entry is "
        "answered with an ERROR");
  }
  f.P("  - output: `{ responses: [...] }`, one answer per entry, in order: `{ status: 'OK', "
      "...output }` with the output of the entry's method, or `{ status: 'ERROR', reason, code }` "
      "(see ERRORS)");
}

// One method as a list item; the HTTP form also names the method and route.
// A stream is no HTTP call: its HTTP form says where it is served.
void writeMethodEntry(OutputFile& f, const Anchors& anchors, const Method& m,
                      const std::vector<std::shared_ptr<Method>>& methods, bool httpForm) {
  const methodOptions& opts = *m.opts;
  f.P();
  f.P("- ", m.name, m.doc.deprecated ? " (deprecated)" : "");
  const std::vector<std::string> doc = markdownParagraphs(m.doc.text);
  writeParagraphs(f, doc, "  ");
  if (!doc.empty()) f.P();
  f.P("  - auth type: __", opts.authType->name, "__");
  if (httpForm && m.serverStream) {
    if (opts.nostr) {
      f.P("  - a stream: not served over HTTP, call it over Nostr (see [NOSTR Methods](#",
          anchors.nostrMethods, "))");
    } else {
      f.P("  - a stream: not served over HTTP, nor over Nostr, since it is not a nostr method");
    }
    return;
  }
  if (httpForm) {
    f.P("  - http method: __", opts.method, "__");
    f.P("  - http route: __", opts.route.route, "__");
  }
  if (!opts.route.params.empty()) {
    f.P("  - the request url __params__ are the following string items:");
    for (const auto& param : opts.route.params) f.P("    - ", param);
  }
  if (!opts.query.empty()) {
    f.P("  - the request url __query__ can take the following string items:");
    for (const auto& item : opts.query) f.P("    - ", item);
  }
  if (opts.batch) {
    writeBatchBody(f, anchors, m, methods);
    return;
  }
  if (m.in.hasZeroFields) {
    f.P("  - This methods has an __empty__ __request__ body");
  } else {
    f.P("  - input: ", linkTo(anchors, m.in.name));
  }
  if (m.out.hasZeroFields) {
    f.P("  - This methods has an __empty__ __response__ body");
  } else {
    f.P("  - output: ", linkTo(anchors, m.out.name));
  }
  if (m.serverStream) {
    f.P("  - a stream: every event is one answer, `{ status: 'OK', ...output }`, until an answer "
        "`{ status: 'ERROR', reason, code }` ends it");
  }
}

// The ERROR answer's members, then every code with its HTTP status and
// when the server answers it.
void writeErrors(OutputFile& f, const Generator& g) {
  f.P("# ", kErrorsHeading);
  f.P();
  f.P("Every failure is answered with `{ status: 'ERROR', reason, code }`, over HTTP and over "
      "Nostr, for a whole request and for each entry of a batch: __reason__ is a text for "
      "people, __code__ one of the codes below, for programs. An answer that refuses input (the "
      "body, a route parameter or a query item) also has __field__, the refused value's path "
      "from the body's root (`labels`, `lines[2].qty`, `labels['x']`, `(root)` for the body "
      "itself) or the route parameter's or query item's name, and __detail__, what is wrong "
      "with it (`is not an object or is null`). A handler or an auth guard of the server may "
      "answer with any of the codes.");
  f.P();
  if (g.httpStatus) {
    f.P("Over HTTP an error is answered with the HTTP status of its code; a batch that ran is "
        "answered with 200 and the code of each failed entry in its place, a batch refused as a "
        "whole with the status of its code. Over Nostr there is no status: the code tells the "
        "failures apart.");
  } else {
    f.P("Every HTTP answer, an ERROR too, has the HTTP status 200: the code tells the failures "
        "apart.");
  }
  f.P();
  f.P("| code | HTTP status | when |");
  f.P("|---|---|---|");
  for (const ErrorCode& c : errorCodes()) {
    f.P("| __", c.code, "__ | ", g.httpStatus ? std::to_string(c.status) : "200", " | ", c.when,
        " |");
  }
}

void writeFieldLine(OutputFile& f, const Anchors& anchors, const Field& field, bool int64String) {
  const char* optional = field.isOptional ? " *this field is optional" : "";
  if (field.isMap) {
    f.P("  - __", field.name, "__: MAP with key: _", keyText(field), "_ and value: _",
        typeText(anchors, field, int64String), "_", optional, rowDoc(field.doc));
    return;
  }
  const char* separator = field.isArray ? "__: ARRAY of: _" : "__: _";
  const char* orNull = isNullableWrapper(field) ? " or null" : "";
  f.P("  - __", field.name, separator, typeText(anchors, field, int64String), orNull, "_", optional,
      rowDoc(field.doc));
}

}  // namespace

Status generateClientDocFile(const Generator& g, OutputFile& f) {
  f.content.reserve(4096 + 512 * (g.methods.size() + g.messages.size()));

  // The Nostr part: how a request travels, then the Nostr methods.
  f.Block(R"md(
# NOSTR API DEFINITION


A nostr request will take the same parameter and give the same response as an http request, but it will use nostr as transport, to do that it will send encrypted events to the server public key, in the event 6 thing are required:
- __rpcName__: string containing the name of the method
- __params__: a map with the all the url params for the method
- __query__: a map with the the url query for the method
- __body__: the body of the method request
- __requestId__: id of the request to be able to get a response

The nostr server will send back a message response, and inside the body there will also be a __requestId__ to identify the request this response is answering

## NOSTR Methods
### These are the nostr methods the client implements to communicate with the API via nostr)md");
  const Anchors anchors = documentAnchors(g);
  for (const auto& m : g.methods) {
    if (m->opts->nostr) writeMethodEntry(f, anchors, *m, g.methods, false);
  }
  f.P();

  // The HTTP part: the auth types with their context, then every method.
  f.P("# HTTP API DEFINITION");
  f.P();
  f.P("## Supported HTTP Auths");
  f.P("### These are the supported http auth types, to give different type of access to the API "
      "users");
  for (const auto& auth : g.supportedAuthTypes) {
    f.P();
    f.P("- __", auth.name, "__:");
    f.P("  - expected context content");
    for (const auto& item : auth.context)
      f.P("    - __", item->itemName, "__: _", item->itemType, "_");
  }
  f.P();
  f.P("## HTTP Methods");
  f.P("### These are the http methods the client implements to communicate with the API");
  writeParagraphs(f, markdownParagraphs(g.serviceDoc.text), "");
  for (const auto& m : g.methods) writeMethodEntry(f, anchors, *m, g.methods, true);
  f.P();
  writeErrors(f, g);
  f.P();

  // The messages with their fields, the oneof groups with their members,
  // then the enums with their values.
  f.P("# INPUTS AND OUTPUTS");
  f.P();
  f.P("## Messages");
  f.P("### The content of requests and response from the methods");
  for (const auto& msg : g.messages) {
    f.P();
    f.P("### ", msg->name);
    writeHeadingDoc(f, msg->doc, !msg->fields.empty());
    for (const auto& field : msg->fields) writeFieldLine(f, anchors, *field, g.int64String);
  }
  // The oneof groups: an object with the member's name as its type.
  if (!g.oneOfs.empty()) {
    f.P("## ", kOneofHeading);
    f.P("### Each holds one of its members, named by its type");
  }
  for (const auto& o : g.oneOfs) {
    f.P();
    f.P("### ", o->kind);
    writeHeadingDoc(f, o->doc, !o->fields.empty());
    for (const auto& member : o->fields) {
      f.P("  - __type__: _\"", member->name, "\"_, with __", member->name, "__: _",
          typeText(anchors, *member, g.int64String), "_", rowDoc(member->doc));
    }
  }
  f.P("## Enums");
  f.P("### The enumerators used in the messages");
  for (const auto& e : g.enums) {
    f.P();
    f.P("### ", e->name);
    writeHeadingDoc(f, e->doc, !e->values.empty());
    for (const auto& value : e->values) f.P("  - __", value.name, "__", rowDoc(value.doc));
  }
  return std::nullopt;
}

}  // namespace apikit
