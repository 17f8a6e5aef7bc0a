// Schema records: what the front end reads from the request and what every
// generator reads. Plain data; references are shared_ptr and live for the run.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace apikit {

struct authContext {
  std::string itemName;
  std::string itemType;
};

struct supportedAuth {
  std::string id;
  std::string name;
  std::vector<std::shared_ptr<authContext>> context;  // sorted by itemName
};

using stringArray = std::vector<std::string>;
using supportedAuths = std::vector<supportedAuth>;

struct fileOptions {
  supportedAuths supportedAuthTypes;
  stringArray supportedHttpMethods;
};

struct decodedRoute {
  std::string route;
  std::vector<std::string> params;
};

struct methodOptions {
  std::shared_ptr<supportedAuth> authType;  // always present
  std::string method;
  decodedRoute route;
  std::vector<std::string> query;
  bool nostr = false;
  bool batch = false;
};

// Raw method options before validation.
struct methodOpts {
  std::string authType;
  std::string httpMethod;
  std::string httpRoute;
  std::vector<std::string> query;
  bool nostr = false;
  bool batch = false;
};

// What the schema says of an element to people: its leading comment, else
// its trailing one, as protoc gives it without the comment markers (lines
// joined by line feeds, the one blank after "//" dropped, no last line feed;
// any bytes, escaped by each output), and whether the element is marked
// deprecated (protoc's own option). Empty and false for most elements.
struct Doc {
  std::string text;
  bool deprecated = false;
};

struct MethodMessage {
  std::string name;
  bool hasZeroFields = false;
};

struct Method {
  MethodMessage in;
  std::string name;
  MethodMessage out;
  std::shared_ptr<methodOptions> opts;
  bool serverStream = false;
  Doc doc = {};
};

struct Field {
  std::string name;
  std::string kind;
  bool isMap = false;
  std::string mapKey;  // a map's key kind when it is not string, else empty
  bool isArray = false;
  bool isEnum = false;
  bool isMessage = false;
  bool isOptional = false;
  std::string oneOfName;
  Doc doc = {};  // a oneof's group field: the oneof's
};

// A message's fullName is its path in its file ("Order.Line" for a nested
// one), its name the generated name ("Order_Line").
struct Message {
  std::string fullName;
  std::string name;
  std::map<std::string, std::shared_ptr<Field>> fields;  // keyed by name
  Doc doc = {};
  std::map<std::string, Doc> oneOfDocs = {};  // keyed by the oneof's name
};

struct SortableMessage {
  std::string fullName;
  std::string name;
  std::vector<std::shared_ptr<Field>> fields;  // sorted by name
  Doc doc = {};
};

struct EnumValue {
  int64_t number = 0;
  std::string name;
  Doc doc = {};
};

struct Enum {
  std::string name;  // the generated name, as Message's
  std::vector<EnumValue> values;
  std::string fullName = {};  // its path in its file; not in the debug dump
  Doc doc = {};
};

struct OneOf {
  std::string kind;
  std::vector<std::shared_ptr<Field>> fields;  // sorted by name
  std::string message = {};                    // the fullName of its message; not in the debug dump
  Doc doc = {};
};

}  // namespace apikit
