#include "gen/parts/type_map.h"

namespace apikit {

std::string mapJsType(std::string_view kind) {
  if (kind == "int64" || kind == "float") return "number";
  if (kind == "bool") return "boolean";
  return std::string(kind);
}

std::string_view mapGoType(std::string_view kind) {
  if (kind == "float") return "float64";
  return kind;
}

std::string_view goTypePrefix(const Field& f) {
  if (f.isMap) return "map[string]";
  if (f.isArray) return "[]";
  if (f.isMessage || f.isOptional) return "*";
  return "";
}

std::string contextTsType(std::string_view type) {
  if (type == "number" || type == "int64" || type == "float64") return "number";
  if (type == "boolean" || type == "bool") return "boolean";
  return std::string(type);
}

std::string contextGoType(std::string_view type) {
  if (type == "number") return "float64";
  if (type == "boolean") return "bool";
  return std::string(type);
}

}  // namespace apikit
