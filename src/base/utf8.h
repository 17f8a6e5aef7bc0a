// UTF-8 sequences of text whose bytes may be anything.
#pragma once

#include <cstddef>
#include <string_view>

namespace apikit {

// The length of the valid UTF-8 sequence at s[i] and its code point, or
// length 0 when there is none (a stray continuation byte, a truncated or
// overlong sequence, a surrogate, beyond U+10FFFF). s[i] is not ASCII.
size_t utf8At(std::string_view s, size_t i, char32_t& cp);
inline size_t utf8Length(std::string_view s, size_t i) {
  char32_t cp = 0;
  return utf8At(s, i, cp);
}

// U+FFFD, what replaces a byte that is not valid UTF-8.
inline constexpr std::string_view kReplacementCharacter = "\xef\xbf\xbd";

}  // namespace apikit
