// Go printer: lays out a parsed file in the canonical Go layout.
#pragma once

#include <string>

#include "gofmt/ast.h"
#include "gofmt/lexer.h"

namespace apikit::gofmt {

// The printed file, with tab indentation and blank-padded alignment.
std::string printFile(const Source& src, const FileAst& ast);

}  // namespace apikit::gofmt
