// Mirrors go/printer/comment.go and go/doc/comment of Go 1.19; formatDocComment's name matches.
#include "gofmt/doccomment.h"

#include <algorithm>
#include <string_view>

#include "gofmt/unicode.h"
#include "gofmt/utf8.h"

namespace apikit::gofmt {

namespace {

using Lines = std::vector<std::string>;

// Go's strings.TrimSpace (Unicode white space).

std::string_view trimSpace(std::string_view s) {
  while (!s.empty()) {
    int w;
    char32_t r = decodeRune(s, 0, w);
    if (!isUnicodeSpaceRune(r)) break;
    s.remove_prefix(w);
  }
  while (!s.empty()) {
    int w;
    char32_t r = decodeLastRune(s, w);
    if (!isUnicodeSpaceRune(r)) break;
    s.remove_suffix(w);
  }
  return s;
}

bool startsWith(std::string_view s, std::string_view p) { return s.substr(0, p.size()) == p; }
bool endsWith(std::string_view s, std::string_view p) {
  return s.size() >= p.size() && s.substr(s.size() - p.size()) == p;
}

std::string_view leadingSpace(std::string_view s) {
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) i++;
  return s.substr(0, i);
}

std::string_view commonPrefix(std::string_view a, std::string_view b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i]) i++;
  return a.substr(0, i);
}

// A line that starts with a blank or tab: code, or a list item.
bool indented(std::string_view line) {
  return !line.empty() && (line[0] == ' ' || line[0] == '\t');
}

// Removes the indentation all lines share and the blank lines around them.
Lines unindent(Lines lines) {
  size_t b = 0, e = lines.size();
  while (b < e && lines[b].empty()) b++;
  while (e > b && lines[e - 1].empty()) e--;
  if (b == e) return {};
  std::string prefix(leadingSpace(lines[b]));
  for (size_t i = b + 1; i < e; i++)
    if (!lines[i].empty()) prefix = std::string(commonPrefix(prefix, leadingSpace(lines[i])));
  Lines out;
  for (size_t i = b; i < e; i++) {
    std::string_view line = lines[i];
    if (startsWith(line, prefix)) line.remove_prefix(prefix.size());
    if (trimSpace(line).empty()) line = {};
    out.emplace_back(line);
  }
  while (!out.empty() && out.front().empty()) out.erase(out.begin());
  while (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

// A list marker at the start of the line: ok, the number ("" for bullets)
// and the rest of the line.
bool listMarker(std::string_view line, std::string& num, std::string_view& rest) {
  line = trimSpace(line);
  if (line.empty()) return false;
  int w;
  char32_t r = decodeRune(line, 0, w);
  if (r == 0x2022 || r == '*' || r == '+' || r == '-') {
    num.clear();
    rest = line.substr(w);
  } else if (line[0] >= '0' && line[0] <= '9') {
    size_t n = 1;
    while (n < line.size() && line[n] >= '0' && line[n] <= '9') n++;
    if (n >= line.size() || (line[n] != '.' && line[n] != ')')) return false;
    num = std::string(line.substr(0, n));
    rest = line.substr(n + 1);
  } else {
    return false;
  }
  if (!indented(rest) || trimSpace(rest).empty()) return false;
  return true;
}

// Whether the line starts a list item: "- x", "* x", "+ x", "• x", "1. x",
// "1) x".
bool isList(std::string_view line) {
  std::string num;
  std::string_view rest;
  return listMarker(line, num, rest);
}

// "# Heading".
bool isHeading(std::string_view line) {
  return line.size() >= 2 && line[0] == '#' && (line[1] == ' ' || line[1] == '\t') &&
         trimSpace(line) != "#";
}

// The old implicit heading: one line between blank lines, before an
// unindented one, starting with a capital letter and ending with a letter
// or digit, without punctuation but "'s" and inner periods.
bool isOldHeading(std::string_view line, const Lines& all, size_t off) {
  if (off == 0 || !all[off - 1].empty() || off + 2 >= all.size() || !all[off + 1].empty() ||
      !leadingSpace(all[off + 2]).empty())
    return false;
  line = trimSpace(line);
  if (line.empty()) return false;
  int w;
  char32_t first = decodeRune(line, 0, w);
  if (!isUnicodeLetter(first) || !isUnicodeUpper(first)) return false;
  char32_t lastc = decodeLastRune(line, w);
  if (!isUnicodeLetter(lastc) && !isUnicodeDigit(lastc)) return false;
  if (line.find_first_of(";:!?+*/=[]{}_^&~%#@<\">\\") != std::string_view::npos) return false;
  if (line.find("\xC2\xB0") != std::string_view::npos ||
      line.find("\xC2\xA7") != std::string_view::npos)
    return false;
  for (size_t at = line.find('\''); at != std::string_view::npos; at = line.find('\'', at + 1)) {
    std::string_view b = line.substr(at + 1);
    if (b != "s" && !startsWith(b, "s ")) return false;
  }
  for (size_t at = line.find('.'); at != std::string_view::npos; at = line.find('.', at + 1)) {
    std::string_view b = line.substr(at + 1);
    if (b.empty() || b[0] == ' ') return false;
  }
  return true;
}

// What a run of lines of the comment is.
enum class SpanKind { para, heading, oldHeading, code, list };

struct Span {
  size_t start, end;
  SpanKind kind;
};

// The text cut into spans at blank lines and at changes of indentation:
// indented runs are code (or a list when they start with a marker), the
// others paragraphs or headings. A paragraph line ending with '{' or '\'
// before unindented text, or a list interrupting a paragraph, makes what
// follows part of an indented span (forceIndent): code pasted without its
// indentation stays code.
std::vector<Span> parseSpans(const Lines& lines) {
  std::vector<Span> spans;
  size_t i = 0;
  size_t forceIndent = 0;
  size_t watchdog = 2 * lines.size() + 2;
  for (;;) {
    while (i < lines.size() && lines[i].empty()) i++;
    if (i >= lines.size()) break;
    if (watchdog-- == 0) break;
    SpanKind kind;
    size_t start = i, end = i;
    if (i < forceIndent || indented(lines[i])) {
      bool unindentedListOK = isList(lines[i]) && i < forceIndent;
      i++;
      while (i < lines.size() && (lines[i].empty() || i < forceIndent || indented(lines[i]) ||
                                  (unindentedListOK && isList(lines[i])))) {
        if (lines[i].empty()) unindentedListOK = false;
        i++;
      }
      end = i;
      while (end > start && lines[end - 1].empty()) end--;
      if (end < lines.size() && startsWith(lines[end], "}")) end++;
      kind = isList(lines[start]) ? SpanKind::list : SpanKind::code;
    } else {
      i++;
      while (i < lines.size() && !lines[i].empty() && !indented(lines[i])) i++;
      end = i;
      if (i < lines.size() && !lines[i].empty() && !isList(lines[i])) {
        if (isList(lines[i - 1])) {
          forceIndent = end;
          end--;
          while (end > start && isList(lines[end - 1])) end--;
        } else if (endsWith(lines[i - 1], "{") || endsWith(lines[i - 1], "\\")) {
          forceIndent = end;
          end--;
        }
        if (start == end && forceIndent > start) {
          i = start;
          continue;
        }
      }
      if (end - start == 1 && isHeading(lines[start]))
        kind = SpanKind::heading;
      else if (end - start == 1 && isOldHeading(lines[start], lines, start))
        kind = SpanKind::oldHeading;
      else
        kind = SpanKind::para;
    }
    spans.push_back({start, end, kind});
    i = end;
  }
  return spans;
}

// The URL schemes that make text a link.
bool isScheme(std::string_view s) {
  static const char* const schemes[] = {"file", "ftp", "gopher", "http", "https", "mailto", "nntp"};
  for (const char* k : schemes)
    if (s == k) return true;
  return false;
}

struct LinkDef {
  std::string text, url;
  bool used = false;
  bool repeated = false;  // an earlier definition has the same text: never used
};

// "[text]: url", a link definition line.
bool parseLink(std::string_view line, LinkDef& def) {
  if (line.empty() || line[0] != '[') return false;
  size_t i = line.find("]:");
  if (i == std::string_view::npos || i + 3 >= line.size() ||
      (line[i + 2] != ' ' && line[i + 2] != '\t'))
    return false;
  def.text = std::string(line.substr(1, i - 1));
  std::string_view url = trimSpace(line.substr(i + 3));
  size_t j = url.find("://");
  if (j == std::string_view::npos || !isScheme(url.substr(0, j))) return false;
  def.url = std::string(url);
  return true;
}

// Characters that end a URL's host or path only when more of it follows.
bool isPunctByte(char c) { return std::string_view(".,:;?!").find(c) != std::string_view::npos; }

bool isHostByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("_@-.[]:").find(c) != std::string_view::npos;
}

bool isPathByte(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
         std::string_view("$'()*+&#=@~_/-[]{}%").find(c) != std::string_view::npos;
}

// The length of the URL that starts s (scheme://host/path), 0 if none.
size_t autoURL(std::string_view s) {
  size_t i;
  if (s.size() < 7) return 0;
  if (s[3] == ':')
    i = 3;
  else if (s[4] == ':')
    i = 4;
  else if (s[5] == ':')
    i = 5;
  else if (s[6] == ':')
    i = 6;
  else
    return 0;
  if (i + 3 > s.size() || s.substr(i, 3) != "://" || !isScheme(s.substr(0, i))) return 0;
  i += 3;
  if (i >= s.size() || !isHostByte(s[i]) || isPunctByte(s[i])) return 0;
  i++;
  size_t end = i;
  while (i < s.size() && isHostByte(s[i])) {
    if (!isPunctByte(s[i])) end = i + 1;
    i++;
  }
  i = end;
  std::string stack;
  end = i;
  for (; i < s.size(); i++) {
    char c = s[i];
    if (isPunctByte(c)) continue;
    if (!isPathByte(c)) break;
    if (c == '(') {
      stack += ')';
    } else if (c == '{') {
      stack += '}';
    } else if (c == '[') {
      stack += ']';
    } else if (c == ')' || c == '}' || c == ']') {
      if (stack.empty() || stack.back() != c) break;
      stack.pop_back();
    }
    if (stack.empty()) end = i + 1;
  }
  return end;
}

// The length of the Go identifier that starts s, 0 if none.
size_t identLength(std::string_view s) {
  size_t n = 0;
  while (n < s.size()) {
    auto c = static_cast<unsigned char>(s[n]);
    if (c < 0x80) {
      bool letter = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c == '_';
      bool digit = c >= '0' && c <= '9';
      if (letter || (digit && n > 0)) {
        n++;
        continue;
      }
      break;
    }
    int w;
    char32_t r = decodeRune(s, n, w);
    if (!isUnicodeLetter(r)) break;
    n += w;
  }
  return n;
}

// Smart quotes for `` and '' in running text; outside links (autoLink),
// URLs and identifiers are passed over whole.
std::string quoteText(std::string_view s, bool autoLink) {
  std::string w;
  size_t wrote = 0;
  for (size_t i = 0; i < s.size();) {
    std::string_view t = s.substr(i);
    if (size_t u = autoLink ? autoURL(t) : 0) {
      i += u;
      continue;
    }
    if (size_t id = autoLink ? identLength(t) : 0) {
      i += id;
      continue;
    }
    if (startsWith(t, "``")) {
      if (t.size() >= 3 && t[2] == '`') {
        i += 3;
        while (i < t.size() && t[i] == '`') i++;
        continue;
      }
      w.append(s.substr(wrote, i - wrote));
      w += "\xE2\x80\x9C";
      i += 2;
      wrote = i;
    } else if (startsWith(t, "''")) {
      w.append(s.substr(wrote, i - wrote));
      w += "\xE2\x80\x9D";
      i += 2;
      wrote = i;
    } else {
      i++;
    }
  }
  w.append(s.substr(wrote));
  return w;
}

// An exported Go identifier: its first letter upper case.
bool isExportedName(std::string_view s) {
  if (s.empty() || identLength(s) != s.size()) return false;
  int w;
  return isUnicodeUpper(decodeRune(s, 0, w));
}

// The standard library's packages that have no slash in their path.
bool isStdPackage(std::string_view s) {
  static const char* const names[] = {
      "bufio",   "bytes",   "context", "crypto",  "embed",   "encoding", "errors",
      "expvar",  "flag",    "fmt",     "hash",    "html",    "image",    "io",
      "log",     "math",    "mime",    "net",     "os",      "path",     "plugin",
      "reflect", "regexp",  "runtime", "sort",    "strconv", "strings",  "sync",
      "syscall", "testing", "time",    "unicode", "unsafe"};
  for (const char* n : names)
    if (s == n) return true;
  return false;
}

// An import path: elements of letters, digits and "-._~+", none empty or
// starting or ending with '.', not starting with '-'.
bool isImportPath(std::string_view s) {
  if (s.empty() || s[0] == '-') return false;
  for (;;) {
    size_t slash = s.find('/');
    std::string_view elem = s.substr(0, slash);
    if (elem.empty() || elem.front() == '.' || elem.back() == '.') return false;
    for (char c : elem)
      if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
            std::string_view("-._~+").find(c) != std::string_view::npos))
        return false;
    if (slash == std::string_view::npos) return true;
    s.remove_prefix(slash + 1);
  }
}

// Cuts "x.Name" into "x" and "Name" when what follows the last dot is an
// exported name; otherwise leaves the text whole.
bool splitDocName(std::string_view text, std::string_view& before, std::string_view& name) {
  size_t dot = text.rfind('.');
  name = dot == std::string_view::npos ? text : text.substr(dot + 1);
  if (!isExportedName(name)) {
    before = text;
    name = {};
    return false;
  }
  before = dot == std::string_view::npos ? std::string_view() : text.substr(0, dot);
  return true;
}

// Whether a rune may stand next to a doc link: punctuation or a blank.
bool bordersDocLink(char32_t r) { return r == ' ' || r == '\t' || r == '\n' || isUnicodePunct(r); }

// Whether "[text]" is a link to Go documentation, with before and after the
// paragraph text around it: [pkg], [pkg.Name], [pkg.Name.Method], an
// optional '*' first, pkg a standard package or an import path with a slash.
// Names of the current package are not known here, so [Name] is no link.
bool isDocLink(std::string_view text, std::string_view before, std::string_view after) {
  int w;
  if (!before.empty() && !bordersDocLink(decodeLastRune(before, w))) return false;
  if (!after.empty() && !bordersDocLink(decodeRune(after, 0, w))) return false;
  if (!text.empty() && text[0] == '*') text.remove_prefix(1);
  std::string_view pkg, name, recv;
  if (splitDocName(text, pkg, name)) splitDocName(pkg, pkg, recv);
  if (pkg.empty()) return false;
  if (pkg.find('/') != std::string_view::npos) return isImportPath(pkg);
  return isStdPackage(pkg);
}

struct ListItem {
  std::string number;
  std::vector<std::string> paras;
};

// One block of the parsed comment, as it is printed.
struct Block {
  SpanKind kind;
  std::string text;  // paragraph or heading text, code body
  std::vector<ListItem> items;
  bool forceBlankBefore = false;   // a list after a blank line
  bool forceBlankBetween = false;  // a list with a blank line among its items
  // A loose list (blank lines between items): one with a blank line in it,
  // or an item of several paragraphs.
  bool blankBetween() const {
    if (forceBlankBetween) return true;
    for (const auto& it : items)
      if (it.paras.size() != 1) return true;
    return false;
  }
};

std::string joinLines(const Lines& lines, size_t b, size_t e) {
  std::string s;
  for (size_t i = b; i < e; i++) {
    if (i > b) s += '\n';
    s += lines[i];
  }
  return s;
}

// s, each line after the first preceded by indent.
void writeIndented(std::string& out, const std::string& indent, std::string_view s) {
  while (!s.empty()) {
    size_t nl = s.find('\n');
    if (nl == std::string_view::npos) {
      out.append(s);
      break;
    }
    out.append(s.substr(0, nl + 1));
    out += indent;
    s.remove_prefix(nl + 1);
  }
}

// Parses doc comment text and prints it in canonical form (no markers).
std::string reformat(const std::string& text) {
  Lines raw = splitLines(text);
  Lines lines = unindent(std::move(raw));
  std::vector<Block> blocks;
  std::vector<LinkDef> links;
  auto paragraphDefs = [&](const Lines& ls, size_t b, size_t e) {
    std::vector<LinkDef> defs;
    for (size_t i = b; i < e; i++) {
      LinkDef def;
      if (!parseLink(ls[i], def)) return false;
      defs.push_back(def);
    }
    for (auto& d : defs) {
      for (const auto& l : links)
        if (l.text == d.text) d.repeated = true;
      links.push_back(d);
    }
    return true;
  };
  size_t prevEnd = 0;
  bool havePrev = false;
  for (const Span& s : parseSpans(lines)) {
    Block b;
    b.kind = s.kind;
    switch (s.kind) {
      case SpanKind::list: {
        b.forceBlankBefore = havePrev && prevEnd < s.start;
        std::string num0;
        std::string_view rest0;
        listMarker(lines[s.start], num0, rest0);
        ListItem* item = nullptr;
        Lines para;
        auto flush = [&] {
          if (item && !para.empty()) {
            Lines copy = para;
            if (!paragraphDefs(copy, 0, copy.size()))
              item->paras.push_back(joinLines(copy, 0, copy.size()));
          }
          para.clear();
        };
        for (size_t i = s.start; i < s.end; i++) {
          std::string_view line = lines[i];
          std::string num;
          std::string_view rest;
          if (listMarker(line, num, rest) && num.empty() == num0.empty()) {
            flush();
            b.items.push_back({num, {}});
            item = &b.items.back();
            line = rest;
          }
          line = trimSpace(line);
          if (line.empty()) {
            b.forceBlankBetween = true;
            flush();
            continue;
          }
          para.emplace_back(line);
        }
        flush();
        break;
      }
      case SpanKind::code: {
        Lines body(lines.begin() + static_cast<long>(s.start),
                   lines.begin() + static_cast<long>(s.end));
        body = unindent(std::move(body));
        for (const auto& l : body) b.text += l + "\n";
        break;
      }
      case SpanKind::oldHeading:
        b.text = std::string(trimSpace(lines[s.start]));
        break;
      case SpanKind::heading:
        b.text = std::string(trimSpace(std::string_view(lines[s.start]).substr(1)));
        break;
      case SpanKind::para:
        if (paragraphDefs(lines, s.start, s.end)) {
          prevEnd = s.end;
          havePrev = true;
          continue;
        }
        b.text = joinLines(lines, s.start, s.end);
        break;
    }
    blocks.push_back(std::move(b));
    prevEnd = s.end;
    havePrev = true;
  }
  // The texts in brackets, as Go reads them: a reference runs from the last
  // opening bracket before a closing one; its label leaves out every opening
  // bracket since the previous closing one, so "[a [b]" refers to "a b" and
  // "[[a]" to "a", and reads line breaks and tabs as blanks. A reference
  // that has a definition (marked used) or is a doc link cuts the text: the
  // smart quotes of the text before it, inside it and after it are each
  // worked out on their own.
  auto linkedText = [&](std::string_view t) {
    std::string out, label;
    size_t wrote = 0;
    size_t start = std::string_view::npos;
    for (size_t i = 0; i < t.size(); i++) {
      char c = t[i] == '\n' || t[i] == '\t' ? ' ' : t[i];
      if (c == '[') {
        if (start == std::string_view::npos) label.clear();
        start = i;
        continue;
      }
      if (start == std::string_view::npos) continue;
      if (c != ']') {
        label += c;
        continue;
      }
      bool linked = false;
      for (auto& d : links) {
        if (d.repeated || d.text != label) continue;
        d.used = true;
        linked = true;
      }
      if (linked ||
          isDocLink(t.substr(start + 1, i - start - 1), t.substr(0, start), t.substr(i + 1))) {
        out += quoteText(t.substr(wrote, start - wrote), true);
        out += '[';
        out += quoteText(t.substr(start + 1, i - start - 1), false);
        out += ']';
        wrote = i + 1;
      }
      start = std::string_view::npos;
    }
    out += quoteText(t.substr(wrote), true);
    return out;
  };
  std::string out;
  for (size_t i = 0; i < blocks.size(); i++) {
    const Block& b = blocks[i];
    // A blank line between blocks; a tight list follows its paragraph
    // directly.
    bool blankBefore = b.kind != SpanKind::list || b.forceBlankBefore || b.blankBetween();
    if (i > 0 && blankBefore) out += "\n";
    switch (b.kind) {
      case SpanKind::para:
        out += linkedText(b.text);
        out += "\n";
        break;
      case SpanKind::heading:
      case SpanKind::oldHeading:
        out += "# " + b.text + "\n";
        break;
      case SpanKind::code: {
        std::string_view md = b.text;
        while (!md.empty()) {
          size_t nl = md.find('\n');
          std::string_view line = md.substr(0, nl);
          if (!line.empty()) {
            out += '\t';
            out.append(line);
          }
          out += '\n';
          md.remove_prefix(nl == std::string_view::npos ? md.size() : nl + 1);
        }
        break;
      }
      case SpanKind::list: {
        bool loose = b.blankBetween();
        for (size_t k = 0; k < b.items.size(); k++) {
          const ListItem& it = b.items[k];
          if (k > 0 && loose) out += "\n";
          out += " ";
          if (it.number.empty())
            out += " - ";
          else
            out += it.number + ". ";
          for (size_t p = 0; p < it.paras.size(); p++) {
            if (p > 0) out += "\n    ";
            writeIndented(out, "    ", linkedText(it.paras[p]));
            out += "\n";
          }
        }
        break;
      }
    }
  }
  // The link definitions at the end: the used ones, then the others.
  for (int pass = 0; pass < 2; pass++) {
    bool used = pass == 0;
    bool first = true;
    for (const auto& d : links) {
      if (d.used != used) continue;
      if (first) {
        out += "\n";
        first = false;
      }
      out += "[" + d.text + "]: " + d.url + "\n";
    }
  }
  return out;
}

// A //line, //extern, //export or //word:word directive: kept out of the
// comment's text and printed after it.
bool isDirective(std::string_view c) {
  if (startsWith(c, "line ") || startsWith(c, "extern ") || startsWith(c, "export ")) return true;
  size_t colon = c.find(':');
  if (colon == std::string_view::npos || colon == 0 || colon + 1 >= c.size()) return false;
  for (size_t i = 0; i <= colon + 1; i++) {
    if (i == colon) continue;
    char b = c[i];
    if (!((b >= 'a' && b <= 'z') || (b >= '0' && b <= '9'))) return false;
  }
  return true;
}

// Whether every line after the first of a /*-comment starts with a star:
// such a comment is left as written.
bool allStars(std::string_view text) {
  for (size_t i = 0; i < text.size(); i++) {
    if (text[i] == '\n') {
      size_t j = i + 1;
      while (j < text.size() && (text[j] == ' ' || text[j] == '\t')) j++;
      if (j < text.size() && text[j] != '*') return false;
    }
  }
  return true;
}

}  // namespace

bool formatDocComment(const std::vector<Comment>& list, std::vector<Comment>& out,
                      std::deque<std::string>& store) {
  if (list.empty()) return false;
  Pos slash = list[0].pos;
  std::vector<const Comment*> directives;
  std::string text;
  bool block = false;
  if (list.size() == 1 && startsWith(list[0].text, "/*")) {
    std::string_view t = list[0].text;
    if (t.find('\n') == std::string_view::npos || allStars(t)) return false;
    if (t.size() < 4) return false;
    text = std::string(t.substr(2, t.size() - 4));
    block = true;
  } else if (startsWith(list[0].text, "//")) {
    for (const auto& c : list) {
      if (!startsWith(c.text, "//")) return false;
      std::string_view after = c.text.substr(2);
      if (isDirective(after)) {
        directives.push_back(&c);
        continue;
      }
      if (startsWith(after, " ")) after.remove_prefix(1);
      text.append(after);
      text += '\n';
    }
  } else {
    return false;
  }
  if (text.empty()) return false;
  std::string printed = reformat(text);
  out.clear();
  if (block) {
    store.push_back("/*\n" + printed + "*/");
    out.push_back({slash, store.back()});
  } else {
    std::string_view t = printed;
    while (!t.empty()) {
      size_t nl = t.find('\n');
      std::string_view line = t.substr(0, nl);
      t.remove_prefix(nl == std::string_view::npos ? t.size() : nl + 1);
      std::string c;
      if (line.empty())
        c = "//";
      else if (line[0] == '\t')
        c = "//" + std::string(line);
      else
        c = "// " + std::string(line);
      store.push_back(std::move(c));
      out.push_back({slash, store.back()});
    }
  }
  if (!directives.empty()) {
    store.push_back("//");
    out.push_back({slash, store.back()});
    for (const Comment* d : directives) out.push_back({slash, d->text});
  }
  return true;
}

std::vector<std::string> splitLines(std::string_view text) {
  std::vector<std::string> lines;
  size_t start = 0;
  for (;;) {
    size_t nl = text.find('\n', start);
    if (nl == std::string_view::npos) {
      lines.emplace_back(text.substr(start));
      return lines;
    }
    lines.emplace_back(text.substr(start, nl - start));
    start = nl + 1;
  }
}

}  // namespace apikit::gofmt
