// The scopes of the names an output declares, for the check that no scope
// declares a name twice, and the texts that name the schema elements.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "schema/model.h"

namespace apikit {

// A name that file would declare twice in one scope: for the element first
// (the earlier) and for the element second.
struct DeclaredTwice {
  std::string file;
  std::string name;
  std::string first;
  std::string second;
};

using Declared = std::optional<DeclaredTwice>;

// One declaration, as a scope's log keeps it: depth 0 is the file's (or
// package's) own scope, 1 a member of one of its types, ...
struct Declaration {
  std::string file;
  std::string name;
  std::string element;
  int depth = 0;
};

// One scope: a module, a package, a struct or an object type. Each name
// keeps the element that declared it first.
struct Scope {
  std::string file;                         // the file whose names are declared now
  std::vector<Declaration>* log = nullptr;  // when set, every declaration, in order
  int depth = 0;
  std::map<std::string, std::string> seen;

  Declared add(const std::string& name, const std::string& element);
  // The scope of the members of a type declared in this one.
  Scope members() const { return Scope{file, log, depth + 1, {}}; }
};

// The elements as the check names them.
std::string ownElement(const std::string& name);  // "the file's own NAME"
// Go's own names: "the Go keyword NAME", "Go's predeclared NAME" and "the
// Go client's local NAME".
std::string goKeywordElement(std::string_view name);
std::string goPredeclaredElement(std::string_view name);
std::string goClientLocalElement(std::string_view name);
std::string ofAuth(const supportedAuth& a);
std::string ofMethod(const Method& m);
std::string ofEnum(const Enum& e);
std::string ofMessage(const SortableMessage& m);
// A oneof group: its oneof and message ("oneof due of message Note").
std::string ofGroup(const OneOf& o);
// A field of a message: a oneof group stands for itself.
std::string ofField(const Field& f, const SortableMessage& m);
std::string ofMember(const Field& f, const OneOf& o);

}  // namespace apikit
