#include "schema/ops.h"

namespace apikit {

const std::vector<std::string> supportedKinds = {"string", "int64", "float", "bool"};

bool contains(const stringArray& list, std::string_view s) {
  for (const auto& item : list) {
    if (item == s) return true;
  }
  return false;
}

std::shared_ptr<supportedAuth> getItem(const supportedAuths& list, std::string_view name) {
  for (const auto& item : list) {
    if (item.name == name) return std::make_shared<supportedAuth>(item);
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

std::string mapJsType(std::string_view kind) {
  if (kind == "int64" || kind == "float") return "number";
  if (kind == "bool") return "boolean";
  return std::string(kind);
}

namespace {

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Letters, digits, underscores, apostrophes and non-ASCII bytes keep a word
// going; anything else ends it.
bool isWordByte(unsigned char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '\'' || c >= 0x80;
}

}  // namespace

std::string titleCase(std::string_view name) {
  std::string out(name);
  bool inWord = false;
  bool seenLetter = false;
  for (auto& ch : out) {
    auto c = static_cast<unsigned char>(ch);
    if (!isWordByte(c)) {
      inWord = false;
      seenLetter = false;
      continue;
    }
    if (!inWord) {
      inWord = true;
      seenLetter = false;
    }
    if (isAsciiLetter(c)) {
      if (!seenLetter) {
        if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 'a' + 'A');
        seenLetter = true;
      } else if (c >= 'A' && c <= 'Z') {
        ch = static_cast<char>(c - 'A' + 'a');
      }
    } else if (c >= 0x80) {
      seenLetter = true;
    }
  }
  return out;
}

std::string upperCase(std::string_view name) {
  std::string out(name);
  for (auto& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

std::string join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

}  // namespace apikit
