// Go parser: builds the syntax tree of a source file with its comments.
#pragma once

#include <string>

#include "gofmt/ast.h"
#include "gofmt/lexer.h"
#include "gofmt/stack.h"

namespace apikit::gofmt {

struct ParseResult {
  FileAst ast;
  bool ok = false;
  std::string error;  // go/parser's error text when !ok
};

// Parses `src` as one Go source file; nodes live in `arena`. Input nested
// deeper than `stack` allows is refused.
ParseResult parseFile(Source& src, Arena& arena, StackLimit stack = {});

}  // namespace apikit::gofmt
