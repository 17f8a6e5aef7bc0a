// The schema's comments as client.md writes them: paragraphs and one-line
// texts that show every character as itself, Markdown and HTML included.
#include "gen/parts/md_doc.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace apikit {
namespace {

using namespace std::literals;

std::string joined(const std::vector<std::string>& lines) {
  std::string out;
  for (const auto& line : lines) out += line + "\n";
  return out;
}

TEST(MarkdownDoc, ParagraphsAndLine) {
  const std::string R = "\ufffd";  // U+FFFD
  struct Case {
    std::string comment;
    std::string paragraphs;  // the lines, each with a line feed
    std::string line;
  } cases[] = {
      {"", "", ""},
      {"Plain text, with 1. a number.", "Plain text, with 1. a number.\n",
       "Plain text, with 1. a number."},
      // Lines of one paragraph, blank lines between paragraphs, none at the ends.
      {"\n\nTwo\nlines\n\n\n\nand more\n\n", "Two\nlines\n\nand more\n", "Two lines and more"},
      // HTML and entities as text.
      {"<script>alert(1)</script> <img src=x> &amp; & \"'",
       "&lt;script&gt;alert(1)&lt;/script&gt; &lt;img src=x&gt; &amp;amp; &amp; \"'\n",
       "&lt;script&gt;alert(1)&lt;/script&gt; &lt;img src=x&gt; &amp;amp; &amp; \"'"},
      // No link, image, emphasis, code span, strikethrough, cell or hard break;
      // an underscore inside a word stays.
      {"[x](javascript:alert(1)) ![i](u) **b** *i* _e_ snake_case `c` ~~s~~ a|b \\",
       "\\[x\\](javascript:alert(1)) !\\[i\\](u) \\*\\*b\\*\\* \\*i\\* \\_e\\_ snake_case \\`c\\` "
       "\\~\\~s\\~\\~ a\\|b \\\\\n",
       "\\[x\\](javascript:alert(1)) !\\[i\\](u) \\*\\*b\\*\\* \\*i\\* \\_e\\_ snake_case \\`c\\` "
       "\\~\\~s\\~\\~ a\\|b \\\\"},
      // What would open a block at a line's start: a heading, a list, a quote, a
      // fence, a thematic break, a setext underline, HTML, a code block.
      {"# h\n\n- a\n\n+ b\n\n12. c\n\n3) d\n\n> q\n\n```js\n\n~~~\n\n***\n\n___\n\nT\n---\n\nU\n"
       "===\n\n<div>\n\n    code",
       "\\# h\n\n\\- a\n\n\\+ b\n\n12\\. c\n\n3\\) d\n\n&gt; q\n\n\\`\\`\\`js\n\n\\~\\~\\~\n\n"
       "\\*\\*\\*\n\n\\_\\_\\_\n\nT\n\\---\n\nU\n\\===\n\n&lt;div&gt;\n\ncode\n",
       "\\# h \\- a \\+ b 12\\. c 3\\) d &gt; q \\`\\`\\`js \\~\\~\\~ \\*\\*\\* \\_\\_\\_ T \\--- "
       "U \\=== "
       "&lt;div&gt; code"},
      // A list item or a line indented deeper than the others keeps a line of
      // its own; the comment's own indentation goes.
      {" Items:\n   - one\n   - two\n Code:\n\ttotal := a * b\n Done.",
       "Items:\\\n\\- one\\\n\\- two\nCode:\\\ntotal := a \\* b\nDone.\n",
       "Items: \\- one \\- two Code: total := a \\* b Done."},
      // Control characters and invalid UTF-8 as U+FFFD, CR, CR LF and the
      // Unicode line and paragraph separators as line ends; other text as it is.
      {"a\0b\001c\177\xc2\x85 d\x80\xe2\x82 \xc0\xaf"s,
       "a" + R + "b" + R + "c" + R + R + " d" + R + R + R + " " + R + R + "\n",
       "a" + R + "b" + R + "c" + R + R + " d" + R + R + R + " " + R + R},
      {"a\rb\u2028c\u2029d\tend\r\nnext \u00a0 Gr\u00f6\u00dfe \U0001f600",
       "a\nb\nc\nd\tend\nnext \u00a0 Gr\u00f6\u00dfe \U0001f600\n",
       "a b c d\tend next \u00a0 Gr\u00f6\u00dfe \U0001f600"},
      // A comment of blanks and line ends only has no text.
      {" \r\n\t\n\xe2\x80\xa8", "", ""},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(joined(markdownParagraphs(c.comment)), c.paragraphs) << c.comment;
    EXPECT_EQ(markdownLine(c.comment), c.line) << c.comment;
  }
}

}  // namespace
}  // namespace apikit
