// JSON string literals.
#pragma once

#include <string>
#include <string_view>

namespace apikit {

// Appends s to out as a JSON string literal, in double quotes: quotes and
// backslashes escaped, control characters as \b \f \n \r \t or \u00XX, and
// every byte that is not part of valid UTF-8 replaced by U+FFFD, so that
// the result is valid JSON whatever the bytes. For valid UTF-8 the same
// text as JavaScript's JSON.stringify.
void appendJsonString(std::string& out, std::string_view s);

std::string jsonString(std::string_view s);

}  // namespace apikit
