/*
 * Holds isGoKeyword to Go's full list of 25 keywords and to a set of near misses, with the word at
 * hand in the failure message.
 */
#include <gtest/gtest.h>

#include "gofmt/gofmt.h"

namespace apikit::gofmt {
namespace {

TEST(GoKeyword, TheTwentyFiveAndNoOther) {
  for (const char* k : {"break",  "case",        "chan", "const",   "continue", "default", "defer",
                        "else",   "fallthrough", "for",  "func",    "go",       "goto",    "if",
                        "import", "interface",   "map",  "package", "range",    "return",  "select",
                        "struct", "switch",      "type", "var"}) {
    EXPECT_TRUE(isGoKeyword(k)) << k;
  }
  // Predeclared names such as nil are plain identifiers in Go; "fun" and "funcs" miss func by one
  // letter.
  for (const char* w : {"", "_", "iota", "nil", "true", "int", "string", "Func", "fun", "funcs",
                        "av", "variable", "a", "zz"}) {
    EXPECT_FALSE(isGoKeyword(w)) << w;
  }
}

}  // namespace
}  // namespace apikit::gofmt
