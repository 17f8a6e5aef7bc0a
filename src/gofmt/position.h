// Mirrors go/token/position.go of Go 1.19; function names match (Source is Go's File).
#pragma once

#include <cstdint>
#include <deque>
#include <string>
#include <string_view>
#include <vector>

namespace apikit::gofmt {

// A source position: byte offset + 1, 0 when unknown.
using Pos = int32_t;
constexpr Pos noPos = 0;

// Line/column view of a position (1-based); line 0 means unknown.
struct Position {
  int offset = 0;
  int line = 0;
  int column = 0;
  bool valid() const { return line > 0; }
};

// Lines and columns a //line directive gives are Go ints: 64 bits, and a
// number up to 2^64-1 is taken and wraps, so arithmetic on them wraps too.
inline int64_t wrapAdd(int64_t a, int64_t b) {
  return static_cast<int64_t>(static_cast<uint64_t>(a) + static_cast<uint64_t>(b));
}

// Where a //line directive says the text that follows comes from.
struct LineDirective {
  int offset;  // first byte it applies to
  std::string filename;
  int64_t line;
  int64_t column;  // 0: unknown
};

// A position as error messages show it: after //line directives.
struct ReportedPosition {
  std::string filename;
  int64_t line = 0;
  int64_t column = 0;
  bool valid() const { return line > 0; }
  std::string text() const;  // "file:line:col", "line:col", or "line" without a column
};

// The source text with its line table.
struct Source {
  explicit Source(std::string_view text);
  std::string_view text;
  std::vector<int> lineStarts;  // offset of every line's first byte
  mutable size_t lastLine = 0;  // index of the line found last (lookups are mostly nearby)
  std::vector<LineDirective> directives;
  int lineOf(Pos p) const;  // 0 for noPos
  Position position(Pos p) const;
  ReportedPosition reported(Pos p) const;
  // Text that had to be rewritten (raw strings and comments without '\r').
  std::deque<std::string> owned;
};

}  // namespace apikit::gofmt
