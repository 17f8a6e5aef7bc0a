// Mirrors go/token/position.go of Go 1.19; function names match (Source is Go's File).
#include "gofmt/position.h"

#include <algorithm>
#include <cstring>

namespace apikit::gofmt {

Source::Source(std::string_view t) : text(t) {
  lineStarts.push_back(0);
  // A line break at the very end starts no line of its own.
  if (t.size() < 2) return;
  const char* begin = t.data();
  const char* last = begin + t.size() - 1;  // a line feed here starts nothing
  for (const char* p = begin; p < last;) {
    const void* nl = std::memchr(p, '\n', static_cast<size_t>(last - p));
    if (!nl) break;
    p = static_cast<const char*>(nl) + 1;
    lineStarts.push_back(static_cast<int>(p - begin));
  }
}

// Lookups are mostly on the line found last or the one after it: those are
// tried before the binary search.
int Source::lineOf(Pos p) const {
  if (p == noPos) return 0;
  int off = p - 1;
  size_t i = lastLine;
  if (lineStarts[i] <= off) {
    if (i + 1 == lineStarts.size() || off < lineStarts[i + 1]) return static_cast<int>(i + 1);
    if (i + 2 == lineStarts.size() || off < lineStarts[i + 2]) {
      lastLine = i + 1;
      return static_cast<int>(i + 2);
    }
  }
  auto it = std::upper_bound(lineStarts.begin(), lineStarts.end(), off);
  lastLine = static_cast<size_t>(it - lineStarts.begin()) - 1;
  return static_cast<int>(lastLine + 1);
}

Position Source::position(Pos p) const {
  Position r;
  if (p == noPos) return r;
  r.offset = p - 1;
  r.line = lineOf(p);
  r.column = r.offset - lineStarts[r.line - 1] + 1;
  return r;
}

// After the last //line directive before p: the directive's file, its line
// plus the lines since; the column counts from the directive's on the line
// it applies from, is the real one on later lines, and is none when the
// directive gave no column.
ReportedPosition Source::reported(Pos p) const {
  ReportedPosition r;
  Position q = position(p);
  r.line = q.line;
  r.column = q.column;
  if (!q.valid() || directives.empty()) return r;
  // The last directive at or before the offset.
  auto it = std::upper_bound(directives.begin(), directives.end(), q.offset,
                             [](int off, const LineDirective& d) { return off < d.offset; });
  if (it == directives.begin()) return r;
  const LineDirective& d = *std::prev(it);
  r.filename = d.filename;
  int dline = lineOf(d.offset + 1);
  int delta = q.line - dline;
  r.line = wrapAdd(d.line, delta);
  if (d.column == 0)
    r.column = 0;
  else if (delta == 0)
    r.column = wrapAdd(d.column, q.offset - d.offset);
  return r;
}

std::string ReportedPosition::text() const {
  std::string s = filename;
  if (valid()) {
    if (!s.empty()) s += ":";
    s += std::to_string(line);
    if (column != 0) s += ":" + std::to_string(column);
  }
  if (s.empty()) s = "-";
  return s;
}

}  // namespace apikit::gofmt
