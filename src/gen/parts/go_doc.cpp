#include "gen/parts/go_doc.h"

#include "base/utf8.h"
#include "gofmt/unicode.h"
#include "gofmt/utf8.h"

namespace apikit {

namespace {

// A comment's text lines as Go reads them: each without the "//" and the
// one blank after it.
using Lines = std::vector<std::string>;

bool isBlankOrTab(char c) { return c == ' ' || c == '\t'; }

std::string_view trimLeft(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && isBlankOrTab(s[i])) ++i;
  return s.substr(i);
}

// Without the white space (Unicode's) it begins with.
std::string_view trimSpace(std::string_view s) {
  size_t i = 0;
  while (i < s.size()) {
    int width = 1;
    if (!gofmt::isUnicodeSpaceRune(gofmt::decodeRune(s, i, width))) break;
    i += static_cast<size_t>(width);
  }
  return s.substr(i);
}

// The blanks and tabs a line begins with.
std::string_view indentOf(std::string_view s) { return s.substr(0, s.size() - trimLeft(s).size()); }

bool isIndented(std::string_view s) { return !s.empty() && isBlankOrTab(s[0]); }

// Drops the white space (Unicode's) a line ends with.
void trimRight(std::string& s) {
  while (!s.empty()) {
    int width = 1;
    const char32_t r = gofmt::decodeLastRune(s, width);
    if (!gofmt::isUnicodeSpaceRune(r)) return;
    s.resize(s.size() - width);
  }
}

// The text's lines as one line comment each takes them: line breaks split
// lines, and what Go's scanner refuses or a reader would not see as text is
// U+FFFD.
Lines scannedLines(std::string_view text) {
  Lines lines(1);
  for (size_t i = 0; i < text.size();) {
    const unsigned char c = static_cast<unsigned char>(text[i]);
    if (c == '\n' || c == '\r') {
      lines.emplace_back();
      i += (c == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ? 2 : 1;
      continue;
    }
    if (c < 0x80) {
      if (c == '\t' || (c >= ' ' && c != 0x7F)) {
        lines.back().push_back(static_cast<char>(c));
      } else {
        lines.back().append(kReplacementCharacter);
      }
      ++i;
      continue;
    }
    int width = 1;
    const char32_t r = gofmt::decodeRune(text, i, width);
    if (r == 0x2028 || r == 0x2029) {
      lines.emplace_back();
    } else if ((r == 0xFFFD && width == 1) || r < 0xA0 || r == 0xFEFF) {
      lines.back().append(kReplacementCharacter);  // not UTF-8, a C1 control or a byte order mark
    } else {
      lines.back().append(text.substr(i, width));
    }
    i += width;
  }
  // A line loses one blank it begins with, as Go reads "// text": also a
  // line that a line break inside the text began.
  for (auto& line : lines) {
    if (line.starts_with(' ')) line.erase(0, 1);
    trimRight(line);
    // go vet takes a comment line whose first word is +build for a
    // misplaced build constraint: its plus sign becomes a full-width one.
    size_t at = 0;
    while (at < line.size()) {
      int width = 1;
      if (!gofmt::isUnicodeSpaceRune(gofmt::decodeRune(line, at, width))) break;
      at += width;
    }
    if (line.compare(at, 6, "+build") == 0) {
      int width = 1;
      if (at + 6 == line.size() ||
          gofmt::isUnicodeSpaceRune(gofmt::decodeRune(line, at + 6, width))) {
        line.replace(at, 1, "\xEF\xBC\x8B");  // U+FF0B
      }
    }
  }
  return lines;
}

// Without the indentation all its lines share, as Go reads a doc comment.
void unindent(Lines& lines) {
  const std::string* first = nullptr;
  size_t common = 0;
  for (const auto& line : lines) {
    if (line.empty()) continue;
    const std::string_view indent = indentOf(line);
    if (!first) {
      first = &line;
      common = indent.size();
      continue;
    }
    size_t n = 0;
    while (n < common && n < indent.size() && indent[n] == (*first)[n]) ++n;
    common = n;
  }
  if (common == 0) return;
  for (auto& line : lines) {
    if (!line.empty()) line.erase(0, common);
  }
}

// A list item's marker at the start of a line without its indentation: a
// bullet (*, +, - or U+2022) or a number with "." or ")", then a blank or a
// tab. `size` is 0 for a line without one.
struct Marker {
  size_t size = 0;
  bool numbered = false;
  std::string_view number;
};

Marker listMarker(std::string_view s) {
  Marker m;
  size_t n = 0;
  if (s.starts_with("\xE2\x80\xA2")) {
    n = 3;
  } else if (!s.empty() && (s[0] == '*' || s[0] == '+' || s[0] == '-')) {
    n = 1;
  } else {
    while (n < s.size() && s[n] >= '0' && s[n] <= '9') ++n;
    if (n == 0 || n >= s.size() || (s[n] != '.' && s[n] != ')')) return {};
    m.numbered = true;
    m.number = s.substr(0, n);
    ++n;
  }
  // The line ends in no blank, so text follows the blank or tab.
  if (n >= s.size() || !isBlankOrTab(s[n])) return {};
  m.size = n;
  return m;
}

// A "# Heading" line: its text, empty for another line.
std::string_view headingText(std::string_view s) {
  if (s.size() < 2 || s[0] != '#' || !isBlankOrTab(s[1])) return {};
  return trimSpace(s.substr(1));
}

// A line Go takes for a heading of the old kind (a line of its own between
// paragraphs, see oldHeadingAt) by its text: a capital first, a letter or a
// digit last, and no punctuation but for parentheses, commas, hyphens, a
// "." not before a blank and "'s" before a blank or at the end.
bool isOldHeadingText(std::string_view s) {
  int width = 1;
  if (!gofmt::isUnicodeUpper(gofmt::decodeRune(s, 0, width))) return false;
  const char32_t last = gofmt::decodeLastRune(s, width);
  if (!gofmt::isUnicodeLetter(last) && !gofmt::isUnicodeDigit(last)) return false;
  for (size_t i = 0; i < s.size(); i += width) {
    const char32_t r = gofmt::decodeRune(s, i, width);
    if (std::u32string_view(U";:!?+*/=[]{}_^\u00B0&\u00A7~%#@<\">\\").find(r) !=
        std::u32string_view::npos) {
      return false;
    }
    if (r == '\'' && !(s.substr(i + 1, 1) == "s" && (i + 2 == s.size() || s[i + 2] == ' '))) {
      return false;
    }
    if (r == '.' && i + 1 < s.size() && s[i + 1] == ' ') return false;
  }
  return true;
}

// Line i, a line of its own after a blank line (not the first), followed by
// blank lines and then a line that is not indented, with a heading's text.
bool oldHeadingAt(const Lines& lines, size_t i) {
  if (i == 0 || !lines[i - 1].empty() || i + 1 >= lines.size() || !lines[i + 1].empty()) {
    return false;
  }
  size_t next = i + 1;
  while (next < lines.size() && lines[next].empty()) ++next;
  return next < lines.size() && !isIndented(lines[next]) && isOldHeadingText(trimSpace(lines[i]));
}

// A link definition "[Text]: URL", its URL of a scheme Go links; its text
// and what follows the colon, empty for another line.
struct LinkDef {
  std::string text;
  std::string url;
};

LinkDef linkDef(std::string_view s) {
  if (!s.starts_with("[")) return {};
  const size_t close = s.find("]:");
  if (close == std::string_view::npos || close + 2 >= s.size() || !isBlankOrTab(s[close + 2])) {
    return {};
  }
  const std::string_view url = trimLeft(s.substr(close + 2));
  for (std::string_view scheme : {"http", "https", "ftp", "file", "gopher", "mailto", "nntp"}) {
    if (url.starts_with(scheme) && url.substr(scheme.size()).starts_with("://")) {
      return {std::string(s.substr(1, close - 1)), std::string(url)};
    }
  }
  return {};
}

bool allLinkDefs(const Lines& lines, size_t begin, size_t end) {
  for (size_t k = begin; k < end; ++k) {
    if (linkDef(lines[k]).url.empty()) return false;
  }
  return true;
}

// The text of a paragraph (its lines joined by line feeds) as gofmt writes
// it: "``" becomes U+201C and "''" U+201D. A run of three or more
// backquotes stays, up to where gofmt's skip of it ends (which depends on
// where the run stands in the text). Where a link may cut the text into
// several (a URL or a bracket), gofmt's quotes may differ: the text stays
// as it is and `settled` is false.
Lines paragraphLines(const Lines& lines, size_t begin, size_t end, bool& settled) {
  std::string s;
  for (size_t k = begin; k < end; ++k) s.append(k == begin ? "" : "\n").append(lines[k]);
  const bool links = s.find("://") != std::string::npos;
  const bool brackets = s.find('[') != std::string::npos;
  bool sure = true;
  std::string out;
  size_t wrote = 0;
  for (size_t i = 0; i < s.size();) {
    const bool backquotes = s.compare(i, 2, "``") == 0;
    if (!backquotes && s.compare(i, 2, "''") != 0) {
      ++i;
      continue;
    }
    if (backquotes && i + 2 < s.size() && s[i + 2] == '`') {
      sure = sure && !links && !brackets;
      const size_t run = i;
      i += 3;
      while (i < s.size() - run && s[run + i] == '`') ++i;
      continue;
    }
    sure = sure && (backquotes || !links);
    out.append(s, wrote, i - wrote).append(backquotes ? "\xE2\x80\x9C" : "\xE2\x80\x9D");
    i += 2;
    wrote = i;
  }
  settled = settled && sure;
  if (!sure) {
    return Lines(lines.begin() + static_cast<std::ptrdiff_t>(begin),
                 lines.begin() + static_cast<std::ptrdiff_t>(end));
  }
  out.append(s, wrote);
  Lines text;
  for (size_t at = 0;;) {
    const size_t nl = out.find('\n', at);
    text.push_back(out.substr(at, nl - at));
    if (nl == std::string::npos) return text;
    at = nl + 1;
  }
}

// A list: the lines [begin, end) from its first item on. A blank line
// anywhere in it sets every item apart (and the list from what comes
// before); other lines that start no item of the list's kind continue the
// item.
struct ListItem {
  std::string marker;
  std::vector<Lines> paragraphs;
};

void writeList(const Lines& lines, size_t begin, size_t end, bool blankBefore, Lines& out,
               std::vector<LinkDef>& defs, bool& settled) {
  const bool numbered = listMarker(trimLeft(lines[begin])).numbered;
  std::vector<ListItem> items;
  bool loose = false;
  bool afterBlank = false;
  for (size_t i = begin; i < end; ++i) {
    if (lines[i].empty()) {
      afterBlank = true;
      continue;
    }
    const std::string_view line = trimLeft(lines[i]);
    const Marker m = listMarker(line);
    if (m.size != 0 && m.numbered == numbered) {
      items.push_back({numbered ? " " + std::string(m.number) + ". " : "  - ", {{}}});
      items.back().paragraphs.back().emplace_back(trimSpace(line.substr(m.size)));
    } else {
      if (afterBlank) items.back().paragraphs.emplace_back();
      items.back().paragraphs.back().emplace_back(trimSpace(line));
    }
    loose = loose || afterBlank;
    afterBlank = false;
  }
  // An item's paragraph of link definitions goes to the end too; what gofmt
  // makes of the rest is not known here.
  for (ListItem& item : items) {
    std::erase_if(item.paragraphs, [&](const Lines& text) {
      if (!allLinkDefs(text, 0, text.size())) return false;
      for (const auto& line : text) defs.push_back(linkDef(line));
      settled = false;
      return true;
    });
  }
  if (!out.empty() && (loose || blankBefore)) out.emplace_back();
  for (size_t k = 0; k < items.size(); ++k) {
    if (k > 0 && loose) out.emplace_back();
    const ListItem& item = items[k];
    if (item.paragraphs.empty()) out.push_back(item.marker.substr(0, item.marker.size() - 1));
    for (size_t p = 0; p < item.paragraphs.size(); ++p) {
      if (p > 0) out.emplace_back();
      const Lines& text = item.paragraphs[p];
      const Lines quoted = paragraphLines(text, 0, text.size(), settled);
      for (size_t j = 0; j < quoted.size(); ++j) {
        out.push_back((p == 0 && j == 0 ? item.marker : "    ") + quoted[j]);
      }
    }
  }
}

// Indented lines: a code block, each line after one tab instead of the
// indentation they share.
void writeCode(const Lines& lines, size_t begin, size_t end, Lines& out) {
  Lines code(lines.begin() + static_cast<std::ptrdiff_t>(begin),
             lines.begin() + static_cast<std::ptrdiff_t>(end));
  unindent(code);
  if (!out.empty()) out.emplace_back();
  for (const auto& line : code) out.push_back(line.empty() ? "" : "\t" + line);
}

// The end of the span of indented lines (and the blank lines between
// them) from line i on.
size_t indentedEnd(const Lines& lines, size_t i) {
  size_t end = i;
  for (size_t k = i; k < lines.size() && (lines[k].empty() || isIndented(lines[k])); ++k) {
    if (!lines[k].empty()) end = k + 1;
  }
  return end;
}

// The end of a list that starts with text lines: the indented lines from
// line k on, the blank lines between them and, until a blank line comes,
// text lines that start items.
size_t textListEnd(const Lines& lines, size_t k) {
  size_t end = k;
  bool blank = false;
  for (; k < lines.size(); ++k) {
    if (lines[k].empty()) {
      blank = true;
    } else if (isIndented(lines[k]) || (!blank && listMarker(lines[k]).size != 0)) {
      end = k + 1;
    } else {
      break;
    }
  }
  return end;
}

// Text lines [begin, end): a heading, link definitions or a paragraph.
void writeText(const Lines& lines, size_t begin, size_t end, Lines& out, std::vector<LinkDef>& defs,
               bool& settled) {
  const std::string_view heading = end == begin + 1 ? headingText(lines[begin]) : "";
  if (!heading.empty() || (end == begin + 1 && oldHeadingAt(lines, begin))) {
    if (!out.empty()) out.emplace_back();
    out.push_back("# " + std::string(heading.empty() ? trimSpace(lines[begin]) : heading));
    return;
  }
  if (allLinkDefs(lines, begin, end)) {
    for (size_t k = begin; k < end; ++k) defs.push_back(linkDef(lines[k]));
    return;
  }
  if (!out.empty()) out.emplace_back();
  const Lines text = paragraphLines(lines, begin, end, settled);
  out.insert(out.end(), text.begin(), text.end());
}

// The lines as gofmt writes the doc comment they are: its blocks one
// after another, each after one blank line but for a list that directly
// follows what comes before, and the link definitions at the end after a
// blank line.
Lines canonicalLines(Lines lines, bool& settled) {
  unindent(lines);
  size_t blanks = 0;
  while (blanks < lines.size() && lines[blanks].empty()) ++blanks;
  lines.erase(lines.begin(), lines.begin() + static_cast<std::ptrdiff_t>(blanks));
  Lines out;
  std::vector<LinkDef> defs;
  for (size_t i = 0; i < lines.size();) {
    if (lines[i].empty()) {
      ++i;
      continue;
    }
    const bool blankBefore = i > 0 && lines[i - 1].empty();
    if (isIndented(lines[i])) {
      // Indented lines: a list when the first starts an item, else code.
      const size_t end = indentedEnd(lines, i);
      if (listMarker(trimLeft(lines[i])).size != 0) {
        writeList(lines, i, end, blankBefore, out, defs, settled);
      } else {
        writeCode(lines, i, end, out);
      }
      i = end;
      continue;
    }
    // Text lines; those that start items right before indented lines that
    // would be code start a list with them.
    size_t end = i;
    while (end < lines.size() && !lines[end].empty() && !isIndented(lines[end])) ++end;
    size_t items = end;
    if (end < lines.size() && isIndented(lines[end]) &&
        listMarker(trimLeft(lines[end])).size == 0) {
      while (items > i && listMarker(lines[items - 1]).size != 0) --items;
    }
    if (items > i) writeText(lines, i, items, out, defs, settled);
    if (items == end) {
      i = end;
      continue;
    }
    i = textListEnd(lines, end);
    writeList(lines, items, i, items == 0 ? false : lines[items - 1].empty(), out, defs, settled);
  }
  // gofmt writes the definitions the text uses before the others: where
  // one may be used, the order is not known here.
  if (!defs.empty()) out.emplace_back();
  for (const LinkDef& d : defs) {
    const std::string ref = "[" + d.text + "]";
    size_t refs = 0;
    for (const auto& line : lines) {
      for (size_t at = line.find(ref); at != std::string::npos; at = line.find(ref, at + 1)) {
        ++refs;
      }
    }
    for (const LinkDef& other : defs) refs -= other.text == d.text ? 1 : 0;
    if (refs != 0) settled = false;
    out.push_back("[" + d.text + "]: " + d.url);
  }
  return out;
}

// Whether a paragraph starts with "Deprecated: " (its line is not
// indented, whatever the others are).
bool hasDeprecatedParagraph(const Lines& lines) {
  for (size_t i = 0; i < lines.size(); ++i) {
    if ((i == 0 || lines[i - 1].empty() || isIndented(lines[i - 1])) &&
        lines[i].starts_with("Deprecated: ")) {
      return true;
    }
  }
  return false;
}

}  // namespace

GoDoc goDoc(const Doc& doc) {
  GoDoc out;
  if (doc.text.empty() && !doc.deprecated) return out;
  Lines lines = scannedLines(doc.text);
  if (doc.deprecated && !hasDeprecatedParagraph(lines)) {
    lines.emplace_back();
    lines.emplace_back(kGoDeprecated);
  }
  // gofmt may move link definitions after a line that then reads as a
  // heading, may leave no line unindented, and its quotes move where a run
  // of backquotes stands: the form it leaves as it is comes after more
  // rounds.
  for (int round = 0;; ++round) {
    Lines next = canonicalLines(lines, out.settled);
    if (next == lines) break;
    lines = std::move(next);
    if (round == 8) {
      out.settled = false;
      break;
    }
  }
  for (auto& line : lines) {
    line.insert(0, line.empty() || line[0] == '\t' ? "//" : "// ");
  }
  out.lines = std::move(lines);
  return out;
}

void writeGoDoc(OutputFile& f, std::string_view indent, const std::vector<std::string>& lines) {
  for (const auto& line : lines) f.P(indent, line);
}

}  // namespace apikit
