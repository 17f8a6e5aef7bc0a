// Mirrors unicode/utf8/utf8.go of Go 1.19 (the parts used); function names match.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace apikit::gofmt {

// Decodes one UTF-8 rune at s[i]; width 1 and 0xFFFD for invalid bytes.
char32_t decodeRune(std::string_view s, size_t i, int& width);
// Decodes the last rune of a non-empty s; width 1 and 0xFFFD when s does
// not end in a whole rune.
char32_t decodeLastRune(std::string_view s, int& width);
// The UTF-8 bytes of r.
std::string encodeRune(char32_t r);
// Number of runes in s (invalid bytes count one each).
int runeCount(std::string_view s);

}  // namespace apikit::gofmt
