// Mirrors go/parser/resolver.go of Go 1.19, for its scope depth limit; function names match.
#pragma once

#include "gofmt/ast.h"
#include "gofmt/stack.h"

namespace apikit::gofmt {

// Where Go's name resolution gives up, if it does.
struct ScopeOverflow {
  bool found = false;
  Pos pos = noPos;       // the first scope past the limit
  bool tooDeep = false;  // the walk ran out of stack at pos instead
};

// Walks the parsed file as Go's name resolution does, scope by scope.
ScopeOverflow resolveFile(const Node* file, StackLimit stack);

}  // namespace apikit::gofmt
