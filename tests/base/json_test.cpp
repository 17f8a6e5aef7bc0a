// JSON string literals of texts from the schema.
#include "base/json.h"

#include <gtest/gtest.h>

namespace apikit {
namespace {

TEST(JsonString, EscapesAndKeepsValidJson) {
  struct Case {
    std::string in;
    std::string out;
  } cases[] = {
      {"", "\"\""},
      {"plain /route/:id", "\"plain /route/:id\""},
      {"say \"hi\"", "\"say \\\"hi\\\"\""},
      {"a\\b", "\"a\\\\b\""},
      {"\b\f\n\r\t", "\"\\b\\f\\n\\r\\t\""},
      {std::string("\0\x01\x1f", 3), "\"\\u0000\\u0001\\u001f\""},
      {"\x7f", "\"\x7f\""},  // not a control character for JSON
      {"Größe 名前 \xf0\x9f\x98\x80", "\"Größe 名前 \xf0\x9f\x98\x80\""},
      // Not UTF-8: a stray continuation byte, a truncated sequence, an
      // overlong form, a surrogate, a code point beyond U+10FFFF.
      {"a\x80z", "\"a\xef\xbf\xbdz\""},
      {"\xe2\x82", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
      {"\xc0\xaf", "\"\xef\xbf\xbd\xef\xbf\xbd\""},
      {"\xed\xa0\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
      {"\xf4\x90\x80\x80", "\"\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\xef\xbf\xbd\""},
  };
  for (const auto& c : cases) EXPECT_EQ(jsonString(c.in), c.out) << c.in;
}

}  // namespace
}  // namespace apikit
