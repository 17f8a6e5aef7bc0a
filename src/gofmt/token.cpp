// Mirrors go/token/token.go of Go 1.19; function names match (String is tokString).
#include "gofmt/token.h"

#include <array>

namespace apikit::gofmt {

namespace {

// Indexed by the numeric value of Tok, so the texts must stand in the enum's order: BREAK is 57
// and entry 57 is "break". VAR, 81, has the last text; the eight empty entries after it belong to
// no token. A token added or moved in the enum needs the same change here, as lookupKeyword reads
// this table too.
constexpr std::array<std::string_view, 90> tokenTexts = {
    "ILLEGAL",   "EOF",      "COMMENT", "IDENT", "INT",    "FLOAT",
    "IMAG",      "CHAR",     "STRING",  "+",     "-",      "*",
    "/",         "%",        "&",       "|",     "^",      "<<",
    ">>",        "&^",       "+=",      "-=",    "*=",     "/=",
    "%=",        "&=",       "|=",      "^=",    "<<=",    ">>=",
    "&^=",       "&&",       "||",      "<-",    "++",     "--",
    "==",        "<",        ">",       "=",     "!",      "!=",
    "<=",        ">=",       ":=",      "...",   "(",      "[",
    "{",         ",",        ".",       ")",     "]",      "}",
    ";",         ":",        "~",       "break", "case",   "chan",
    "const",     "continue", "default", "defer", "else",   "fallthrough",
    "for",       "func",     "go",      "goto",  "if",     "import",
    "interface", "map",      "package", "range", "return", "select",
    "struct",    "switch",   "type",    "var",   "",       "",
    "",          "",         "",        "",      "",       ""};

}  // namespace

std::string_view tokString(Tok t) { return tokenTexts[static_cast<size_t>(t)]; }

// A higher number binds tighter: in a + b << 2, SHL gives 5 and ADD 4, so the shift is grouped
// first, unlike in C. MUL and SUB give their binary level even where they stand as unary
// operators.
int precedence(Tok t) {
  switch (t) {
    case Tok::LOR:
      return 1;
    case Tok::LAND:
      return 2;
    case Tok::EQL:
    case Tok::NEQ:
    case Tok::LSS:
    case Tok::LEQ:
    case Tok::GTR:
    case Tok::GEQ:
      return 3;
    case Tok::ADD:
    case Tok::SUB:
    case Tok::OR:
    case Tok::XOR:
      return 4;
    case Tok::MUL:
    case Tok::QUO:
    case Tok::REM:
    case Tok::SHL:
    case Tok::SHR:
    case Tok::AND:
    case Tok::AND_NOT:
      return 5;
    default:
      return 0;
  }
}

Tok lookupKeyword(std::string_view word) {
  // The shortest keywords (go, if) have 2 letters, the longest (fallthrough) 11. The check of the
  // first letter also keeps the table index below in range.
  if (word.size() < 2 || word.size() > 11 || word[0] < 'b' || word[0] > 'v') return Tok::IDENT;
  // Keywords by first letter: a short scan of at most five candidates.
  static const auto table = [] {
    std::array<std::array<Tok, 6>, 26> t{};
    for (auto& row : t) row.fill(Tok::ILLEGAL);
    // BREAK to VAR must stay one unbroken run with non-empty texts, as the first letter picks the
    // row.
    for (int k = static_cast<int>(Tok::BREAK); k <= static_cast<int>(Tok::VAR); k++) {
      auto& row = t[static_cast<size_t>(tokenTexts[k][0] - 'a')];
      for (auto& slot : row) {
        if (slot == Tok::ILLEGAL) {
          slot = static_cast<Tok>(k);
          break;
        }
      }
    }
    return t;
  }();
  for (Tok k : table[static_cast<size_t>(word[0] - 'a')]) {
    // The first free slot ends the row: "for" passes fallthrough and matches next, "foo" passes
    // func and stops here.
    if (k == Tok::ILLEGAL) break;
    if (tokenTexts[static_cast<size_t>(k)] == word) return k;
  }
  return Tok::IDENT;
}

}  // namespace apikit::gofmt
