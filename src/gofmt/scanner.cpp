// Mirrors go/scanner/scanner.go of Go 1.19; function names match.
#include "gofmt/scanner.h"

#include <cstdint>
#include <cstdio>

#include "gofmt/quote.h"
#include "gofmt/unicode.h"
#include "gofmt/utf8.h"

namespace apikit::gofmt {

namespace {

constexpr char32_t eofCh = static_cast<char32_t>(-1);  // ch_ at the end of the text
constexpr char32_t bom = 0xFEFF;                       // byte order mark

bool isDecimal(char32_t c) { return c >= '0' && c <= '9'; }
bool isHex(char32_t c) { return isDecimal(c) || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }
char32_t lower(char32_t c) { return c | 0x20; }

// The kind of a number literal by its prefix, for error messages.
std::string litName(char32_t prefix) {
  switch (prefix) {
    case 'x':
      return "hexadecimal literal";
    case 'o':
    case '0':
      return "octal literal";
    case 'b':
      return "binary literal";
  }
  return "decimal literal";
}

bool isPrintRune(char32_t r) { return r <= 0x10FFFF && isUnicodePrint(r); }

// "%#U" of Go's fmt: U+0040 '@'.
std::string formatU(char32_t r) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "U+%04X", static_cast<unsigned>(r));
  std::string s = buf;
  if (isPrintRune(r)) s += " '" + encodeRune(r) + "'";
  return s;
}

// "%q" of a rune.
std::string quoteRune(char32_t r) {
  if (r == '\'') return "'\\''";
  if (r == '\\') return "'\\\\'";
  if (isPrintRune(r)) return "'" + encodeRune(r) + "'";
  char buf[32];
  if (r < 0x10000)
    std::snprintf(buf, sizeof buf, "'\\u%04x'", static_cast<unsigned>(r));
  else
    std::snprintf(buf, sizeof buf, "'\\U%08x'", static_cast<unsigned>(r));
  return buf;
}

// The index of the first '_' in number literal x that does not separate
// two digits (or a prefix and a digit), or -1.
int invalidSep(std::string_view x) {
  char32_t x1 = ' ';
  char32_t d = '.';
  size_t i = 0;
  if (x.size() >= 2 && x[0] == '0') {
    x1 = lower(static_cast<unsigned char>(x[1]));
    if (x1 == 'x' || x1 == 'o' || x1 == 'b') {
      d = '0';
      i = 2;
    }
  }
  for (; i < x.size(); i++) {
    char32_t p = d;
    d = static_cast<unsigned char>(x[i]);
    if (d == '_') {
      if (p != '0') return static_cast<int>(i);
    } else if (isDecimal(d) || (x1 == 'x' && isHex(d))) {
      d = '0';
    } else {
      if (p == '_') return static_cast<int>(i) - 1;
      d = '.';
    }
  }
  if (d == '_') return static_cast<int>(x.size()) - 1;
  return -1;
}

}  // namespace

bool isGoLetter(char32_t c) { return c == '_' || isUnicodeLetter(c); }

bool isGoDigit(char32_t c) { return isUnicodeDigit(c); }

// A byte order mark is allowed as the text's first character only, and
// skipped there.
Scanner::Scanner(Source& src, ErrorList& errors) : src_(src), errors_(errors), text_(src.text) {
  next();
  if (ch_ == bom) next();
}

void Scanner::error(int offset, std::string msg) {
  errors_.add(src_.reported(offset + 1), std::move(msg));
}

// The next character into ch_. NUL, invalid UTF-8 and a byte order mark
// after the start are errors but scanned on (invalid bytes as U+FFFD).
void Scanner::next() {
  if (rdOffset_ < static_cast<int>(text_.size())) {
    offset_ = rdOffset_;
    if (ch_ == '\n') lineOffset_ = offset_;
    auto b = static_cast<unsigned char>(text_[rdOffset_]);
    char32_t r = b;
    int w = 1;
    if (b == 0) {
      error(offset_, "illegal character NUL");
    } else if (b >= 0x80) {
      r = decodeRune(text_, rdOffset_, w);
      if (r == 0xFFFD && w == 1)
        error(offset_, "illegal UTF-8 encoding");
      else if (r == bom && offset_ > 0)
        error(offset_, "illegal byte order mark");
    }
    rdOffset_ += w;
    ch_ = r;
  } else {
    offset_ = static_cast<int>(text_.size());
    if (ch_ == '\n') lineOffset_ = offset_;
    ch_ = eofCh;
  }
}

// Reads a run of plain bytes at once, where next() would find nothing to
// report: if ch_ is plain, ch_ becomes the last plain byte in a row, as
// next() would leave it. Plain bytes are ASCII, and neither NUL nor a line
// feed.
void Scanner::skipRun(bool (*plain)(char)) {
  if (ch_ >= 0x80 || !plain(static_cast<char>(ch_))) return;
  int n = static_cast<int>(text_.size());
  int i = rdOffset_;
  while (i < n && plain(text_[i])) i++;
  if (i == rdOffset_) return;
  offset_ = i - 1;
  rdOffset_ = i;
  ch_ = static_cast<unsigned char>(text_[i - 1]);
}

char32_t Scanner::peek() const {
  if (rdOffset_ < static_cast<int>(text_.size()))
    return static_cast<unsigned char>(text_[rdOffset_]);
  return 0;
}

// A line end is white space unless a semicolon would go there.
void Scanner::skipWhitespace() {
  while (ch_ == ' ' || ch_ == '\t' || (ch_ == '\n' && !insertSemi_) || ch_ == '\r') next();
}

// With ch_ just past a '/' that starts a comment, after a token that ends
// a statement: whether a line end (or the end of the text) comes before the
// next token, through any /*-comments on this line. Then a semicolon goes
// before the comment. The scan position is put back either way.
bool Scanner::findLineEnd() {
  int start = offset_ - 1;
  auto restore = [&] {
    ch_ = '/';
    offset_ = start;
    rdOffset_ = start + 1;
    next();
  };
  while (ch_ == '/' || ch_ == '*') {
    if (ch_ == '/') {
      restore();
      return true;
    }
    next();
    while (ch_ != eofCh) {
      char32_t c = ch_;
      if (c == '\n') {
        restore();
        return true;
      }
      next();
      if (c == '*' && ch_ == '/') {
        next();
        break;
      }
    }
    skipWhitespace();
    if (ch_ == eofCh || ch_ == '\n') {
      restore();
      return true;
    }
    if (ch_ != '/') {
      restore();
      return false;
    }
    next();
  }
  restore();
  return false;
}

// A comment's text, without the carriage returns Go drops from it; a
// //line or /*line comment is read as a line directive.
std::string_view Scanner::scanComment() {
  int offs = offset_ - 1;
  int numCR = 0;
  int after = -1;  // offset right after the comment; -1 when unterminated
  if (ch_ == '/') {
    next();
    while (ch_ != '\n' && ch_ != eofCh) {
      if (ch_ == '\r') numCR++;
      next();
    }
    after = offset_;
    if (ch_ == '\n') after++;
  } else {
    next();
    bool closed = false;
    while (ch_ != eofCh) {
      char32_t c = ch_;
      if (c == '\r') numCR++;
      next();
      if (c == '*' && ch_ == '/') {
        next();
        closed = true;
        after = offset_;
        break;
      }
    }
    if (!closed) error(offs, "comment not terminated");
  }
  std::string_view lit = text_.substr(offs, offset_ - offs);
  // A //-comment ends before the "\r\n" of a Windows line end.
  if (numCR > 0 && lit.size() >= 2 && lit[1] == '/' && lit.back() == '\r') {
    lit.remove_suffix(1);
    numCR--;
  }
  // A directive: //line at the start of a line, or /*line anywhere; it
  // applies from the byte after it.
  if (after >= 0 && (lit[1] == '*' || offs == lineOffset_) && lit.substr(2, 5) == "line ")
    lineDirective(after, offs, lit);
  if (numCR > 0) {
    // In a /*-style comment, a \r between * and / stays: without it the
    // comment would end early.
    bool block = lit[1] == '*';
    std::string s;
    for (size_t j = 0; j < lit.size(); j++) {
      char ch = lit[j];
      if (ch != '\r' ||
          (block && s.size() > 2 && s.back() == '*' && j + 1 < lit.size() && lit[j + 1] == '/'))
        s += ch;
    }
    src_.owned.push_back(std::move(s));
    return src_.owned.back();
  }
  return lit;
}

namespace {

// The number after the last ':' of text: its start (0 without ':') and
// whether it is a number. Any number of leading zeros is fine; a number
// up to 2^64-1 is taken and wraps to a negative one past 2^63-1, which
// passes the range checks after it, as it does in Go.
int trailingDigits(std::string_view text, int64_t& n, bool& ok) {
  size_t i = text.rfind(':');
  ok = false;
  n = 0;
  if (i == std::string_view::npos) return 0;
  std::string_view digits = text.substr(i + 1);
  if (!digits.empty()) {
    ok = true;
    uint64_t v = 0;
    for (char c : digits) {
      auto d = static_cast<unsigned>(c - '0');
      if (c < '0' || c > '9' || v > (UINT64_MAX - d) / 10) {
        ok = false;
        break;
      }
      v = v * 10 + d;
    }
    n = static_cast<int64_t>(v);
  }
  return static_cast<int>(i) + 1;
}

// filepath.Clean for slash-separated names.
std::string cleanPath(std::string_view p) {
  bool rooted = !p.empty() && p[0] == '/';
  std::vector<std::string_view> parts;
  size_t i = 0;
  while (i <= p.size()) {
    size_t j = p.find('/', i);
    if (j == std::string_view::npos) j = p.size();
    std::string_view part = p.substr(i, j - i);
    if (part.empty() || part == ".") {
    } else if (part == "..") {
      if (!parts.empty() && parts.back() != "..")
        parts.pop_back();
      else if (!rooted)
        parts.push_back(part);
    } else {
      parts.push_back(part);
    }
    i = j + 1;
  }
  std::string out = rooted ? "/" : "";
  for (size_t k = 0; k < parts.size(); k++) {
    if (k > 0) out += "/";
    out.append(parts[k]);
  }
  if (out.empty()) out = ".";
  return out;
}

}  // namespace

// "line filename:line" or "line filename:line:col" (the filename may hold
// ':'); one without a ':' is no directive, a bad number after it an error. An empty filename with a
// column keeps the one before. Directives are kept in order of the text, each from offset next on.
void Scanner::lineDirective(int next, int offs, std::string_view text) {
  if (text[1] == '*') text.remove_suffix(2);
  text.remove_prefix(7);
  offs += 7;
  int64_t n;
  bool ok;
  int i = trailingDigits(text, n, ok);
  if (i == 0) return;
  if (!ok) {
    error(offs + i, "invalid line number: " + std::string(text.substr(i)));
    return;
  }
  constexpr int maxLineCol = (1 << 30) - 1;
  int64_t line, col = 0;
  int64_t n2;
  bool ok2;
  int i2 = trailingDigits(text.substr(0, i - 1), n2, ok2);
  if (ok2) {
    std::swap(i, i2);
    line = n2;
    col = n;
    if (col == 0 || col > maxLineCol) {
      error(offs + i2, "invalid column number: " + std::string(text.substr(i2)));
      return;
    }
    text = text.substr(0, i2 - 1);
  } else {
    line = n;
  }
  if (line == 0 || line > maxLineCol) {
    error(offs + i, "invalid line number: " + std::string(text.substr(i)));
    return;
  }
  std::string filename(text.substr(0, i - 1));
  if (filename.empty() && ok2)
    filename = src_.reported(offs + 1).filename;
  else if (!filename.empty())
    filename = cleanPath(filename);
  auto& d = src_.directives;
  // One at the very end of the file counts only when it is the first, as in Go.
  if (d.empty() || (d.back().offset < next && next < static_cast<int>(text_.size())))
    d.push_back({next, filename, line, col});
}

// ASCII letters and digits by runs; other letters and digits one by one.
std::string_view Scanner::scanIdentifier() {
  int offs = offset_;
  skipRun([](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_';
  });
  while (isGoLetter(ch_) || isGoDigit(ch_)) next();
  return text_.substr(offs, offset_ - offs);
}

// Digits and '_' of a number. Returns bit 0 for a digit seen, bit 1 for
// a '_'; *invalid: the offset of the first digit too large for the base.
int Scanner::digits(int base, int* invalid) {
  int digsep = 0;
  if (base <= 10) {
    char32_t max = '0' + base;
    while (isDecimal(ch_) || ch_ == '_') {
      int ds = 1;
      if (ch_ == '_')
        ds = 2;
      else if (ch_ >= max && invalid && *invalid < 0)
        *invalid = offset_;
      digsep |= ds;
      next();
    }
  } else {
    while (isHex(ch_) || ch_ == '_') {
      digsep |= ch_ == '_' ? 2 : 1;
      next();
    }
  }
  return digsep;
}

// A number literal: prefix, mantissa, exponent, 'i' suffix, with the
// errors Go's scanner reports on malformed ones.
Tok Scanner::scanNumber(std::string_view& lit) {
  int offs = offset_;
  Tok tok = Tok::ILLEGAL;
  int base = 10;
  char32_t prefix = 0;
  int digsep = 0;
  int invalid = -1;
  if (ch_ != '.') {
    tok = Tok::INT;
    if (ch_ == '0') {
      next();
      switch (lower(ch_)) {
        case 'x':
          next();
          base = 16;
          prefix = 'x';
          break;
        case 'o':
          next();
          base = 8;
          prefix = 'o';
          break;
        case 'b':
          next();
          base = 2;
          prefix = 'b';
          break;
        default:
          base = 8;
          prefix = '0';
          digsep = 1;
      }
    }
    digsep |= digits(base, &invalid);
    if (ch_ == '.' && (prefix == 'o' || prefix == 'b')) {
      // handled below
    }
  }
  if (ch_ == '.') {
    tok = Tok::FLOAT;
    if (prefix == 'o' || prefix == 'b') error(offset_, "invalid radix point in " + litName(prefix));
    next();
    digsep |= digits(base, &invalid);
  }
  if ((digsep & 1) == 0) error(offset_, litName(prefix) + " has no digits");
  char32_t e = lower(ch_);
  if (e == 'e' || e == 'p') {
    if (e == 'e' && prefix != 0 && prefix != '0')
      error(offset_, quoteRune(ch_) + " exponent requires decimal mantissa");
    else if (e == 'p' && prefix != 'x')
      error(offset_, quoteRune(ch_) + " exponent requires hexadecimal mantissa");
    next();
    tok = Tok::FLOAT;
    if (ch_ == '+' || ch_ == '-') next();
    int ds = digits(10, nullptr);
    digsep |= ds;
    if ((ds & 1) == 0) error(offset_, "exponent has no digits");
  } else if (prefix == 'x' && tok == Tok::FLOAT) {
    error(offset_, "hexadecimal mantissa requires a 'p' exponent");
  }
  if (ch_ == 'i') {
    tok = Tok::IMAG;
    next();
  }
  lit = text_.substr(offs, offset_ - offs);
  if (tok == Tok::INT && invalid >= 0) {
    error(invalid, "invalid digit " + quoteRune(static_cast<unsigned char>(lit[invalid - offs])) +
                       " in " + litName(prefix));
  }
  if (digsep & 2) {
    int i = invalidSep(lit);
    if (i >= 0) error(offs + i, "'_' must separate successive digits");
  }
  return tok;
}

// The escape after a '\\'; false (with an error) when malformed.
bool Scanner::scanEscape(char32_t quote) {
  int offs = offset_;
  int n;
  uint32_t base, max;
  switch (ch_) {
    case 'a':
    case 'b':
    case 'f':
    case 'n':
    case 'r':
    case 't':
    case 'v':
    case '\\':
      next();
      return true;
    case '0':
    case '1':
    case '2':
    case '3':
    case '4':
    case '5':
    case '6':
    case '7':
      n = 3;
      base = 8;
      max = 255;
      break;
    case 'x':
      next();
      n = 2;
      base = 16;
      max = 255;
      break;
    case 'u':
      next();
      n = 4;
      base = 16;
      max = 0x10FFFF;
      break;
    case 'U':
      next();
      n = 8;
      base = 16;
      max = 0x10FFFF;
      break;
    default:
      if (ch_ == quote) {
        next();
        return true;
      }
      error(offs, ch_ == eofCh ? "escape sequence not terminated" : "unknown escape sequence");
      return false;
  }
  uint32_t x = 0;
  for (; n > 0; n--) {
    auto d = static_cast<uint32_t>(ch_ == eofCh ? 16 : digitVal(ch_));
    if (d >= base) {
      if (ch_ == eofCh)
        error(offset_, "escape sequence not terminated");
      else
        error(offset_, "illegal character " + formatU(ch_) + " in escape sequence");
      return false;
    }
    x = x * base + d;
    next();
  }
  if (x > max || (x >= 0xD800 && x < 0xE000)) {
    error(offs, "escape sequence is invalid Unicode code point");
    return false;
  }
  return true;
}

std::string_view Scanner::scanString() {
  int offs = offset_ - 1;
  for (;;) {
    char32_t c = ch_;
    if (c == '\n' || c == eofCh) {
      error(offs, "string literal not terminated");
      break;
    }
    next();
    if (c == '"') break;
    if (c == '\\') scanEscape('"');
  }
  return text_.substr(offs, offset_ - offs);
}

std::string_view Scanner::scanRune() {
  int offs = offset_ - 1;
  bool valid = true;
  int n = 0;
  for (;;) {
    char32_t c = ch_;
    if (c == '\n' || c == eofCh) {
      if (valid) {
        error(offs, "rune literal not terminated");
        valid = false;
      }
      break;
    }
    next();
    if (c == '\'') break;
    n++;
    if (c == '\\') {
      if (!scanEscape('\'')) valid = false;
    }
  }
  if (valid && n != 1) error(offs, "illegal rune literal");
  return text_.substr(offs, offset_ - offs);
}

// A raw string; carriage returns are dropped from its text, as Go does.
std::string_view Scanner::scanRawString() {
  int offs = offset_ - 1;
  bool hasCR = false;
  for (;;) {
    skipRun([](char c) { return c > 0 && c != '`' && c != '\r' && c != '\n'; });
    char32_t c = ch_;
    if (c == eofCh) {
      error(offs, "raw string literal not terminated");
      break;
    }
    next();
    if (c == '`') break;
    if (c == '\r') hasCR = true;
  }
  std::string_view lit = text_.substr(offs, offset_ - offs);
  if (hasCR) {
    std::string s;
    for (char c : lit)
      if (c != '\r') s += c;
    src_.owned.push_back(std::move(s));
    return src_.owned.back();
  }
  return lit;
}

// An operator that may be followed by '=' (t1), a second character ch2
// (t2), or both (t3).
Tok Scanner::switch2(Tok t0, Tok t1) {
  if (ch_ == '=') {
    next();
    return t1;
  }
  return t0;
}

Tok Scanner::switch3(Tok t0, Tok t1, char32_t ch2, Tok t2) {
  if (ch_ == '=') {
    next();
    return t1;
  }
  if (ch_ == ch2) {
    next();
    return t2;
  }
  return t0;
}

Tok Scanner::switch4(Tok t0, Tok t1, char32_t ch2, Tok t2, Tok t3) {
  if (ch_ == '=') {
    next();
    return t1;
  }
  if (ch_ == ch2) {
    next();
    if (ch_ == '=') {
      next();
      return t3;
    }
    return t2;
  }
  return t0;
}

Token Scanner::scan() {
  for (;;) {
    skipWhitespace();
    Token t;
    t.pos = offset_ + 1;
    // Whether a line end after this token inserts a semicolon.
    bool insertSemi = false;
    char32_t c = ch_;
    if (isGoLetter(c)) {
      t.lit = scanIdentifier();
      if (t.lit.size() > 1) {
        t.tok = lookupKeyword(t.lit);
        insertSemi = endsStatement(t.tok);
      } else {
        insertSemi = true;
        t.tok = Tok::IDENT;
      }
    } else if (isDecimal(c) || (c == '.' && isDecimal(peek()))) {
      insertSemi = true;
      t.tok = scanNumber(t.lit);
    } else {
      next();
      switch (c) {
        case eofCh:  // a statement left open at the end is closed
          if (insertSemi_) {
            insertSemi_ = false;
            t.tok = Tok::SEMICOLON;
            t.lit = "\n";
            return t;
          }
          t.tok = Tok::END;
          break;
        case '\n':
          insertSemi_ = false;
          t.tok = Tok::SEMICOLON;
          t.lit = "\n";
          return t;
        case '"':
          insertSemi = true;
          t.tok = Tok::STRING;
          t.lit = scanString();
          break;
        case '\'':
          insertSemi = true;
          t.tok = Tok::CHAR;
          t.lit = scanRune();
          break;
        case '`':
          insertSemi = true;
          t.tok = Tok::STRING;
          t.lit = scanRawString();
          break;
        case ':':
          t.tok = switch2(Tok::COLON, Tok::DEFINE);
          break;
        case '.':
          t.tok = Tok::PERIOD;
          if (ch_ == '.' && peek() == '.') {
            next();
            next();
            t.tok = Tok::ELLIPSIS;
          }
          break;
        case ',':
          t.tok = Tok::COMMA;
          break;
        case ';':
          t.tok = Tok::SEMICOLON;
          t.lit = ";";
          break;
        case '(':
          t.tok = Tok::LPAREN;
          break;
        case ')':
          insertSemi = true;
          t.tok = Tok::RPAREN;
          break;
        case '[':
          t.tok = Tok::LBRACK;
          break;
        case ']':
          insertSemi = true;
          t.tok = Tok::RBRACK;
          break;
        case '{':
          t.tok = Tok::LBRACE;
          break;
        case '}':
          insertSemi = true;
          t.tok = Tok::RBRACE;
          break;
        case '+':
          t.tok = switch3(Tok::ADD, Tok::ADD_ASSIGN, '+', Tok::INC);
          if (t.tok == Tok::INC) insertSemi = true;
          break;
        case '-':
          t.tok = switch3(Tok::SUB, Tok::SUB_ASSIGN, '-', Tok::DEC);
          if (t.tok == Tok::DEC) insertSemi = true;
          break;
        case '*':
          t.tok = switch2(Tok::MUL, Tok::MUL_ASSIGN);
          break;
        case '/':
          if (ch_ == '/' || ch_ == '*') {
            // A comment after a statement's last token, before the line
            // end: the semicolon comes first, the comment is scanned next.
            if (insertSemi_ && findLineEnd()) {
              ch_ = '/';
              offset_ = t.pos - 1;
              rdOffset_ = offset_ + 1;
              insertSemi_ = false;
              t.tok = Tok::SEMICOLON;
              t.lit = "\n";
              return t;
            }
            t.lit = scanComment();
            t.tok = Tok::COMMENT;
          } else {
            t.tok = switch2(Tok::QUO, Tok::QUO_ASSIGN);
          }
          break;
        case '%':
          t.tok = switch2(Tok::REM, Tok::REM_ASSIGN);
          break;
        case '^':
          t.tok = switch2(Tok::XOR, Tok::XOR_ASSIGN);
          break;
        case '<':
          if (ch_ == '-') {
            next();
            t.tok = Tok::ARROW;
          } else {
            t.tok = switch4(Tok::LSS, Tok::LEQ, '<', Tok::SHL, Tok::SHL_ASSIGN);
          }
          break;
        case '>':
          t.tok = switch4(Tok::GTR, Tok::GEQ, '>', Tok::SHR, Tok::SHR_ASSIGN);
          break;
        case '=':
          t.tok = switch2(Tok::ASSIGN, Tok::EQL);
          break;
        case '!':
          t.tok = switch2(Tok::NOT, Tok::NEQ);
          break;
        case '&':
          if (ch_ == '^') {
            next();
            t.tok = switch2(Tok::AND_NOT, Tok::AND_NOT_ASSIGN);
          } else {
            t.tok = switch3(Tok::AND, Tok::AND_ASSIGN, '&', Tok::LAND);
          }
          break;
        case '|':
          t.tok = switch3(Tok::OR, Tok::OR_ASSIGN, '|', Tok::LOR);
          break;
        case '~':
          t.tok = Tok::TILDE;
          break;
        default:
          // An illegal character keeps the semicolon state as it was.
          if (c != bom) error(t.pos - 1, "illegal character " + formatU(c));
          insertSemi = insertSemi_;
          t.tok = Tok::ILLEGAL;
          t.lit = text_.substr(t.pos - 1, offset_ - (t.pos - 1));
          break;
      }
    }
    insertSemi_ = insertSemi;
    return t;
  }
}

}  // namespace apikit::gofmt
