// Mirrors go/printer/comment.go and go/doc/comment of Go 1.19; formatDocComment's name matches.
// Canonical form of top-level documentation comments.
#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <vector>

#include "gofmt/ast.h"

namespace apikit::gofmt {

// Rewrites a doc comment group into its canonical form. Returns false when
// the group stays as written; otherwise `out` holds the new comments, whose
// texts live in `store`.
bool formatDocComment(const std::vector<Comment>& list, std::vector<Comment>& out,
                      std::deque<std::string>& store);

// The lines of text, split at each '\n' (Go's strings.Split(text, "\n")).
std::vector<std::string> splitLines(std::string_view text);

}  // namespace apikit::gofmt
