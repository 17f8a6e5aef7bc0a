// Unicode character classes the scanner and printer need.
#pragma once

namespace apikit::gofmt {

bool isUnicodeLetter(char32_t c);     // categories Lu, Ll, Lt, Lm, Lo
bool isUnicodeDigit(char32_t c);      // category Nd
bool isUnicodeUpper(char32_t c);      // category Lu
bool isUnicodeGraphic(char32_t c);    // L, M, N, P, S and Zs
bool isUnicodePrint(char32_t c);      // L, M, N, P, S and the ASCII blank
bool isUnicodeSpaceRune(char32_t c);  // white space: \t..\r, blank, U+0085, U+00A0, Zs...

}  // namespace apikit::gofmt
