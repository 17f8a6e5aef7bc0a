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
// Messages and enums by their paths: "message Order.Line".
std::string ofEnum(const Enum& e) { return "enum " + e.fullName; }
std::string ofMessage(const SortableMessage& m) {
  if (m.fullName == "google.protobuf.Empty") return "well-known type " + m.fullName;
  return "message " + m.fullName;
}

std::string ofGroup(const OneOf& o) {
  return "oneof " + o.fields.front()->oneOfName + " of message " + o.message;
}

std::string ofField(const Field& f, const SortableMessage& m) {
  return (f.oneOfName.empty() ? "field " : "oneof ") + f.name + " of message " + m.fullName;
}

std::string ofMember(const Field& f, const OneOf& o) {
  return "member " + f.name + " of " + ofGroup(o);
}

}  // namespace apikit
