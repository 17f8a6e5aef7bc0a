#include "plugin/go_text.h"

#include "gofmt/gofmt.h"

namespace apikit {

namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_'; }

}  // namespace

bool isPlainGoName(std::string_view s) {
  if (s.empty() || !isLetter(s[0])) return false;
  for (char c : s) {
    if (!isLetter(c) && !(c >= '0' && c <= '9')) return false;
  }
  return !(s[0] >= 'a' && s[0] <= 'z' && gofmt::isGoKeyword(s));  // keywords are lower-case
}

bool isPlainGoText(std::string_view s) {
  for (char c : s) {
    if (c < ' ' || c > '~' || c == '"' || c == '\\' || c == '`') return false;
  }
  return true;
}

}  // namespace apikit
