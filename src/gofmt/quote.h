// Mirrors strconv/quote.go of Go 1.19 (Unquote of well-formed literals); function names match.
#pragma once

#include <string>
#include <string_view>

namespace apikit::gofmt {

// The value of a hexadecimal digit; 16 for any other character.
int digitVal(char32_t c);
// The value of a string literal that scanned without errors.
std::string unquote(std::string_view lit);

}  // namespace apikit::gofmt
