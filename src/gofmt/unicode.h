// Mirrors unicode/letter.go and graphic.go of Go 1.19 (classes used); IsLetter is isUnicodeLetter.
// Unicode character classes the scanner and printer need, as Go's unicode
// package of the oracle's toolchain has them (unicode.cpp is generated).
#pragma once

namespace apikit::gofmt {

bool isUnicodeLetter(char32_t c);     // unicode.IsLetter: categories Lu, Ll, Lt, Lm, Lo
bool isUnicodeDigit(char32_t c);      // unicode.IsDigit: category Nd
bool isUnicodeUpper(char32_t c);      // unicode.IsUpper
bool isUnicodeGraphic(char32_t c);    // unicode.IsGraphic: L, M, N, P, S and Zs
bool isUnicodePrint(char32_t c);      // unicode.IsPrint: L, M, N, P, S and the ASCII blank
bool isUnicodeSpaceRune(char32_t c);  // unicode.IsSpace: \t..\r, blank, U+0085, U+00A0, Zs...
bool isUnicodePunct(char32_t c);      // unicode.IsPunct: category P

}  // namespace apikit::gofmt
