// The indentation levels of the TypeScript outputs: four blanks a level.
#pragma once

#include <string>

namespace apikit {

inline const std::string kIndent1 = "    ";
inline const std::string kIndent2 = kIndent1 + kIndent1;
inline const std::string kIndent3 = kIndent2 + kIndent1;
inline const std::string kIndent4 = kIndent3 + kIndent1;
inline const std::string kIndent5 = kIndent4 + kIndent1;
inline const std::string kIndent6 = kIndent5 + kIndent1;

}  // namespace apikit
