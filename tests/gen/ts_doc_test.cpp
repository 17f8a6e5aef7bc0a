// The JSDoc block of an element: its lines, and what no text can put into
// it (an end of the comment, a line break TypeScript reads, a tag).
#include "gen/parts/ts_doc.h"

#include <gtest/gtest.h>

#include <string>

namespace apikit {
namespace {

// Writes one Doc per case through writeTsDoc and compares the complete output, so indentation,
// comment frame and final line feed count as well. A case with neither text nor deprecation
// expects no output at all, and the deprecation tag comes after the text.
struct DocCase {
  const char* label;
  std::string text;
  bool deprecated;
  std::string block;  // at the indentation "  "
};

void PrintTo(const DocCase& c, std::ostream* os) { *os << c.label; }

class TsDoc : public ::testing::TestWithParam<DocCase> {};

TEST_P(TsDoc, WritesTheBlock) {
  // A new file for each case, so content holds this block alone.
  OutputFile f;
  writeTsDoc(f, "  ", Doc{GetParam().text, GetParam().deprecated});
  EXPECT_EQ(f.content, GetParam().block);
}

// The UTF-8 bytes of U+FFFD. Invalid input gets one per byte, eight in invalid_utf8, while the
// valid two-byte control \xc2\x85 gets one for the pair.
const std::string kFffd = "\xef\xbf\xbd";

INSTANTIATE_TEST_SUITE_P(
    Texts, TsDoc,
    ::testing::Values(
        DocCase{"nothing", "", false, ""},
        DocCase{"deprecated_only", "", true, "  /**\n   * @deprecated\n   */\n"},
        DocCase{"paragraphs", "First.\n\n  code\nLast.", true,
                "  /**\n   * First.\n   *\n   *   code\n   * Last.\n   * @deprecated\n   */\n"},
        DocCase{"comment_end", "a */ b **/ c*//", false,
                "  /**\n   * a *\\/ b **\\/ c*\\//\n   */\n"},
        DocCase{"line_ends",
                "a\rb\r\nc\xe2\x80\xa8"
                "d\xe2\x80\xa9"
                "e",
                false, "  /**\n   * a\n   * b\n   * c\n   * d\n   * e\n   */\n"},
        DocCase{
            "controls", std::string("a\0b\x01\x1b[0m\x7f\xc2\x85\tc", 13), false,
            "  /**\n   * a" + kFffd + "b" + kFffd + kFffd + "[0m" + kFffd + kFffd + "\tc\n   */\n"},
        DocCase{"invalid_utf8", "\xff\xc0\xaf\xed\xa0\x80\xe2\x80 \xc3\xa9\xf0\x9f\x98\x80", false,
                "  /**\n   * " + kFffd + kFffd + kFffd + kFffd + kFffd + kFffd + kFffd + kFffd +
                    " \xc3\xa9\xf0\x9f\x98\x80\n   */\n"},
        DocCase{"tags", "@deprecated no\n  @param x {@link y} a@b.c (@z) \xc3\xa9@w", false,
                "  /**\n   * \\@deprecated no\n   *   \\@param x {\\@link y} a@b.c (@z) "
                "\xc3\xa9\\@w\n   */\n"},
        DocCase{"blank_lines_and_ends", "\n \n a  \n\n b\t\n\n", false,
                "  /**\n   *  a\n   *\n   *  b\n   */\n"},
        DocCase{"only_blanks", " \r\n\xe2\x80\xa8\t", false, ""}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace apikit
