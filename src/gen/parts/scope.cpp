#include "gen/parts/scope.h"

namespace apikit {

Declared Scope::add(const std::string& name, const std::string& element) {
  if (log) log->push_back({file, name, element, depth});
  auto [it, added] = seen.emplace(name, element);
  if (added) return std::nullopt;
  return DeclaredTwice{file, name, it->second, element};
}

std::string ownElement(const std::string& name) { return "the file's own " + name; }
std::string goKeywordElement(std::string_view name) {
  return "the Go keyword " + std::string(name);
}
std::string goPredeclaredElement(std::string_view name) {
  return "Go's predeclared " + std::string(name);
}
std::string goClientLocalElement(std::string_view name) {
  return "the Go client's local " + std::string(name);
}
std::string ofAuth(const supportedAuth& a) { return "auth type " + a.name; }
std::string ofMethod(const Method& m) { return "method " + m.name; }
std::string ofEnum(const Enum& e) { return "enum " + e.name; }
std::string ofMessage(const SortableMessage& m) { return "message " + m.name; }

// The message's name is the kind S_O without "_" + the oneof's name.
std::string ofGroup(const OneOf& o) {
  const std::string& oneof = o.fields.front()->oneOfName;
  return "oneof " + oneof + " of message " + o.kind.substr(0, o.kind.size() - oneof.size() - 1);
}

std::string ofField(const Field& f, const SortableMessage& m) {
  return (f.oneOfName.empty() ? "field " : "oneof ") + f.name + " of message " + m.name;
}

std::string ofMember(const Field& f, const OneOf& o) {
  return "member " + f.name + " of " + ofGroup(o);
}

}  // namespace apikit
