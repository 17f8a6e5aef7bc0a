// The refusals of the front end as one table: a row per text, in the order
// of the README's "When protoc says..." tables. A row's format names its
// slots; the README writes each slot as the row's capital for it, so the
// README's line of a row is the format with the capitals filled in. The
// texts reach users and their tools byte for byte: the spelling ("dont",
// "defintion", the doubled blank, "float64" for float) is part of the output.
// errors.h gives each row a typed function; a new refusal is a new row.
#pragma once

#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <string_view>

#include "base/error.h"

namespace apikit::errors {

enum class Id {
  // The service file and its options.
  noFileOptions,
  fileOptionMustBe,
  methodOptionMustBe,
  tooManyServices,
  dontMixMethodsAndStructs,
  clientStreaming,
  authNotAllowed,
  httpMethodNotSupported,
  httpMethodNotLowerCase,
  httpMethodNotServed,
  routeWithoutSlash,
  routeBreaksString,
  routeParamNotName,
  queryItemNotName,
  routeCharacterNotAllowed,
  routeSegmentNotAllowed,
  routeParamProto,
  queryItemProto,
  getWithRequiredFields,
  sameRoute,
  inputNotDeclared,
  outputNotDeclared,
  authNotInLastFileOptions,
  statusField,
  contextNameNotIdentifier,
  contextTypeUnsupported,
  extensionRegistered,
  extensionNumberRegistered,
  invalidWireFormat,
  // The structure files.
  groupField,
  boolMapKey,
  anyField,
  fieldTypeNotDeclared,
  fieldProto,
  oneofProto,
  // Names declared twice in a generated file.
  declaredTwice,
  count,
};

// A value of a text: its name in the format, and how the README writes it
// (a capital; for invalidWireFormat the README shows the usual value).
struct Slot {
  std::string_view name;
  std::string_view capital;
};

// How the README shows a row.
enum class Readme {
  line,         // on a line of its own
  joined,       // on the line before, after " / "
  joinedShort,  // joined, and cut after its last slot with " ...": as the row
                // before ends, so does this one
};

constexpr std::size_t kMaxSlots = 4;

struct Refusal {
  Id id;
  // The text: {name} where a slot's value goes; a slot in double quotes,
  // "{name}", is filled with quote(value), escapes and all.
  std::string_view format;
  Slot slots[kMaxSlots];
  Readme readme = Readme::line;
};

inline constexpr Refusal kRefusals[] = {
    // The service file and its options. P: the last part of its package.
    {Id::noFileOptions,
     "no supported types, or HTTP methods configuration found for file: {package}",
     {{"package", "P"}}},
    {Id::fileOptionMustBe,
     "option {option} in file {file} must be {kind}",
     {{"option", "NAME"}, {"file", "F"}, {"kind", "KIND"}}},
    {Id::methodOptionMustBe,
     "option {option} of method {method} in file {file} must be {kind}",
     {{"option", "NAME"}, {"method", "M"}, {"file", "F"}, {"kind", "KIND"}},
     Readme::joined},
    {Id::tooManyServices, "too many services ({file})", {{"file", "F"}}},
    {Id::dontMixMethodsAndStructs,
     "dont define messages in the file where methods are defined ({file})",
     {{"file", "F"}}},
    {Id::clientStreaming,
     "client  streaming calls are not supported (method {method})",
     {{"method", "M"}}},
    {Id::authNotAllowed,
     "auth method ({authType}) not allowed for method: {method}",
     {{"authType", "A"}, {"method", "M"}}},
    {Id::httpMethodNotSupported,
     "http method ({httpMethod}) not supported for method: {method}",
     {{"httpMethod", "H"}, {"method", "M"}}},
    {Id::httpMethodNotLowerCase,
     "http method \"{httpMethod}\" of method {method} must be lower-case letters, such as get or "
     "post",
     {{"httpMethod", "H"}, {"method", "M"}}},
    // An entry of supported_http_methods that axios has no call for.
    {Id::httpMethodNotServed,
     "http method \"{httpMethod}\" in the file options of {file} is not one of get, post, put, "
     "patch, delete, head, options",
     {{"httpMethod", "H"}, {"file", "F"}}},
    {Id::routeWithoutSlash,
     "method route ({route}) is empty or does not start with /(slash) for method: {method}",
     {{"route", "R"}, {"method", "M"}}},
    {Id::routeBreaksString,
     "method route of method {method} holds a quote, a backslash or a control character",
     {{"method", "M"}}},
    {Id::routeParamNotName,
     "route parameter \"{param}\" of method {method} is not a name of letters, digits and _",
     {{"param", "P"}, {"method", "M"}}},
    {Id::queryItemNotName,
     "query item \"{item}\" of method {method} is not a name of letters, digits and _",
     {{"item", "Q"}, {"method", "M"}}},
    // character: one character (a whole UTF-8 one); segment: the text
    // between two slashes.
    {Id::routeCharacterNotAllowed,
     "route {route} of method {method} has the character \"{character}\", which is not allowed in "
     "a route",
     {{"route", "R"}, {"method", "M"}, {"character", "C"}}},
    {Id::routeSegmentNotAllowed,
     "route {route} of method {method} has the segment \"{segment}\", which is not allowed in a "
     "route",
     {{"route", "R"}, {"method", "M"}, {"segment", "S"}}},
    {Id::routeParamProto,
     "route parameter \"__proto__\" of method {method} cannot be read from the request in "
     "JavaScript: rename it",
     {{"method", "M"}}},
    {Id::queryItemProto,
     "query item \"__proto__\" of method {method} cannot be read from the request in JavaScript: "
     "rename it",
     {{"method", "M"}},
     Readme::joinedShort},
    {Id::getWithRequiredFields,
     "method {method} uses get, whose requests carry no body, but its input {input} has required "
     "fields: give it an empty input or another http method",
     {{"method", "M"}, {"input", "T"}}},
    // later: the method refused; earlier: the one that has the route.
    {Id::sameRoute,
     "method {later} has the same http method and route as method {earlier}: {httpMethod} {route}",
     {{"later", "B"}, {"earlier", "A"}, {"httpMethod", "METHOD"}, {"route", "ROUTE"}}},
    {Id::inputNotDeclared,
     "input message {type} of method {method} is declared in none of the structure files to "
     "generate",
     {{"type", "T"}, {"method", "M"}}},
    {Id::outputNotDeclared,
     "output message {type} of method {method} is declared in none of the structure files to "
     "generate",
     {{"type", "T"}, {"method", "M"}},
     Readme::joinedShort},
    {Id::authNotInLastFileOptions,
     "method {method} uses auth type {authType}, which the file options of {file}, read last, do "
     "not list",
     {{"method", "M"}, {"authType", "A"}, {"file", "F"}}},
    {Id::statusField,
     "output message {output} of method {method} has a field named status, which the answer's "
     "status would overwrite",
     {{"output", "OUT"}, {"method", "M"}}},
    {Id::contextNameNotIdentifier,
     "context name \"{name}\" of auth type \"{authType}\" is not an identifier",
     {{"name", "N"}, {"authType", "A"}}},
    {Id::contextTypeUnsupported,
     "context type \"{type}\" of \"{name}\" in auth type \"{authType}\" is not one of string, "
     "number, int64, float64, boolean, bool or a message or enum of the schema",
     {{"type", "T"}, {"name", "N"}, {"authType", "A"}}},
    {Id::extensionRegistered, "extension {extension} is already registered", {{"extension", "X"}}},
    {Id::extensionNumberRegistered,
     "extension number {number} of {extendee} is already registered",
     {{"number", "N"}, {"extendee", "T"}},
     Readme::joined},
    {Id::invalidWireFormat,
     "proto: cannot parse invalid wire-format data in {type}",
     {{"type", "google.protobuf.MethodOptions"}}},

    // The structure files.
    // message: the path of the message that declares the group.
    {Id::groupField,
     "group field {field} is not supported, use a message field ({file}: message {message})",
     {{"field", "N"}, {"file", "F"}, {"message", "M"}}},
    {Id::boolMapKey,
     "map key type bool is not supported, use string or an integer kind ({file}: message "
     "{message}, field {field})",
     {{"file", "F"}, {"message", "M"}, {"field", "N"}}},
    {Id::anyField,
     "field {field} of message {message} has type google.protobuf.Any, which apikit cannot carry: "
     "use a oneof or google.protobuf.Struct ({file})",
     {{"field", "N"}, {"message", "M"}, {"file", "F"}}},
    {Id::fieldTypeNotDeclared,
     "field {field} of message {message} has type {type}, which none of the structure files to "
     "generate declares",
     {{"field", "N"}, {"message", "M"}, {"type", "T"}}},
    {Id::fieldProto,
     "field __proto__ of message {message} ({file}) cannot be read from JSON in JavaScript: rename "
     "it",
     {{"message", "M"}, {"file", "F"}}},
    {Id::oneofProto,
     "oneof __proto__ of message {message} ({file}) cannot be read from JSON in JavaScript: rename "
     "it",
     {{"message", "M"}, {"file", "F"}},
     Readme::joined},

    // A generated file (ts/types.ts, go/types.go, go/http_client.go) that
    // would declare a name twice in one scope, for the elements first and
    // second.
    {Id::declaredTwice,
     "{file} would declare {name} twice: for {first} and for {second}",
     {{"file", "FILE"}, {"name", "NAME"}, {"first", "A"}, {"second", "B"}}},
};

// A format cut at its slots: the literal text before a slot, the slot's
// index in the row and whether it is quoted (the quotes are not part of
// the text); the last piece holds the text after the last slot, slot -1.
struct Piece {
  std::string_view text;
  int slot = -1;
  bool quoted = false;
};

struct Pieces {
  Piece at[kMaxSlots + 1];
  std::size_t count = 0;
  bool valid = true;  // every {name} names a slot of the row, and each slot is used once
};

constexpr Pieces piecesOf(const Refusal& row) {
  Pieces p;
  bool used[kMaxSlots] = {};
  std::string_view rest = row.format;
  while (p.valid) {
    std::size_t open = rest.find('{');
    if (open == std::string_view::npos) {
      p.at[p.count++] = Piece{rest};
      break;
    }
    std::size_t close = rest.find('}', open);
    if (close == std::string_view::npos || p.count == kMaxSlots) {
      p.valid = false;
      break;
    }
    std::string_view name = rest.substr(open + 1, close - open - 1);
    int slot = -1;
    for (std::size_t i = 0; i < kMaxSlots; ++i) {
      if (!name.empty() && row.slots[i].name == name) slot = static_cast<int>(i);
    }
    if (slot < 0 || used[slot]) {
      p.valid = false;
      break;
    }
    used[slot] = true;
    bool quoted =
        open > 0 && rest[open - 1] == '"' && close + 1 < rest.size() && rest[close + 1] == '"';
    p.at[p.count++] = Piece{rest.substr(0, quoted ? open - 1 : open), slot, quoted};
    rest.remove_prefix(close + (quoted ? 2 : 1));
  }
  for (std::size_t i = 0; i < kMaxSlots; ++i) {
    if (!row.slots[i].name.empty() && (!used[i] || row.slots[i].capital.empty())) p.valid = false;
  }
  return p;
}

constexpr const Refusal& row(Id id) { return kRefusals[static_cast<std::size_t>(id)]; }

// Every row in Id order, each format well formed, and no row joined to nothing.
constexpr bool tableIsWellFormed() {
  if (std::size(kRefusals) != static_cast<std::size_t>(Id::count)) return false;
  for (std::size_t i = 0; i < std::size(kRefusals); ++i) {
    const Refusal& r = kRefusals[i];
    if (static_cast<std::size_t>(r.id) != i || !piecesOf(r).valid) return false;
    if (i == 0 && r.readme != Readme::line) return false;
  }
  return true;
}
static_assert(tableIsWellFormed());

// The row's text with the values of its slots, in the row's slot order.
Error fill(Id id, std::initializer_list<std::string_view> values);

}  // namespace apikit::errors
