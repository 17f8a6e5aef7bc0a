#include "gen/parts/go_layout.h"

#include <algorithm>
#include <cstring>

#include "base/text.h"
#include "gofmt/gofmt.h"

namespace apikit {

bool isPlainGoName(std::string_view s) {
  if (!isAsciiIdentifier(s)) return false;
  return !(s[0] >= 'a' && s[0] <= 'z' && gofmt::isGoKeyword(s));  // keywords are lower-case
}

bool isPlainGoText(std::string_view s) {
  for (char c : s) {
    if (c < ' ' || c > '~' || c == '"' || c == '\\' || c == '`') return false;
  }
  return true;
}

void GoColumns::flush() {
  if (lines == 0) return;
  const size_t n = ends.size() / lines;  // cells per line
  auto length = [&](size_t i) { return ends[i] - (i == 0 ? 0 : ends[i - 1]); };
  widths.assign(n, 0);
  size_t lastCells = 0;  // the bytes of the lines' last cells
  for (size_t i = 0; i < ends.size(); ++i) {
    if (i % n + 1 == n) {
      lastCells += length(i);
    } else {
      widths[i % n] = std::max(widths[i % n], length(i));
    }
  }
  // Each line is its tabs, the padded cells, the last cell and a line feed:
  // the block is sized at once, filled with blanks, and the cells copied in.
  size_t lineWidth = tabs + 1;
  for (size_t col = 0; col + 1 < n; ++col) lineWidth += widths[col] + 1;
  std::string& out = f.content;
  const size_t at = out.size();
  out.resize(at + lines * lineWidth + lastCells, ' ');
  char* p = out.data() + at;
  for (size_t i = 0; i < ends.size(); ++i) {
    const size_t col = i % n;
    if (col == 0) p = std::fill_n(p, tabs, '\t');
    std::memcpy(p, cells.data() + ends[i] - length(i), length(i));
    if (col + 1 < n) {
      p += widths[col] + 1;
    } else {
      p += length(i);
      *p++ = '\n';
    }
  }
  cells.clear();
  ends.clear();
  lines = 0;
}

}  // namespace apikit
