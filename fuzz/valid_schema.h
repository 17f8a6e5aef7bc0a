// Random schemas that protoc accepts and that stay within what the plug-in
// serves: two structure files in two packages and a service file that
// declares its own options. They hold the shapes that are easy to get
// wrong together: oneofs of one name in several messages, enum values of
// one name in both packages, oneof members named like enum values, every
// kind of auth context type, get methods with empty or all-optional inputs,
// streams over Nostr, batch methods, now and then a field whose Go name
// is a oneof's, nested messages and enums that other fields name, and names
// TypeScript reserves or the generated code uses. The fuzzers take them as
// seeds, the compile test (tests/compile) type-checks what is generated from
// them.
#pragma once

#include <algorithm>
#include <cstdint>
#include <map>
#include <random>
#include <set>
#include <string>
#include <vector>

namespace apikit::fuzz {

struct GeneratedSchema {
  std::map<std::string, std::string> files;  // path -> .proto text
  std::vector<std::string> toGenerate;       // in command-line order
};

namespace schema_detail {

using Rng = std::minstd_rand;

inline size_t pick(Rng& rng, size_t n) { return n == 0 ? 0 : rng() % n; }
inline bool chance(Rng& rng, unsigned inN) { return rng() % inN == 0; }

template <typename T>
const T& pickFrom(Rng& rng, const std::vector<T>& v) {
  return v[pick(rng, v.size())];
}

const std::vector<std::string> kNouns = {"Note",  "Order",  "Item",    "Team",   "Invoice",
                                         "Task",  "Report", "Ticket",  "Review", "Account",
                                         "Badge", "Cart",   "Device",  "Event",  "Folder",
                                         "Label", "Member", "Project", "Quote",  "Shipment"};
// Now and then a message or enum takes one of these names instead: names
// TypeScript reserves, globals the generated code uses, names the clients
// and the server declare, and the validators' own locals. ts/types.ts
// refuses some; the others must compile.
const std::vector<std::string> kTsNames = {"Error",
                                           "Object",
                                           "Promise",
                                           "Record",
                                           "Number",
                                           "Set",
                                           "class",
                                           "delete",
                                           "any",
                                           "number",
                                           "Types",
                                           "axios",
                                           "callServer",
                                           "routeSegment",
                                           "data",
                                           "express",
                                           "cors",
                                           "e",
                                           "o",
                                           "T",
                                           "K",
                                           "opts",
                                           "tag",
                                           "key",
                                           "NostrRequest",
                                           "interface",
                                           "default"};
const std::vector<std::string> kFieldNames = {
    "id",      "title",  "count",   "price",  "tags",    "labels", "owner", "note",       "due_at",
    "created", "amount", "ratio",   "active", "kind2",   "weight", "city",  "email",      "phone",
    "level",   "score",  "comment", "ref",    "items",   "parent", "class", "delete",     "o",
    "opts",    "d",      "key",     "index",  "rpcName", "start",  "error", "constructor"};
const std::vector<std::string> kOneofs = {"due", "payment", "target", "contact", "choice"};
const std::vector<std::string> kMembers = {"due_at", "someday", "card", "cash", "open",
                                           "email",  "phone",   "high", "link", "other"};
const std::vector<std::string> kValues = {"NONE", "LOW",  "HIGH",    "OPEN",  "CLOSED",
                                          "DONE", "CASH", "SOMEDAY", "EMAIL", "RED"};
const std::vector<std::string> kScalars = {"string",  "int64",   "float",    "bool",     "double",
                                           "int32",   "uint32",  "uint64",   "sint32",   "sint64",
                                           "fixed32", "fixed64", "sfixed32", "sfixed64", "bytes"};
// Map keys: string, or an integer kind.
const std::vector<std::string> kMapKeys = {"string", "string", "int32",    "uint32",
                                           "int64",  "uint64", "sfixed32", "fixed64"};
const std::vector<std::string> kContextTypes = {"string",  "number",  "int64",
                                                "float64", "boolean", "bool"};
const std::vector<std::string> kParams = {"id", "orgId", "user_id", "slug", "teamId"};
const std::vector<std::string> kQueryItems = {"limit", "page_size", "cursor", "q", "expand"};
const std::vector<std::string> kHttpMethods = {"get", "post", "put", "delete", "patch"};

struct Type {
  std::string pkg;
  std::string name;  // its path: Order.Part for a nested one
  bool isEnum = false;
  bool allOptional = false;  // a message whose fields are all optional
  bool hasFields = true;
  std::string full() const { return pkg + "." + name; }
  // The name the outputs give it (Order_Part).
  std::string generated() const {
    std::string n = name;
    std::replace(n.begin(), n.end(), '.', '_');
    return n;
  }
};

struct Builder {
  Rng rng;
  std::set<std::string> names;  // every message and enum short name
  std::vector<Type> types;

  explicit Builder(uint32_t seed) : rng(seed) {}

  std::string freshName(const std::string& suffix) {
    for (;;) {
      if (chance(rng, 48)) {
        std::string n = pickFrom(rng, kTsNames);
        if (names.insert(n).second) return n;
        continue;
      }
      std::string n = pickFrom(rng, kNouns) + suffix;
      if (chance(rng, 3)) n += std::to_string(pick(rng, 9) + 2);
      if (names.insert(n).second) return n;
    }
  }

  // A field type: a scalar, or a declared enum or message.
  std::string fieldType(bool allowMessage) {
    size_t r = pick(rng, 10);
    std::vector<const Type*> enums, messages;
    for (const auto& t : types) (t.isEnum ? enums : messages).push_back(&t);
    if (r < 2 && !enums.empty()) return "." + enums[pick(rng, enums.size())]->full();
    if (r < 4 && allowMessage && !messages.empty()) {
      return "." + messages[pick(rng, messages.size())]->full();
    }
    return pickFrom(rng, kScalars);
  }
};

inline std::string header(const std::string& pkg, const std::string& goPackage) {
  return "syntax = \"proto3\";\npackage " + pkg + ";\noption go_package = \"" + goPackage + "\";\n";
}

// Enums first, then messages that may name every earlier type of both files.
inline std::string structureFile(
    Builder& b, const std::string& pkg, const std::string& goPackage, const std::string& importLine,
    int enums, int messages,
    const std::vector<std::pair<std::string, std::vector<std::string>>>& sharedOneofs) {
  std::string s = header(pkg, goPackage) + importLine + "\n";
  std::set<std::string> values;  // enum values share the package's scope
  for (int e = 0; e < enums; ++e) {
    Type t{pkg, b.freshName("Kind"), true};
    s += "enum " + t.name + " {\n";
    std::vector<std::string> pool = kValues;
    std::shuffle(pool.begin(), pool.end(), b.rng);
    int n = 1 + static_cast<int>(pick(b.rng, 4));
    int number = 0;
    for (const auto& v : pool) {
      if (n == 0) break;
      if (!values.insert(v).second) continue;
      s += "  " + v + " = " + std::to_string(number++) + ";\n";
      --n;
    }
    if (number == 0) s += "  " + t.name + "_UNSET = 0;\n";
    s += "}\n";
    b.types.push_back(t);
  }
  for (int m = 0; m < messages; ++m) {
    Type t{pkg, b.freshName(""), false};
    std::string body;
    std::set<std::string> used;
    int number = 1;
    auto add = [&](const std::string& decl, const std::string& name) {
      body += "  " + decl + " " + name + " = " + std::to_string(number++) + ";\n";
    };
    // Now and then a nested message, with a nested enum of its own, that
    // the fields (of this message and later ones) may name.
    if (chance(b.rng, 3)) {
      body += "  message Part {\n    string label = 1;\n";
      if (chance(b.rng, 2)) {
        body += "    enum Mode {\n      PART_NONE = 0;\n      PART_FULL = 1;\n    }\n";
        body += "    Mode mode = 2;\n";
        b.types.push_back(Type{pkg, t.name + ".Part.Mode", true});
      }
      body += "  }\n";
      b.types.push_back(Type{pkg, t.name + ".Part", false});
    }
    const bool allOptional = chance(b.rng, 4);
    int fields = static_cast<int>(pick(b.rng, 6));
    if (fields == 0 && !allOptional) fields = 1;
    for (int i = 0; i < fields; ++i) {
      std::string name = pickFrom(b.rng, kFieldNames);
      if (!used.insert(name).second) continue;
      std::string type = b.fieldType(true);
      if (allOptional) {
        // Only singular optional scalars and enums (messages and lists are
        // never optional).
        if (type[0] == '.' && type.find("Kind") == std::string::npos) type = "string";
        add("optional " + type, name);
        continue;
      }
      switch (pick(b.rng, 5)) {
        case 0:
          add("repeated " + type, name);
          break;
        case 1:
          add("map<" + pickFrom(b.rng, kMapKeys) + ", " + type + ">", name);
          break;
        case 2:
          if (type[0] != '.' || type.find("Kind") != std::string::npos) {
            add("optional " + type, name);
            break;
          }
          [[fallthrough]];
        default:
          add(type, name);
      }
    }
    if (!allOptional && !sharedOneofs.empty() && chance(b.rng, 2)) {
      const auto& [oneof, members] = sharedOneofs[pick(b.rng, sharedOneofs.size())];
      if (used.insert(oneof).second) {
        // Now and then a field whose Go name is the oneof's (Due beside due).
        std::string alike = oneof;
        alike[0] = static_cast<char>(alike[0] - 'a' + 'A');
        if (chance(b.rng, 30) && used.insert(alike).second) add("string", alike);
        std::string group;
        for (const auto& member : members) {
          if (!used.insert(member).second) continue;
          group +=
              "    " + b.fieldType(true) + " " + member + " = " + std::to_string(number++) + ";\n";
        }
        if (!group.empty()) body += "  oneof " + oneof + " {\n" + group + "  }\n";
      }
    }
    t.allOptional = allOptional;
    t.hasFields = number > 1;
    s += "message " + t.name + " {\n" + body + "}\n";
    b.types.push_back(t);
  }
  return s;
}

inline const char* const kOptions = R"(import "google/protobuf/descriptor.proto";
import "google/protobuf/empty.proto";

message ApiOptions {
  message AuthType {
    string id = 1;
    string name = 2;
    map<string, string> context = 3;
  }
  repeated AuthType supported_auths = 1;
  repeated string supported_http_methods = 2;
}
message QueryItems {
  repeated string items = 1;
}
extend google.protobuf.FileOptions {
  ApiOptions file_options = 50100;
}
extend google.protobuf.MethodOptions {
  string auth_type = 50101;
  string http_method = 50102;
  string http_route = 50103;
  QueryItems query = 50104;
  bool nostr = 50105;
  bool batch = 50106;
}
)";

inline std::string serviceFile(Builder& b, const std::string& goPackage) {
  std::string s = header("gen.api", goPackage) +
                  "import \"a/types.proto\";\nimport \"b/more.proto\";\n" + kOptions + "\n";
  std::vector<const Type*> enums, messages;
  for (const auto& t : b.types) (t.isEnum ? enums : messages).push_back(&t);
  // Auth types with contexts of every kind, message and enum names too.
  const std::vector<std::string> auths = {"User", "Admin", "Guest"};
  s += "option (file_options) = {\n";
  for (size_t a = 0; a < auths.size(); ++a) {
    s += "  supported_auths: { id: \"a" + std::to_string(a) + "\" name: \"" + auths[a] + "\"";
    size_t items = pick(b.rng, 4);
    std::set<std::string> keys;
    for (size_t i = 0; i < items; ++i) {
      std::string key = pickFrom(b.rng, kFieldNames);
      if (!keys.insert(key).second) continue;
      std::string type = pickFrom(b.rng, kContextTypes);
      if (chance(b.rng, 4) && !messages.empty()) type = pickFrom(b.rng, messages)->generated();
      if (chance(b.rng, 4) && !enums.empty()) type = pickFrom(b.rng, enums)->generated();
      s += " context: { key: \"" + key + "\" value: \"" + type + "\" }";
    }
    s += " }\n";
  }
  s += "  supported_http_methods: [\"get\", \"post\", \"put\", \"delete\", \"patch\"]\n};\n\n";
  s += "service Api {\n";
  const size_t methods = 1 + pick(b.rng, 6);
  std::set<std::string> methodNames;
  for (size_t k = 0; k < methods; ++k) {
    std::string name = (chance(b.rng, 2) ? "Get" : "Set") + pickFrom(b.rng, kNouns);
    if (!methodNames.insert(name).second) continue;
    const std::string http = pickFrom(b.rng, kHttpMethods);
    const bool stream = chance(b.rng, 6);
    const bool batch = !stream && chance(b.rng, 8);
    bool nostr = stream || chance(b.rng, 3);
    std::string in = ".google.protobuf.Empty";
    std::string out = ".google.protobuf.Empty";
    if (!messages.empty() && !chance(b.rng, 4)) {
      const Type* t = pickFrom(b.rng, messages);
      // A get request has no body: empty, all optional (a warning) or Nostr.
      if (http != "get" || t->allOptional || !t->hasFields || nostr) in = "." + t->full();
    }
    if (!messages.empty() && !chance(b.rng, 4)) out = "." + pickFrom(b.rng, messages)->full();
    if (batch) in = out = ".google.protobuf.Empty";
    std::string route = "/" + std::to_string(k) + "/" + name;
    std::set<std::string> params;
    for (size_t p = pick(b.rng, 3); p > 0; --p) {
      std::string param = pickFrom(b.rng, kParams);
      if (params.insert(param).second) route += "/:" + param;
    }
    s += "  rpc " + name + " (" + in + ") returns (" + (stream ? "stream " : "") + out + ") {\n";
    s += "    option (auth_type) = \"" + pickFrom(b.rng, auths) + "\";\n";
    s += "    option (http_method) = \"" + http + "\";\n";
    s += "    option (http_route) = \"" + route + "\";\n";
    if (chance(b.rng, 2)) {
      std::set<std::string> items;
      for (size_t q = 1 + pick(b.rng, 3); q > 0; --q) items.insert(pickFrom(b.rng, kQueryItems));
      s += "    option (query) = { items: [";
      bool first = true;
      for (const auto& q : items) {
        s += std::string(first ? "" : ", ") + "\"" + q + "\"";
        first = false;
      }
      s += "] };\n";
    }
    if (nostr) s += "    option (nostr) = true;\n";
    if (batch) s += "    option (batch) = true;\n";
    s += "  }\n";
  }
  s += "}\n";
  return s;
}

}  // namespace schema_detail

// The schema of one seed; the same seed gives the same files.
inline GeneratedSchema validSchema(uint32_t seed, const std::string& goPackage) {
  using namespace schema_detail;
  Builder b(seed);
  // Oneofs of one name and members, for messages of both files.
  std::vector<std::pair<std::string, std::vector<std::string>>> shared;
  for (size_t i = pick(b.rng, 3); i > 0; --i) {
    std::vector<std::string> members = kMembers;
    std::shuffle(members.begin(), members.end(), b.rng);
    members.resize(1 + pick(b.rng, 3));
    shared.push_back({pickFrom(b.rng, kOneofs), members});
  }
  GeneratedSchema out;
  out.files["a/types.proto"] =
      structureFile(b, "gen.a", goPackage, "", 1 + static_cast<int>(pick(b.rng, 2)),
                    1 + static_cast<int>(pick(b.rng, 5)), shared);
  out.files["b/more.proto"] =
      structureFile(b, "gen.b", goPackage, "import \"a/types.proto\";\n",
                    static_cast<int>(pick(b.rng, 3)), static_cast<int>(pick(b.rng, 4)), shared);
  out.files["c/api.proto"] = serviceFile(b, goPackage);
  out.toGenerate = {"a/types.proto", "b/more.proto", "c/api.proto"};
  return out;
}

}  // namespace apikit::fuzz
