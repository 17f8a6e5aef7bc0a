#include "gen/parts/md_doc.h"

#include <algorithm>

#include "base/utf8.h"

namespace apikit {

namespace {

// The text as valid UTF-8 with line feeds and tabs as its only control
// characters: CR, CR LF, U+2028 and U+2029 a line feed, every other one
// (C0, DEL, C1) and every byte of invalid UTF-8 U+FFFD.
std::string plainText(std::string_view s) {
  std::string out;
  out.reserve(s.size());
  for (size_t i = 0; i < s.size();) {
    const auto c = static_cast<unsigned char>(s[i]);
    if (c < 0x80) {
      if (c == '\r') {
        if (i + 1 == s.size() || s[i + 1] != '\n') out += '\n';
      } else if ((c < 0x20 && c != '\n' && c != '\t') || c == 0x7f) {
        out += kReplacementCharacter;
      } else {
        out += static_cast<char>(c);
      }
      ++i;
      continue;
    }
    const size_t n = utf8Length(s, i);
    const std::string_view seq = s.substr(i, n);
    if (n == 0) {
      out += kReplacementCharacter;
      ++i;
      continue;
    }
    if (seq == "\xe2\x80\xa8" || seq == "\xe2\x80\xa9") {
      out += '\n';
    } else if (c == 0xc2 && static_cast<unsigned char>(s[i + 1]) < 0xa0) {
      out += kReplacementCharacter;  // C1
    } else {
      out.append(seq);
    }
    i += n;
  }
  return out;
}

bool isBlank(char c) { return c == ' ' || c == '\t'; }

bool isAsciiAlnum(char c) {
  return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// Where an ordered list marker's "." or ")" would be: after one to nine
// digits at the line's start; npos when there is none.
size_t orderedMarkerAt(std::string_view line) {
  size_t digits = 0;
  while (digits < line.size() && isDigit(line[digits])) ++digits;
  if (digits == 0 || digits > 9 || digits == line.size()) return std::string_view::npos;
  return line[digits] == '.' || line[digits] == ')' ? digits : std::string_view::npos;
}

// Whether a line (without its indentation) begins with a list marker.
bool beginsList(std::string_view line) {
  size_t end = std::string_view::npos;
  if (!line.empty() && (line[0] == '-' || line[0] == '*' || line[0] == '+')) {
    end = 1;
  } else if (size_t at = orderedMarkerAt(line); at != std::string_view::npos) {
    end = at + 1;
  }
  return end != std::string_view::npos && (end == line.size() || isBlank(line[end]));
}

// One line without its indentation, escaped.
std::string escapeLine(std::string_view line) {
  std::string out;
  out.reserve(line.size() + 8);
  const size_t marker = orderedMarkerAt(line);
  for (size_t i = 0; i < line.size(); ++i) {
    const char c = line[i];
    switch (c) {
      case '&':
        out += "&amp;";
        continue;
      case '<':
        out += "&lt;";
        continue;
      case '>':
        out += "&gt;";
        continue;
      case '\\':
      case '`':
      case '*':
      case '[':
      case ']':
      case '|':
      case '~':
        out += '\\';
        break;
      case '_':
        // Between letters or digits it opens and closes no emphasis.
        if (i == 0 || i + 1 == line.size() || !isAsciiAlnum(line[i - 1]) ||
            !isAsciiAlnum(line[i + 1])) {
          out += '\\';
        }
        break;
      case '#':
      case '-':
      case '+':
      case '=':
        if (i == 0) out += '\\';
        break;
      default:
        if (i == marker) out += '\\';
    }
    out += c;
  }
  return out;
}

struct Line {
  std::string text;  // escaped, without indentation; empty for a line without text
  bool own = false;  // indented deeper than the comment's text or a list item
};

// A line's indentation, a tab to the next multiple of four as Markdown
// counts it.
size_t indentWidth(std::string_view line) {
  size_t width = 0;
  for (char c : line) {
    if (c == ' ') {
      ++width;
    } else if (c == '\t') {
      width += 4 - width % 4;
    } else {
      break;
    }
  }
  return width;
}

std::vector<Line> linesOf(std::string_view comment) {
  const std::string text = plainText(comment);
  std::vector<std::string_view> raw;
  size_t least = std::string_view::npos;  // the least indentation of a line with text
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const std::string_view line(text.data() + start, end - start);
    if (line.find_first_not_of(" \t") != std::string_view::npos) {
      least = std::min(least, indentWidth(line));
    }
    raw.push_back(line);
    start = end + 1;
  }
  std::vector<Line> lines;
  for (std::string_view line : raw) {
    const bool deeper = indentWidth(line) > least;
    while (!line.empty() && isBlank(line.front())) line.remove_prefix(1);
    while (!line.empty() && isBlank(line.back())) line.remove_suffix(1);
    lines.push_back(Line{escapeLine(line), deeper || beginsList(line)});
  }
  return lines;
}

}  // namespace

std::vector<std::string> markdownParagraphs(std::string_view text) {
  std::vector<std::string> out;
  bool gap = false;  // an empty line since the last line with text
  for (Line& line : linesOf(text)) {
    if (line.text.empty()) {
      gap = !out.empty();
      continue;
    }
    if (gap) {
      out.emplace_back();
    } else if (!out.empty() && line.own) {
      out.back() += '\\';
    }
    gap = false;
    out.push_back(std::move(line.text));
  }
  return out;
}

std::string markdownLine(std::string_view text) {
  std::string out;
  for (const Line& line : linesOf(text)) {
    if (line.text.empty()) continue;
    if (!out.empty()) out += ' ';
    out += line.text;
  }
  return out;
}

}  // namespace apikit
