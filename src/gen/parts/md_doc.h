// The schema's comments as Markdown text for client.md: a comment shows as
// the text it is, never as Markdown structure or HTML. `<`, `>` and `&` are
// entities; the characters that could make a link, an image, emphasis, a
// code span, a table cell or a hard line break are escaped with a backslash,
// and so is the first character of a line that could open a heading, a
// list, a quote, a fence, a thematic break or a setext underline; no line
// is indented. CR, CR LF, U+2028 and U+2029 end a line; invalid UTF-8,
// NUL and the other control characters (tab aside) become U+FFFD.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace apikit {

// The comment as Markdown paragraphs: one line per line of the comment that
// has text, an empty line between paragraphs (none first or last). A line
// that the comment indents or begins with a list marker stays a line of its
// own (the line before it ends with a hard break). Empty for a comment
// without text.
std::vector<std::string> markdownParagraphs(std::string_view text);

// The comment on one line, for a list item's or a table cell's text: its
// lines with text joined by blanks.
std::string markdownLine(std::string_view text);

}  // namespace apikit
