#pragma once

#include <string>

namespace apikit {

// A text in double quotes with quotes, backslashes and control characters
// escaped by a backslash: the %q of the error texts.
std::string quote(const std::string& s);

}  // namespace apikit
