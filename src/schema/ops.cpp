#include "schema/ops.h"

namespace apikit {

const std::vector<std::string> supportedKinds = {"string", "int64", "float", "bool"};

bool contains(const stringArray& list, std::string_view s) {
  for (const auto& item : list) {
    if (item == s) return true;
  }
  return false;
}

const supportedAuth* getItem(const supportedAuths& list, std::string_view name) {
  for (const auto& item : list) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

bool containsName(const supportedAuths& list, std::string_view name) {
  return getItem(list, name) != nullptr;
}

std::vector<std::string> getNamesWithSuffix(const supportedAuths& list, std::string_view suffix) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const auto& item : list) out.push_back(item.name + std::string(suffix));
  return out;
}

bool isSupportedKind(std::string_view kind) {
  for (const auto& k : supportedKinds) {
    if (k == kind) return true;
  }
  return false;
}

bool isContextKeyword(std::string_view type) {
  return type == "string" || type == "number" || type == "int64" || type == "float64" ||
         type == "boolean" || type == "bool";
}

}  // namespace apikit
