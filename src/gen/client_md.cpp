// client.md: the API described for people who write clients. The texts'
// spelling and grammar ("This methods has", "the the url query", "6 thing
// are required") are part of the output.
//
// Names below: m a method, opts its options, httpForm whether the entry is
// the HTTP one; kind a field's TypeScript type, link it as a Markdown link
// for messages and enums.
#include "gen/outputs.h"
#include "gen/parts/type_map.h"
#include "view/generator.h"

namespace apikit {

namespace {

// One method as a list item; the HTTP form also names the method and route.
void writeMethodEntry(OutputFile& f, const Method& m, bool httpForm) {
  const methodOptions& opts = *m.opts;
  f.P();
  f.P("- ", m.name);
  f.P("  - auth type: __", opts.authType->name, "__");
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
  if (m.in.hasZeroFields) {
    f.P("  - This methods has an __empty__ __request__ body");
  } else {
    f.P("  - input: [", m.in.name, "](#", m.in.name, ")");
  }
  if (m.out.hasZeroFields) {
    f.P("  - This methods has an __empty__ __response__ body");
  } else {
    f.P("  - output: [", m.out.name, "](#", m.out.name, ")");
  }
}

void writeFieldLine(OutputFile& f, const Field& field) {
  const std::string kind = mapJsType(field.kind);
  const std::string link = field.isMessage || field.isEnum ? "[" + kind + "](#" + kind + ")" : kind;
  const char* optional = field.isOptional ? " *this field is optional" : "";
  const char* separator = field.isMap     ? "__: MAP with key: _string_ and value: _"
                          : field.isArray ? "__: ARRAY of: _"
                                          : "__: _";
  f.P("  - __", field.name, separator, link, "_", optional);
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
  for (const auto& m : g.methods) {
    if (m->opts->nostr) writeMethodEntry(f, *m, false);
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
  for (const auto& m : g.methods) writeMethodEntry(f, *m, true);
  f.P();

  // The messages with their fields, then the enums with their values.
  f.P("# INPUTS AND OUTPUTS");
  f.P();
  f.P("## Messages");
  f.P("### The content of requests and response from the methods");
  for (const auto& msg : g.messages) {
    f.P();
    f.P("### ", msg->name);
    for (const auto& field : msg->fields) writeFieldLine(f, *field);
  }
  f.P("## Enums");
  f.P("### The enumerators used in the messages");
  for (const auto& e : g.enums) {
    f.P();
    f.P("### ", e->name);
    for (const auto& value : e->values) f.P("  - __", value.name, "__");
  }
  return std::nullopt;
}

}  // namespace apikit
