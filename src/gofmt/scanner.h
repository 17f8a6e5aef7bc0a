// Mirrors go/scanner/scanner.go of Go 1.19; function names match.
#pragma once

#include <string>
#include <string_view>

#include "gofmt/errors.h"
#include "gofmt/position.h"
#include "gofmt/token.h"

namespace apikit::gofmt {

struct Token {
  Pos pos = noPos;
  Tok tok = Tok::ILLEGAL;
  std::string_view lit;  // the text of names, literals, comments; "\n" for an inserted ';'
};

// Tokens with byte positions, comments, automatic semicolons.
class Scanner {
 public:
  Scanner(Source& src, ErrorList& errors);
  Token scan();

 private:
  void next();
  // Reads a run of bytes that need no check at once.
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

  Source& src_;  // the text; rewritten texts and line directives go here
  ErrorList& errors_;
  std::string_view text_;
  char32_t ch_ = ' ';        // the current character (eofCh at the end)
  int offset_ = 0;           // its offset
  int rdOffset_ = 0;         // the offset after it
  int lineOffset_ = 0;       // start of the current line
  bool insertSemi_ = false;  // a line end here ends the statement: a ';' is inserted
};

bool isGoLetter(char32_t c);
bool isGoDigit(char32_t c);

}  // namespace apikit::gofmt
