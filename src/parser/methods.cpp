// The service file: file options, methods and their options.
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <iterator>
#include <string_view>

#include "base/quote.h"
#include "base/text.h"
#include "parser/errors.h"
#include "parser/parser.h"
#include "parser/steps.h"
#include "parser/values.h"
#include "schema/ops.h"

namespace apikit {

namespace gp = google::protobuf;

namespace {

// Prints the list on one line with single spaces between entries and between context pairs: one
// auth with id 1, name jwt and a context user of type User gives [{id:"1" name:"jwt"
// context:[user=User]}], and an empty list gives [].
std::string printAuths(const supportedAuths& auths) {
  std::string s = "[";
  for (size_t i = 0; i < auths.size(); ++i) {
    const auto& a = auths[i];
    if (i) s += " ";
    s += "{id:\"" + a.id + "\" name:\"" + a.name + "\" context:[";
    for (size_t j = 0; j < a.context.size(); ++j) {
      if (j) s += " ";
      s += a.context[j]->itemName + "=" + a.context[j]->itemType;
    }
    s += "]}";
  }
  return s + "]";
}

Status parseSupportedAuthItem(const gp::Message& item, const OptionPlace& where,
                              supportedAuth& out) {
  std::map<std::string, std::string> context;
  for (const auto* f : setFields(item, nullptr)) {
    if (f->name() == "id") {
      if (auto err = readText(item, f, where, out.id)) return err;
    } else if (f->name() == "name") {
      if (auto err = readText(item, f, where, out.name)) return err;
    } else if (f->name() == "context") {
      if (!f->is_map()) return where.mustBe("context", "a map");
      const gp::Reflection* r = item.GetReflection();
      const auto* keyField = f->message_type()->map_key();
      const auto* valueField = f->message_type()->map_value();
      if (valueField->cpp_type() == gp::FieldDescriptor::CPPTYPE_MESSAGE) {
        return where.mustBe("context", "a map of texts");
      }
      for (int i = 0; i < r->FieldSize(item, f); ++i) {
        const gp::Message& entry = r->GetRepeatedMessage(item, f, i);
        std::string key, value;
        if (auto err = readText(entry, keyField, where, key)) return err;
        if (auto err = readText(entry, valueField, where, value)) return err;
        context[key] = value;
      }
    }
  }
  for (const auto& [k, v] : context) {
    out.context.push_back(std::make_shared<authContext>(authContext{k, v}));
  }
  return std::nullopt;
}

Status parseSupportedAuthsField(const gp::Message& m, const OptionPlace& where,
                                supportedAuths& out) {
  for (const auto* f : setFields(m, nullptr)) {
    if (f->name() != "supported_auths") continue;
    if (!f->is_repeated() || f->is_map() || f->cpp_type() != gp::FieldDescriptor::CPPTYPE_MESSAGE) {
      return where.mustBe("supported_auths", "a list of messages");
    }
    const gp::Reflection* r = m.GetReflection();
    for (int i = 0; i < r->FieldSize(m, f); ++i) {
      supportedAuth item;
      if (auto err = parseSupportedAuthItem(r->GetRepeatedMessage(m, f, i), where, item)) {
        return err;
      }
      out.push_back(std::move(item));
    }
    break;
  }
  return std::nullopt;
}

Status parseSupportedHttpMethodsField(const gp::Message& m, const OptionPlace& where,
                                      stringArray& out) {
  for (const auto* f : setFields(m, nullptr)) {
    if (f->name() != "supported_http_methods") continue;
    return readTextList(m, f, where, out);
  }
  return std::nullopt;
}

Status parseQueryItems(const gp::Message& m, const OptionPlace& where,
                       std::vector<std::string>& out) {
  for (const auto* f : setFields(m, nullptr)) {
    if (f->name() != "items") continue;
    return readTextList(m, f, where, out);
  }
  return std::nullopt;
}

// Option texts are written into TypeScript and Go source as they stand, so
// only texts that cannot leave a string literal or a type position pass.

// Bytes that end or escape a quoted string in the generated code.
bool breaksStringLiteral(unsigned char c) {
  // The parameter is unsigned so that bytes of 0x80 and above, as in UTF-8 letters, compare as
  // large values and pass; as signed chars they would fall below 0x20 and be refused.
  return c == '\'' || c == '"' || c == '`' || c == '\\' || c < 0x20 || c == 0x7f;
}

Status checkRouteText(const std::string& route, const std::string& method) {
  for (unsigned char c : route) {
    if (breaksStringLiteral(c)) {
      return errors::routeBreaksString(method);
    }
  }
  return std::nullopt;
}

Status checkHttpMethodText(const std::string& httpMethod, const std::string& method) {
  // Starting from the emptiness test makes an empty method fail too; get passes, while GET and
  // m-get do not.
  bool letters = !httpMethod.empty();
  for (char c : httpMethod) letters = letters && c >= 'a' && c <= 'z';
  if (letters) return std::nullopt;
  return errors::httpMethodNotLowerCase(httpMethod, method);
}

// The HTTP methods that both the Express server and axios have a call for.
constexpr std::string_view kServedHttpMethods[] = {"get",    "post", "put",    "patch",
                                                   "delete", "head", "options"};

// Runs after the methods, so that a method's own text check comes first.
Status checkListedHttpMethods(const fileOptions& opts, const std::string& file) {
  for (const auto& listed : opts.supportedHttpMethods) {
    if (std::find(std::begin(kServedHttpMethods), std::end(kServedHttpMethods), listed) ==
        std::end(kServedHttpMethods)) {
      return errors::httpMethodNotServed(listed, file);
    }
  }
  return std::nullopt;
}

// Auth types in option order; each one's context is sorted by name already.
// A type that is no keyword must be a message's or enum's short name: one
// that is no identifier is refused here, the others once every file is read.
Status checkAuthContexts(Parser& p, const supportedAuths& auths) {
  for (const auto& auth : auths) {
    for (const auto& item : auth.context) {
      if (!isAsciiIdentifier(item->itemName)) {
        return errors::contextNameNotIdentifier(item->itemName, auth.name);
      }
      if (isContextKeyword(item->itemType)) continue;
      if (!isAsciiIdentifier(item->itemType)) {
        return errors::contextTypeUnsupported(item->itemType, item->itemName, auth.name);
      }
      p.contextTypes.push_back({item->itemType, item->itemName, auth.name});
    }
  }
  return std::nullopt;
}

// Route parameters, then query items: each becomes a field name.
Status checkParamNames(const methodOptions& opts, const std::string& method) {
  for (const auto& p : opts.route.params) {
    if (!isAsciiIdentifier(p)) {
      return errors::routeParamNotName(p, method);
    }
  }
  for (const auto& q : opts.query) {
    if (!isAsciiIdentifier(q)) {
      return errors::queryItemNotName(q, method);
    }
  }
  // Express never sets a member of that name, and copying one would set
  // the copy's prototype.
  for (const auto& p : opts.route.params) {
    if (p == "__proto__") return errors::routeParamProto(method);
  }
  for (const auto& q : opts.query) {
    if (q == "__proto__") return errors::queryItemProto(method);
  }
  return std::nullopt;
}

// A GET request carries no body: the server takes an absent one as the empty
// input, so a get method whose input fields are all optional works over HTTP;
// required fields arrive over Nostr only. Refused when an HTTP call can never
// pass validation and no Nostr call can either; a warning when only Nostr
// calls work, or when no transport serves a stream.
Status checkTransport(const gp::MethodDescriptor& m, const methodOptions& opts,
                      std::vector<std::string>& warnings) {
  const gp::Descriptor* in = m.input_type();
  if (opts.method == "get" && in->field_count() > 0) {
    bool required = false;
    for (int i = 0; i < in->field_count(); ++i) {
      required = required || !in->field(i)->has_optional_keyword();
    }
    if (required && opts.nostr) {
      warnings.push_back("method " + m.name() + " uses get with the input " + in->full_name() +
                         ", which has fields: GET requests carry no body, so its HTTP calls "
                         "fail validation (over Nostr they work); give it an empty input or "
                         "another http method");
    } else if (required) {
      return errors::getWithRequiredFields(m.name(), in->full_name());
    }
  }
  if (m.server_streaming() && !opts.nostr) {
    warnings.push_back("method " + m.name() +
                       " streams its output but is not nostr: no transport serves it; give it "
                       "option (nostr) = true");
  }
  return std::nullopt;
}

// The answer of a plain method spreads the output beside its own status, so
// an output member of that name would overwrite it. Members are the fields
// outside any oneof and the oneof groups.
Status refuseStatusField(const gp::MethodDescriptor& method, const methodOptions& opts) {
  if (opts.batch) return std::nullopt;
  const gp::Descriptor* out = method.output_type();
  for (int i = 0; i < out->field_count(); ++i) {
    const gp::FieldDescriptor* field = out->field(i);
    // A oneof member is judged by its group's name: a field status inside oneof result passes, but
    // a oneof called status is refused whatever its fields are called.
    const std::string group = getOneOfName(*field);
    if ((group.empty() ? field->name() : group) == "status") {
      return errors::statusField(out->name(), method.name());
    }
  }
  return std::nullopt;
}

// Serializes the file's options, rereads them against the file's descriptor pool and takes the
// first set field named file_options, whose message holds both lists.
Status parseFileOptions(const Parser& p, const FileView& file, fileOptions& out) {
  OptionPlace where{file.desc->name(), ""};
  OptionsMessage opts;
  std::string bytes = file.proto->has_options() ? file.proto->options().SerializeAsString() : "";
  if (auto err = rereadOptions(*file.desc->pool(), "google.protobuf.FileOptions", bytes, opts)) {
    return err;
  }
  bool found = false;
  if (opts.message) {
    for (const auto* f : setFields(*opts.message, &p.extTypes)) {
      if (f->name() != "file_options") continue;
      const gp::Message* value = nullptr;
      if (auto err = readMessage(*opts.message, f, where, value)) return err;
      if (auto err = parseSupportedAuthsField(*value, where, out.supportedAuthTypes)) return err;
      if (auto err = parseSupportedHttpMethodsField(*value, where, out.supportedHttpMethods)) {
        return err;
      }
      found = true;
      break;
    }
  }
  // One missing list is treated like no options at all: auth types without http methods still end
  // in this error, since getMethodOptions needs both lists to check a method against.
  if (!found || out.supportedAuthTypes.empty() || out.supportedHttpMethods.empty()) {
    return errors::noFileOptions(lastPackagePart(file.desc->package()));
  }
  return std::nullopt;
}

// Checks the raw options against the file's lists first, then the route and method texts, and only
// then builds out. Errors before that point leave out untouched; a bad parameter name is found
// last, with out already filled.
Status getMethodOptions(Parser& p, const gp::MethodDescriptor& method, const fileOptions& opts,
                        std::shared_ptr<methodOptions>& out) {
  methodOpts raw;
  if (auto err = p.parseMethodOption(method, raw)) return err;
  if (!containsName(opts.supportedAuthTypes, raw.authType)) {
    return errors::authNotAllowed(raw.authType, method.name());
  }
  if (!contains(opts.supportedHttpMethods, raw.httpMethod)) {
    return errors::httpMethodNotSupported(raw.httpMethod, method.name());
  }
  if (raw.httpRoute.empty() || raw.httpRoute[0] != '/') {
    return errors::routeWithoutSlash(raw.httpRoute, method.name());
  }
  if (auto err = checkRouteText(raw.httpRoute, method.name())) return err;
  if (auto err = checkHttpMethodText(raw.httpMethod, method.name())) return err;
  out = std::make_shared<methodOptions>();
  // Dereferencing the result relies on the containsName check above. The method gets its own
  // supportedAuth, while the context entries inside stay shared with the file options through
  // their shared pointers.
  out->authType = std::make_shared<supportedAuth>(*getItem(opts.supportedAuthTypes, raw.authType));
  out->method = raw.httpMethod;
  out->route = decodedRoute{raw.httpRoute, parseRouteParams(raw.httpRoute)};
  out->query = raw.query;
  out->nostr = raw.nostr;
  out->batch = raw.batch;
  return checkParamNames(*out, method.name());
}

}  // namespace

Status parseFileMethods(Parser& p, const FileView& file) {
  fileOptions opts;
  if (auto err = parseFileOptions(p, file, opts)) return err;
  if (auto err = checkAuthContexts(p, opts.supportedAuthTypes)) return err;
  p.supportedAuthTypes = opts.supportedAuthTypes;
  p.lastServiceFile = file.desc->name();
  const gp::ServiceDescriptor* service = file.desc->service(0);
  p.serviceName = service->name();
  p.serviceDoc = readDoc(*service);
  // The parse log's auth line, blank before the line feed included.
  p.junk += "-> " + printAuths(p.supportedAuthTypes) + " \n";
  for (int i = 0; i < service->method_count(); ++i) {
    const gp::MethodDescriptor* m = service->method(i);
    if (m->client_streaming()) return errors::clientStreaming(m->name());
    auto method = std::make_shared<Method>();
    if (auto err = getMethodOptions(p, *m, opts, method->opts)) return err;
    if (auto err = checkTransport(*m, *method->opts, p.warnings)) return err;
    if (auto err = refuseStatusField(*m, *method->opts)) return err;
    if (m->input_type()->field_count() > 0) {
      p.methodTypes.push_back({m->input_type()->full_name(), "", m->name(), false});
    }
    if (m->output_type()->field_count() > 0) {
      p.methodTypes.push_back({m->output_type()->full_name(), "", m->name(), true});
    }
    method->in =
        MethodMessage{generatedName(*m->input_type()), m->input_type()->field_count() == 0};
    method->name = m->name();
    method->out =
        MethodMessage{generatedName(*m->output_type()), m->output_type()->field_count() == 0};
    method->serverStream = m->server_streaming();
    method->doc = readDoc(*m);
    p.methods.push_back(std::move(method));
  }
  return checkListedHttpMethods(opts, file.desc->name());
}

// Starts from default values, so an option the method does not set keeps its default, and a method
// without an options message succeeds with the defaults alone. Judging the values is left to
// getMethodOptions.
Status Parser::parseMethodOption(const gp::MethodDescriptor& method, methodOpts& out) {
  out = methodOpts{};
  const gp::FileDescriptor* file = method.service()->file();
  OptionPlace where{file->name(), method.name()};
  gp::MethodDescriptorProto proto;
  method.CopyTo(&proto);
  std::string bytes;
  // The descriptor's options keep the custom options as unknown fields.
  if (proto.has_options()) bytes = proto.options().SerializeAsString();
  OptionsMessage opts;
  if (auto err = rereadOptions(*file->pool(), "google.protobuf.MethodOptions", bytes, opts)) {
    return err;
  }
  if (!opts.message) return std::nullopt;
  const gp::Message& m = *opts.message;
  // Options are recognised by their short field name alone; fields with other names have no
  // effect.
  for (const auto* f : setFields(m, &extTypes)) {
    const std::string& name = f->name();
    Status err;
    if (name == "auth_type") {
      err = readText(m, f, where, out.authType);
    } else if (name == "http_method") {
      err = readText(m, f, where, out.httpMethod);
    } else if (name == "http_route") {
      err = readText(m, f, where, out.httpRoute);
    } else if (name == "query") {
      const gp::Message* value = nullptr;
      // value points into opts.message and is not a copy, so it must be used before opts goes out
      // of scope.
      err = readMessage(m, f, where, value);
      if (!err) {
        // readTextList appends, so the list is emptied first to hold just this option's items.
        out.query.clear();
        err = parseQueryItems(*value, where, out.query);
      }
    } else if (name == "nostr") {
      err = readBool(m, f, where, out.nostr);
    } else if (name == "batch") {
      err = readBool(m, f, where, out.batch);
    }
    if (err) {
      // Options read before the bad one are dropped, so a caller that gets an error finds only
      // defaults in out.
      out = methodOpts{};
      return err;
    }
  }
  return std::nullopt;
}

// Collects the segments that begin with a colon, in the order routeSegments gives them, with the
// colon cut off: segment :id gives id. Repeated names are kept, and a lone colon gives an empty
// name, which is left to checkParamNames.
std::vector<std::string> parseRouteParams(const std::string& route) {
  std::vector<std::string> params;
  for (std::string_view piece : routeSegments(route)) {
    if (!piece.empty() && piece[0] == ':') params.emplace_back(piece.substr(1));
  }
  return params;
}

}  // namespace apikit
