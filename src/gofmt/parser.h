// Mirrors go/parser/parser.go of Go 1.19; function names match.
#pragma once

#include <string>
#include <string_view>

#include "gofmt/arena.h"
#include "gofmt/ast.h"
#include "gofmt/position.h"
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

// Whether an import path (the literal's value) is one Go accepts. The
// printer asks too: only such a path is printed by its value.
bool isValidImportPath(std::string_view path);

}  // namespace apikit::gofmt
