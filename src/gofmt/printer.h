// Go printer: lays out a parsed file in the canonical Go layout.
#pragma once

#include <optional>
#include <string>

#include "gofmt/ast.h"
#include "gofmt/lexer.h"
#include "gofmt/stack.h"

namespace apikit::gofmt {

// The printed file, with tab indentation and blank-padded alignment; none
// when the tree is nested deeper than `stack` allows.
std::optional<std::string> printFile(const Source& src, const FileAst& ast, StackLimit stack = {});

}  // namespace apikit::gofmt
