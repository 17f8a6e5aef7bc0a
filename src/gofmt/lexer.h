// Go scanner: tokens with byte positions, comments, automatic semicolons.
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "gofmt/token.h"

namespace apikit::gofmt {

// A source position: byte offset + 1, 0 when unknown.
using Pos = int32_t;
constexpr Pos noPos = 0;

// Line/column view of a position (1-based); line 0 means unknown.
struct Position {
  int offset = 0;
  int line = 0;
  int column = 0;
  bool valid() const { return line > 0; }
};

// The source text with its line table.
// Where a //line directive says the text that follows comes from.
struct LineDirective {
  int offset;  // first byte it applies to
  std::string filename;
  int line;
  int column;  // 0: unknown
};

// A position as error messages show it: after //line directives.
struct ReportedPosition {
  std::string filename;
  int line = 0;
  int column = 0;
  bool valid() const { return line > 0; }
  std::string text() const;  // "file:line:col", "line:col", or "line" without a column
};

struct Source {
  explicit Source(std::string_view text);
  std::string_view text;
  std::vector<int> lineStarts;  // offset of every line's first byte
  mutable size_t lastLine = 0;  // index of the line found last (lookups are mostly nearby)
  std::vector<LineDirective> directives;
  int lineOf(Pos p) const;  // 0 for noPos
  Position position(Pos p) const;
  ReportedPosition reported(Pos p) const;
  // Text that had to be rewritten (raw strings and comments without '\r').
  std::deque<std::string> owned;
};

struct SyntaxError {
  ReportedPosition pos;
  std::string msg;
};

// Collects errors the way go/scanner's ErrorList does.
struct ErrorList {
  std::vector<SyntaxError> list;
  void add(ReportedPosition pos, std::string msg) {
    list.push_back({std::move(pos), std::move(msg)});
  }
  // "LINE:COL: msg", plus " (and N more errors)" when there are several.
  std::string text() const;
};

struct Token {
  Pos pos = noPos;
  Tok tok = Tok::ILLEGAL;
  std::string_view lit;
};

class Scanner {
 public:
  Scanner(Source& src, ErrorList& errors);
  Token scan();

 private:
  void next();
  void skipRun(bool (*plain)(char));
  char32_t peek() const;
  void error(int offset, std::string msg);
  void skipWhitespace();
  bool findLineEnd();
  std::string_view scanComment();
  void lineDirective(int next, int offs, std::string_view text);
  std::string_view scanIdentifier();
  Tok scanNumber(std::string_view& lit);
  int digits(int base, int* invalid);
  bool scanEscape(char32_t quote);
  std::string_view scanString();
  std::string_view scanRune();
  std::string_view scanRawString();
  Tok switch2(Tok t0, Tok t1);
  Tok switch3(Tok t0, Tok t1, char32_t ch2, Tok t2);
  Tok switch4(Tok t0, Tok t1, char32_t ch2, Tok t2, Tok t3);

  Source& src_;
  ErrorList& errors_;
  std::string_view text_;
  char32_t ch_ = ' ';
  int offset_ = 0;
  int rdOffset_ = 0;
  int lineOffset_ = 0;  // start of the current line
  bool insertSemi_ = false;
};

bool isGoLetter(char32_t c);
bool isGoDigit(char32_t c);
// Decodes one UTF-8 rune at s[i]; width 1 and 0xFFFD for invalid bytes.
char32_t decodeRune(std::string_view s, size_t i, int& width);
// Number of runes in s (invalid bytes count one each).
int runeCount(std::string_view s);
// The value of a string literal that scanned without errors.
std::string unquote(std::string_view lit);
// Whether an import path (the literal's value) is one Go accepts.
bool isValidImportPath(std::string_view path);

}  // namespace apikit::gofmt
