// Go parser: builds the syntax tree of a source file with its comments.
#pragma once

#include <string>

#include "gofmt/ast.h"
#include "gofmt/lexer.h"

namespace apikit::gofmt {

struct ParseResult {
  FileAst ast;
  bool ok = false;
  std::string error;  // go/parser's error text when !ok
};

// Parses `src` as one Go source file; nodes live in `arena`.
ParseResult parseFile(Source& src, Arena& arena);

}  // namespace apikit::gofmt
