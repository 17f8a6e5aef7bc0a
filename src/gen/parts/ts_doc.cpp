#include "gen/parts/ts_doc.h"

#include <string_view>
#include <vector>

#include "base/utf8.h"

namespace apikit {

namespace {

// An "@" after this character could begin a JSDoc tag (after a blank or at
// the start of a line) or an inline tag ("{@link"): anything but a visible
// ASCII character other than "{". prev is 0 at the start of a line.
bool beginsTag(char32_t prev) { return prev < 0x21 || prev > 0x7e || prev == '{'; }

// The text's lines as they may stand in a block comment, without blanks at
// their ends and without empty lines before the first or after the last.
// An "@" that could begin a tag is written "\@", so that the text adds no
// tag to the block (a tag's name or type is read as code, where a backtick,
// "/*" or U+FFFD could run to the end of the block, past "@deprecated").
std::vector<std::string> docLines(std::string_view text) {
  std::vector<std::string> lines(1);
  char32_t prev = 0;  // the last character of the line, as the text has it
  for (size_t i = 0; i < text.size();) {
    std::string& line = lines.back();
    const auto c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      lines.emplace_back();
      prev = 0;
      continue;
    }
    if (c >= 0x80) {
      char32_t cp = 0;
      const size_t n = utf8At(text, i, cp);
      if (cp == 0x2028 || cp == 0x2029) {
        lines.emplace_back();
        cp = 0;
      } else if (n == 0 || cp < 0xa0) {  // invalid, or a C1 control character
        line += kReplacementCharacter;
        cp = 0xfffd;
      } else {
        line += text.substr(i, n);
      }
      prev = cp;
      i += n == 0 ? 1 : n;
      continue;
    }
    if ((c < 0x20 && c != '\t') || c == 0x7f) {
      line += kReplacementCharacter;
      prev = 0xfffd;
      ++i;
      continue;
    }
    if (c == '/' && prev == '*') {
      line += '\\';
    } else if (c == '@' && beginsTag(prev)) {
      line += '\\';
    }
    line += static_cast<char>(c);
    prev = c;
    ++i;
  }
  for (std::string& line : lines) {
    while (!line.empty() && (line.back() == ' ' || line.back() == '\t')) line.pop_back();
  }
  size_t first = 0;
  while (first < lines.size() && lines[first].empty()) ++first;
  size_t last = lines.size();
  while (last > first && lines[last - 1].empty()) --last;
  return {lines.begin() + static_cast<std::ptrdiff_t>(first),
          lines.begin() + static_cast<std::ptrdiff_t>(last)};
}

}  // namespace

void writeTsDoc(OutputFile& f, const std::string& indent, const Doc& doc) {
  const std::vector<std::string> lines = docLines(doc.text);
  if (lines.empty() && !doc.deprecated) return;
  f.P(indent, "/**");
  for (const std::string& line : lines) {
    if (line.empty()) {
      f.P(indent, " *");
    } else {
      f.P(indent, " * ", line);
    }
  }
  if (doc.deprecated) f.P(indent, " * @deprecated");
  f.P(indent, " */");
}

}  // namespace apikit
