/*
 * Checks the text helpers against literal input and output pairs; the tables use EXPECT_EQ in a
 * loop, so one failing row does not hide the rows after it.
 */
#include "base/text.h"

#include <gtest/gtest.h>

#include "base/quote.h"

namespace apikit {
namespace {

// Only the first character is raised and later letters are lowered, so userId gives Userid; an
// underscore starts no new word, so user_id gives User_id.
TEST(TitleCase, Table) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {"user_id", "User_id"},
      {"userId", "Userid"},
      {"ID", "Id"},
      {"page_size", "Page_size"},
      {"a1b", "A1b"},
      {"", ""},
      {"x", "X"},
      {"Zeta", "Zeta"},
  };
  for (const auto& c : cases) EXPECT_EQ(titleCase(c.in), c.out) << c.in;
}

TEST(UpperCase, Letters) { EXPECT_EQ(upperCase("card_2x"), "CARD_2X"); }

TEST(Join, Separators) {
  EXPECT_EQ(join({"a", "b", "c"}, " | "), "a | b | c");
  EXPECT_EQ(join({"a"}, ", "), "a");
  EXPECT_EQ(join({}, ", "), "");
}

// Go's %q of a valid UTF-8 text: quotes, backslashes and control bytes
// escaped, everything else (also non-ASCII) as it stands.
TEST(Quote, Table) {
  // These are std::string because one row begins with a NUL byte: its explicit length of 3 keeps
  // all three bytes, where a C string would end at once.
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"", R"("")"},
      {"plain", R"("plain")"},
      {"say \"hi\"", R"("say \"hi\"")"},
      {"a\\b", R"("a\\b")"},
      {"\a\b\f\n\r\t\v", R"("\a\b\f\n\r\t\v")"},
      {std::string("\x00\x1f\x7f", 3), R"("\x00\x1f\x7f")"},
      {"caf\xc3\xa9", "\"caf\xc3\xa9\""},
  };
  for (const auto& c : cases) EXPECT_EQ(quote(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace apikit
