// Mirrors go/token/token.go of Go 1.19; function names match (String is tokString).
#pragma once

#include <cstdint>
#include <string_view>

namespace apikit::gofmt {

enum class Tok : uint8_t {
  ILLEGAL,
  END,  // end of file
  COMMENT,

  IDENT,
  INT,
  FLOAT,
  IMAG,
  CHAR,
  STRING,

  ADD,  // +
  SUB,  // -
  MUL,  // *
  QUO,  // /
  REM,  // %

  AND,      // &
  OR,       // |
  XOR,      // ^
  SHL,      // <<
  SHR,      // >>
  AND_NOT,  // &^

  ADD_ASSIGN,
  SUB_ASSIGN,
  MUL_ASSIGN,
  QUO_ASSIGN,
  REM_ASSIGN,

  AND_ASSIGN,
  OR_ASSIGN,
  XOR_ASSIGN,
  SHL_ASSIGN,
  SHR_ASSIGN,
  AND_NOT_ASSIGN,

  LAND,   // &&
  LOR,    // ||
  ARROW,  // <-
  INC,    // ++
  DEC,    // --

  EQL,     // ==
  LSS,     // <
  GTR,     // >
  ASSIGN,  // =
  NOT,     // !

  NEQ,       // !=
  LEQ,       // <=
  GEQ,       // >=
  DEFINE,    // :=
  ELLIPSIS,  // ...

  LPAREN,
  LBRACK,
  LBRACE,
  COMMA,
  PERIOD,

  RPAREN,
  RBRACK,
  RBRACE,
  SEMICOLON,
  COLON,
  TILDE,

  BREAK,
  CASE,
  CHAN,
  CONST,
  CONTINUE,

  DEFAULT,
  DEFER,
  ELSE,
  FALLTHROUGH,
  FOR,

  FUNC,
  GO,
  GOTO,
  IF,
  IMPORT,

  INTERFACE,
  MAP,
  PACKAGE,
  RANGE,
  RETURN,

  SELECT,
  STRUCT,
  SWITCH,
  TYPE,
  VAR,
};

// The token's text: the operator or keyword itself, or its class name.
std::string_view tokString(Tok t);

inline bool isLiteral(Tok t) { return t >= Tok::IDENT && t <= Tok::STRING; }
inline bool isKeyword(Tok t) { return t >= Tok::BREAK; }

// Whether a line end right after the token ends the statement: the scanner
// then inserts a semicolon, and the printer must not break the line there.
inline bool endsStatement(Tok t) {
  if (isLiteral(t)) return true;  // names and literals
  switch (t) {
    case Tok::BREAK:
    case Tok::CONTINUE:
    case Tok::FALLTHROUGH:
    case Tok::RETURN:
    case Tok::INC:
    case Tok::DEC:
    case Tok::RPAREN:
    case Tok::RBRACK:
    case Tok::RBRACE:
      return true;
    default:
      return false;
  }
}

constexpr int lowestPrec = 0;
constexpr int unaryPrec = 6;
constexpr int highestPrec = 7;

// Binary operator precedence (0 for tokens that are no binary operators).
int precedence(Tok t);

// The keyword spelled by `word`, or IDENT.
Tok lookupKeyword(std::string_view word);

}  // namespace apikit::gofmt
