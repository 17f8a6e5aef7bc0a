// Mirrors go/printer/gobuild.go, go/build/constraint/expr.go of Go 1.19; function names match.
// Build constraint lines (//go:build and // +build) of a printed file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace apikit::gofmt {

bool isGoBuildLine(std::string_view comment);
bool isPlusBuildLine(std::string_view comment);

// Rewrites the printer output (before alignment; comments are escaped) so
// that the build constraint comments found at `goBuild` and `plusBuild`
// (output offsets) form one block: a //go:build line that is the truth, and
// // +build lines derived from it when the file had any.
void fixGoBuildLines(std::string& out, const std::vector<size_t>& goBuild,
                     const std::vector<size_t>& plusBuild);

}  // namespace apikit::gofmt
