// Every name the TypeScript types file and the two Go files declare, walked
// in the order they are written, each scope checked for a name declared
// twice.
#include <map>

#include "base/text.h"
#include "view/generator.h"

namespace apikit {

namespace {

// One scope: a module, a package, a struct or an object type. Each name
// keeps the element that declared it first.
struct Scope {
  // Maps a declared name to the description of its first declarer, which is used only in the error
  // text.
  std::map<std::string, std::string> seen;

  // emplace leaves an existing entry alone, so the error can name both sides. Auth type User and
  // message UserContext give "ts/types.ts would declare UserContext twice: for auth type User and
  // for message UserContext".
  Status add(const char* file, const std::string& name, const std::string& element) {
    auto [it, added] = seen.emplace(name, element);
    if (added) return std::nullopt;
    return Error{std::string(file) + " would declare " + name + " twice: for " + it->second +
                 " and for " + element};
  }
};

const char* const kTs = "ts/types.ts";
const char* const kGoTypes = "go/types.go";
const char* const kGoClient = "go/http_client.go";

// Describes a name that is fixed in the output and does not come from the schema.
std::string own(const std::string& name) { return "the file's own " + name; }
std::string ofAuth(const supportedAuth& a) { return "auth type " + a.name; }
std::string ofMethod(const Method& m) { return "method " + m.name; }
std::string ofEnum(const Enum& e) { return "enum " + e.name; }
std::string ofMessage(const SortableMessage& m) { return "message " + m.name; }

// The message and oneof names of a group, from its kind S_O.
std::string ofGroup(const OneOf& o) {
  // The group must have at least one field, and its kind must end in "_" and the oneof name. The
  // cut is made by length from the end, so underscores in the message name do no harm:
  // "My_Shape_body" with oneof "body" keeps 13 - 4 - 1 = 8 characters, "My_Shape".
  const std::string& oneof = o.fields.front()->oneOfName;
  return "oneof " + oneof + " of message " + o.kind.substr(0, o.kind.size() - oneof.size() - 1);
}

// A field of a message: a oneof group stands for itself.
std::string ofField(const Field& f, const SortableMessage& m) {
  return (f.oneOfName.empty() ? "field " : "oneof ") + f.name + " of message " + m.name;
}

std::string ofMember(const Field& f, const OneOf& o) {
  return "member " + f.name + " of " + ofGroup(o);
}

// Names of the module go into top, while the members of each type get a Scope of their own, so a
// member may share its name with a type. The walk stops at the first clash, so the order of the
// steps decides which one is reported.
Status tsNames(const Generator& g) {
  Scope top;
  for (const char* name : {"ResultError", "RequestInfo", "RequestStats", "RequestMetric"}) {
    if (auto err = top.add(kTs, name, own(name))) return err;
  }
  for (const auto& a : g.supportedAuthTypes) {
    if (auto err = top.add(kTs, a.name + "Context", ofAuth(a))) return err;
    Scope members;
    for (const auto& item : a.context) {
      if (auto err = members.add(kTs, item->itemName,
                                 "context item " + item->itemName + " of " + ofAuth(a))) {
        return err;
      }
    }
    if (auto err = top.add(kTs, a.name + "MethodInputs", ofAuth(a))) return err;
    if (auto err = top.add(kTs, a.name + "MethodOutputs", ofAuth(a))) return err;
  }
  if (auto err = top.add(kTs, "AuthContext", own("AuthContext"))) return err;
  for (const auto& m : g.methods) {
    // The type is declared only for a method with query items, so a message named Get_Query
    // clashes with method Get only if Get has some. Route parameters below follow the same rule.
    if (!m->opts->query.empty()) {
      if (auto err = top.add(kTs, m->name + "_Query", ofMethod(*m))) return err;
      Scope members;
      for (const auto& q : m->opts->query) {
        if (auto err = members.add(kTs, q, "query item " + q + " of " + ofMethod(*m))) return err;
      }
    }
    if (!m->opts->route.params.empty()) {
      if (auto err = top.add(kTs, m->name + "_RouteParams", ofMethod(*m))) return err;
      Scope members;
      for (const auto& p : m->opts->route.params) {
        if (auto err = members.add(kTs, p, "route parameter " + p + " of " + ofMethod(*m))) {
          return err;
        }
      }
    }
    // Added for batch methods too, unlike the handler names further down.
    if (auto err = top.add(kTs, m->name + "_Input", ofMethod(*m))) return err;
    if (auto err = top.add(kTs, m->name + "_Output", ofMethod(*m))) return err;
  }
  if (auto err = top.add(kTs, "ServerMethods", own("ServerMethods"))) return err;
  // Handler names have their own scope, so a method may be called like a message or an enum. Batch
  // methods get no handler and are left out.
  Scope handlers;
  for (const auto& m : g.methods) {
    if (m->opts->batch) continue;
    if (auto err = handlers.add(kTs, m->name, ofMethod(*m))) return err;
  }
  for (const auto& e : g.enums) {
    if (auto err = top.add(kTs, e->name, ofEnum(*e))) return err;
    // Here the values belong to their enum, so two enums may share a value name; goNames puts them
    // into the package scope instead.
    Scope members;
    for (const auto& v : e->values) {
      if (auto err = members.add(kTs, v.name, "value " + v.name + " of " + ofEnum(*e))) return err;
    }
    if (auto err = top.add(kTs, "enumCheck" + e->name, ofEnum(*e))) return err;
  }
  if (auto err = top.add(kTs, "OptionsBaseMessage", own("OptionsBaseMessage"))) return err;
  for (const auto& m : g.messages) {
    if (auto err = top.add(kTs, m->name, ofMessage(*m))) return err;
    Scope members;
    // Remembers whether some field is optional, since the OptionalField name is declared only
    // then. The three suffixes after it apply to each message: messages A and AOptions clash on
    // AOptions even when neither has fields.
    bool optional = false;
    for (const auto& f : m->fields) {
      if (auto err = members.add(kTs, f->name, ofField(*f, *m))) return err;
      optional = optional || f->isOptional;
    }
    if (optional) {
      if (auto err = top.add(kTs, m->name + "OptionalField", ofMessage(*m))) return err;
    }
    for (const char* suffix : {"OptionalFields", "Options", "Validate"}) {
      if (auto err = top.add(kTs, m->name + suffix, ofMessage(*m))) return err;
    }
  }
  for (const auto& o : g.oneOfs) {
    if (auto err = top.add(kTs, o->kind + "_type", ofGroup(*o))) return err;
    Scope members;
    for (const auto& f : o->fields) {
      // The text checked is what upperCase returns, so two members clash when it gives the same
      // result for both, even if their own names differ.
      if (auto err = members.add(kTs, upperCase(f->name), ofMember(*f, *o))) return err;
    }
    if (auto err = top.add(kTs, "enumCheck" + o->kind + "_type", ofGroup(*o))) return err;
    if (auto err = top.add(kTs, o->kind, ofGroup(*o))) return err;
    // Each alternative: the tag, then the member.
    for (const auto& f : o->fields) {
      // A new scope for each alternative: a member is checked against the tag, not against the
      // other members. A member named type is therefore refused.
      Scope alternative;
      if (auto err = alternative.add(kTs, "type", "the tag of " + ofGroup(*o))) return err;
      if (auto err = alternative.add(kTs, f->name, ofMember(*f, *o))) return err;
    }
    for (const std::string& name : {o->kind + "Options", o->kind + "Validate"}) {
      if (auto err = top.add(kTs, name, ofGroup(*o))) return err;
    }
  }
  return std::nullopt;
}

// go/types.go and go/http_client.go share the package's scope; the imports
// of go/http_client.go may not be declared in it either.
Status goNames(const Generator& g) {
  // One scope for both files, because Go declarations are visible across the whole package. The
  // file named in an error is the one holding the second declaration.
  Scope top;
  if (auto err = top.add(kGoTypes, "ResultError", own("ResultError"))) return err;
  for (const auto& a : g.supportedAuthTypes) {
    if (auto err = top.add(kGoTypes, a.name + "Context", ofAuth(a))) return err;
    Scope fields;
    for (const auto& item : a.context) {
      // Struct fields are compared by their titleCase form, the name the Go struct carries, so
      // item names that differ in the schema can still clash here.
      if (auto err = fields.add(kGoTypes, titleCase(item->itemName),
                                "context item " + item->itemName + " of " + ofAuth(a))) {
        return err;
      }
    }
  }
  // Only the query and route types enter the package scope; the method names are checked later, in
  // a scope of their own.
  for (const auto& m : g.methods) {
    if (!m->opts->query.empty()) {
      if (auto err = top.add(kGoTypes, m->name + "_Query", ofMethod(*m))) return err;
      Scope fields;
      for (const auto& q : m->opts->query) {
        if (auto err =
                fields.add(kGoTypes, titleCase(q), "query item " + q + " of " + ofMethod(*m))) {
          return err;
        }
      }
    }
    if (!m->opts->route.params.empty()) {
      if (auto err = top.add(kGoTypes, m->name + "_RouteParams", ofMethod(*m))) return err;
      Scope fields;
      for (const auto& p : m->opts->route.params) {
        if (auto err = fields.add(kGoTypes, titleCase(p),
                                  "route parameter " + p + " of " + ofMethod(*m))) {
          return err;
        }
      }
    }
  }
  for (const auto& e : g.enums) {
    if (auto err = top.add(kGoTypes, e->name, ofEnum(*e))) return err;
    for (const auto& v : e->values) {
      // Go constants belong to the package and not to their type, so each value is checked against
      // the types and against the values of other enums.
      if (auto err = top.add(kGoTypes, g.goConstName(e->name, upperCase(v.name)),
                             "value " + v.name + " of " + ofEnum(*e))) {
        return err;
      }
    }
  }
  for (const auto& m : g.messages) {
    if (auto err = top.add(kGoTypes, m->name, ofMessage(*m))) return err;
    Scope fields;
    for (const auto& f : m->fields) {
      if (auto err = fields.add(kGoTypes, titleCase(f->name), ofField(*f, *m))) return err;
    }
  }
  for (const auto& o : g.oneOfs) {
    // The tag type and its constants join the package scope as an enum's would, so an enum named
    // like the tag type is refused.
    const std::string tagType = o->kind + "_type";
    if (auto err = top.add(kGoTypes, tagType, ofGroup(*o))) return err;
    for (const auto& f : o->fields) {
      if (auto err =
              top.add(kGoTypes, g.goConstName(tagType, upperCase(f->name)), ofMember(*f, *o))) {
        return err;
      }
    }
    if (auto err = top.add(kGoTypes, o->kind, ofGroup(*o))) return err;
    Scope fields;
    // The tag goes in first, so a member whose titleCase form is Type is reported against it.
    if (auto err = fields.add(kGoTypes, "Type", "the tag of " + ofGroup(*o))) return err;
    for (const auto& f : o->fields) {
      if (auto err = fields.add(kGoTypes, titleCase(f->name), ofMember(*f, *o))) return err;
    }
  }
  // Go rejects a file whose import name is also declared in its package, even if the declaration
  // sits in another file. Coming after the schema names, an import is reported as the second side:
  // a message named url clashes with "the file's own import url".
  for (const char* name : {"url", "bytes", "json", "fmt", "io", "http", "strings"}) {
    if (auto err = top.add(kGoClient, name, own(std::string("import ") + name))) return err;
  }
  for (const char* name :
       {"defaultMaxReplyBytes", "doRequest", "pathSegment", "checkFields", "ClientParams"}) {
    if (auto err = top.add(kGoClient, name, own(name))) return err;
  }
  // The fixed fields and one Retrieve...Auth field for each auth type share this scope; auth type
  // User adds RetrieveUserAuth.
  Scope params;
  for (const char* name : {"BaseURL", "HTTPClient", "MaxReplyBytes"}) {
    if (auto err = params.add(kGoClient, name, own(name))) return err;
  }
  for (const auto& a : g.supportedAuthTypes) {
    if (auto err = params.add(kGoClient, "Retrieve" + a.name + "Auth", ofAuth(a))) return err;
  }
  if (auto err = top.add(kGoClient, "Client", own("Client"))) return err;
  // Method names are checked only against each other, so a method may be called like a message, or
  // even NewClient, without an error.
  Scope functions;
  for (const auto& m : g.methods) {
    if (m->opts->batch) continue;
    if (auto err = functions.add(kGoClient, m->name, ofMethod(*m))) return err;
  }
  if (auto err = top.add(kGoClient, "NewClient", own("NewClient"))) return err;
  return std::nullopt;
}

}  // namespace

// TypeScript goes first, so a name that clashes in both outputs is reported for ts/types.ts, and
// the Go names are not walked until the TypeScript ones pass.
Status checkDeclaredNames(const Generator& g) {
  if (auto err = tsNames(g)) return err;
  return goNames(g);
}

}  // namespace apikit
