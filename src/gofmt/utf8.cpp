// Mirrors unicode/utf8/utf8.go of Go 1.19 (the parts used); function names match.
#include "gofmt/utf8.h"

#include <cstdint>
#include <cstring>

namespace apikit::gofmt {

// i must be below s.size(). The lead byte picks the length, and width stays 1 until a sequence has
// passed its checks, so a caller that adds width steps over bad input one byte at a time. A real
// U+FFFD in the text has width 3, which tells it from an error.
char32_t decodeRune(std::string_view s, size_t i, int& width) {
  auto b0 = static_cast<unsigned char>(s[i]);
  width = 1;
  if (b0 < 0x80) return b0;
  auto cont = [&](size_t k) -> int {
    // A sequence cut off by the end of s is as invalid as one with a wrong byte.
    if (i + k >= s.size()) return -1;
    auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return -1;
    return b & 0x3F;
  };
  // Leads C0 and C1 could only spell ASCII in two bytes, so they fall to the last return. C3 A9
  // gives 0xC0 | 0x29 = 0xE9.
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    int c1 = cont(1);
    if (c1 < 0) return 0xFFFD;
    width = 2;
    return ((b0 & 0x1F) << 6) | c1;
  }
  if (b0 >= 0xE0 && b0 <= 0xEF) {
    int c1 = cont(1), c2 = cont(2);
    if (c1 < 0 || c2 < 0) return 0xFFFD;
    char32_t r = ((b0 & 0x0F) << 12) | (c1 << 6) | c2;
    // Refuses UTF-16 surrogates and values that fit fewer bytes: E0 80 80 would give 0.
    if (r < 0x800 || (r >= 0xD800 && r <= 0xDFFF)) return 0xFFFD;
    width = 3;
    return r;
  }
  if (b0 >= 0xF0 && b0 <= 0xF4) {
    int c1 = cont(1), c2 = cont(2), c3 = cont(3);
    if (c1 < 0 || c2 < 0 || c3 < 0) return 0xFFFD;
    char32_t r = ((b0 & 0x07) << 18) | (c1 << 12) | (c2 << 6) | c3;
    // F4 90 80 80 would give 0x110000, just past the last code point.
    if (r < 0x10000 || r > 0x10FFFF) return 0xFFFD;
    width = 4;
    return r;
  }
  return 0xFFFD;
}

char32_t decodeLastRune(std::string_view s, int& width) {
  // A rune starts at most three continuation bytes before the end.
  size_t i = s.size() - 1;
  while (i > 0 && s.size() - i < 4 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) i--;
  char32_t r = decodeRune(s, i, width);
  // The rune must reach exactly to the end. For "a" followed by byte 80, the step back finds "a"
  // with width 1, which leaves the 80 over as an invalid byte.
  if (i + static_cast<size_t>(width) != s.size()) {
    width = 1;
    return 0xFFFD;
  }
  return r;
}

std::string encodeRune(char32_t r) {
  std::string s;
  if (r < 0x80) {
    s += static_cast<char>(r);
  } else if (r < 0x800) {
    s += static_cast<char>(0xC0 | (r >> 6));
    s += static_cast<char>(0x80 | (r & 0x3F));
  } else if (r < 0x10000) {
    s += static_cast<char>(0xE0 | (r >> 12));
    s += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (r & 0x3F));
  } else {
    s += static_cast<char>(0xF0 | (r >> 18));
    s += static_cast<char>(0x80 | ((r >> 12) & 0x3F));
    s += static_cast<char>(0x80 | ((r >> 6) & 0x3F));
    s += static_cast<char>(0x80 | (r & 0x3F));
  }
  return s;
}

int runeCount(std::string_view s) {
  int n = 0;
  size_t i = 0;
  // Eight ASCII bytes at a time, the common case.
  for (; i + 8 <= s.size(); i += 8) {
    uint64_t word;
    std::memcpy(&word, s.data() + i, 8);
    // A top bit set in one of the eight bytes means non-ASCII, whatever the byte order. The loop
    // below then counts the whole rest.
    if (word & 0x8080808080808080u) break;
    n += 8;
  }
  while (i < s.size()) {
    auto b = static_cast<unsigned char>(s[i]);
    if (b < 0x80) {
      i++;
    } else {
      int w;
      decodeRune(s, i, w);
      i += w;
    }
    n++;
  }
  return n;
}

}  // namespace apikit::gofmt
