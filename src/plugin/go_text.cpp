/*
 * Two byte-wise checks tell whether a text can stand unchanged in Go source, as a name or inside a
 * string literal.
 */
#include "plugin/go_text.h"

#include "base/text.h"
#include "gofmt/gofmt.h"

namespace apikit {

bool isPlainGoName(std::string_view s) {
  if (!isAsciiIdentifier(s)) return false;
  return !(s[0] >= 'a' && s[0] <= 'z' && gofmt::isGoKeyword(s));  // keywords are lower-case
}

bool isPlainGoText(std::string_view s) {
  for (char c : s) {
    if (c < ' ' || c > '~' || c == '"' || c == '\\' || c == '`') return false;
  }
  return true;
}

}  // namespace apikit
