// Mirrors strconv/quote.go of Go 1.19 (Unquote of well-formed literals); function names match.
#include "gofmt/quote.h"

#include <cstdint>

#include "gofmt/utf8.h"

namespace apikit::gofmt {

// Turns the source text of a string literal into the bytes it stands for. unquote strips the
// delimiters, then copies a backquoted body almost verbatim or decodes escapes left to right,
// getting hex digit values from digitVal. It reports no errors, so malformed escapes must be
// rejected beforehand.
int digitVal(char32_t c) {
  if (c >= '0' && c <= '9') return static_cast<int>(c - '0');
  if (c >= 'a' && c <= 'f') return static_cast<int>(c - 'a' + 10);
  if (c >= 'A' && c <= 'F') return static_cast<int>(c - 'A' + 10);
  return 16;
}

std::string unquote(std::string_view lit) {
  std::string v;
  // Keeps size() - 2 from wrapping below zero.
  if (lit.size() < 2) return v;
  std::string_view s = lit.substr(1, lit.size() - 2);
  v.reserve(s.size());
  // Backslashes are ordinary characters here, so this returns before the escape loop.
  if (lit[0] == '`') {
    for (char c : s)
      if (c != '\r') v += c;
    return v;
  }
  auto hex = [&](size_t at, size_t n) {
    uint32_t x = 0;
    for (size_t k = 0; k < n && at + k < s.size(); k++) x = x * 16 + digitVal(s[at + k]);
    return x;
  };
  for (size_t i = 0; i < s.size();) {
    // A backslash in last place is copied as is, which keeps s[i + 1] in range.
    if (s[i] != '\\' || i + 1 >= s.size()) {
      v += s[i++];
      continue;
    }
    char e = s[i + 1];
    i += 2;
    switch (e) {
      case 'a':
        v += '\a';
        break;
      case 'b':
        v += '\b';
        break;
      case 'f':
        v += '\f';
        break;
      case 'n':
        v += '\n';
        break;
      case 'r':
        v += '\r';
        break;
      case 't':
        v += '\t';
        break;
      case 'v':
        v += '\v';
        break;
      case 'x':
        // One raw byte, not a code point: \xff appends just 0xFF.
        v += static_cast<char>(hex(i, 2));
        i += 2;
        break;
      case 'u':
        v += encodeRune(hex(i, 4));
        i += 4;
        break;
      case 'U':
        v += encodeRune(hex(i, 8));
        i += 8;
        break;
      default:
        if (e >= '0' && e <= '7') {
          uint32_t x = 0;
          // Starts at i - 1 because e is itself the first digit: \101 gives 1*64 + 0*8 + 1 = 65,
          // 'A'.
          for (size_t k = i - 1; k < i + 2 && k < s.size(); k++) x = x * 8 + (s[k] - '0');
          v += static_cast<char>(x);
          i += 2;
        } else {
          v += e;  // \\, \' and \"
        }
    }
  }
  return v;
}

}  // namespace apikit::gofmt
