// Mirrors go/scanner/errors.go of Go 1.19; function names match.
#include "gofmt/errors.h"

#include <algorithm>

namespace apikit::gofmt {

// The first error by file, line, column and message, as Go sorts them.
std::string ErrorList::text() const {
  if (list.empty()) return "no errors";
  auto sorted = list;
  std::stable_sort(sorted.begin(), sorted.end(), [](const SyntaxError& a, const SyntaxError& b) {
    if (a.pos.filename != b.pos.filename) return a.pos.filename < b.pos.filename;
    if (a.pos.line != b.pos.line) return a.pos.line < b.pos.line;
    if (a.pos.column != b.pos.column) return a.pos.column < b.pos.column;
    return a.msg < b.msg;
  });
  const auto& e = sorted.front();
  std::string s;
  if (!e.pos.filename.empty() || e.pos.valid()) s = e.pos.text() + ": ";
  s += e.msg;
  if (sorted.size() > 1) s += " (and " + std::to_string(sorted.size() - 1) + " more errors)";
  return s;
}

}  // namespace apikit::gofmt
