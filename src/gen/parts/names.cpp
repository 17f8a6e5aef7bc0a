#include "gen/parts/names.h"

#include "base/text.h"

namespace apikit {

std::string queryTypeName(const Method& m) { return m.name + "_Query"; }
std::string routeParamsTypeName(const Method& m) { return m.name + "_RouteParams"; }
std::string inputTypeName(const Method& m) { return m.name + "_Input"; }
std::string outputTypeName(const Method& m) { return m.name + "_Output"; }

std::string contextTypeName(std::string_view auth) { return std::string(auth) + "Context"; }
std::string methodInputsName(std::string_view auth) { return std::string(auth) + "MethodInputs"; }
std::string methodOutputsName(std::string_view auth) { return std::string(auth) + "MethodOutputs"; }
std::string goRetrieveAuthName(std::string_view auth) {
  return "Retrieve" + std::string(auth) + "Auth";
}

std::string enumCheckName(std::string_view type) { return "enumCheck" + std::string(type); }

std::string optionalFieldName(std::string_view type) { return std::string(type) + "OptionalField"; }
std::string optionalFieldsName(std::string_view type) {
  return std::string(type) + "OptionalFields";
}
std::string optionsTypeName(std::string_view type) { return std::string(type) + "Options"; }
std::string validatorName(std::string_view type) { return std::string(type) + "Validate"; }
std::string checkerName(std::string_view type) { return std::string(type) + "$check"; }
std::string enumValuesName(std::string_view type) { return std::string(type) + "$values"; }

std::string oneofTagType(const OneOf& o) { return o.kind + "_type"; }
std::string oneofTagValue(const Field& member) { return upperCase(member.name); }

std::string goFieldName(std::string_view name) { return titleCase(name); }

std::string GoConstNames::name(const std::string& type, const std::string& upper) const {
  return colliding.count(upper) ? type + "_" + upper : upper;
}

std::string GoConstNames::ofValue(const Enum& e, const EnumValue& v) const {
  return name(e.name, upperCase(v.name));
}

std::string GoConstNames::ofMember(const OneOf& o, const Field& member) const {
  return name(oneofTagType(o), oneofTagValue(member));
}

GoConstNames goConstNames(const Generator& g) {
  std::set<std::string> seen;
  GoConstNames names;
  auto add = [&](const std::string& upper) {
    if (!seen.insert(upper).second) names.colliding.insert(upper);
  };
  for (const auto& e : g.enums) {
    for (const auto& v : e->values) add(upperCase(v.name));
  }
  for (const auto& o : g.oneOfs) {
    for (const auto& f : o->fields) add(oneofTagValue(*f));
  }
  return names;
}

std::span<const std::string_view> goKeywords() {
  static constexpr std::string_view kKeywords[] = {
      "break",  "case",        "chan", "const",   "continue", "default", "defer",
      "else",   "fallthrough", "for",  "func",    "go",       "goto",    "if",
      "import", "interface",   "map",  "package", "range",    "return",  "select",
      "struct", "switch",      "type", "var"};
  return kKeywords;
}

std::span<const std::string_view> goPredeclaredNames() {
  static constexpr std::string_view kPredeclared[] = {
      // types
      "any", "bool", "byte", "comparable", "complex64", "complex128", "error", "float32", "float64",
      "int", "int8", "int16", "int32", "int64", "rune", "string", "uint", "uint8", "uint16",
      "uint32", "uint64", "uintptr",
      // constants and the zero value
      "true", "false", "iota", "nil",
      // functions
      "append", "cap", "clear", "close", "complex", "copy", "delete", "imag", "len", "make", "max",
      "min", "new", "panic", "print", "println", "real", "recover"};
  return kPredeclared;
}

std::span<const std::string_view> goClientLocals() {
  static constexpr std::string_view kLocals[] = {"params", "req",  "query",      "routeParams",
                                                 "auth",   "err",  "finalRoute", "vals",
                                                 "q",      "body", "resBody",    "result"};
  return kLocals;
}

std::string unusedGoName(const std::set<std::string_view>& taken, std::string base) {
  while (taken.count(base) != 0) base += "_";
  return base;
}

}  // namespace apikit
