#include "gen/parts/go_layout.h"

#include <algorithm>

namespace apikit {

void GoColumns::flush() {
  if (lines == 0) return;
  const size_t n = ends.size() / lines;  // cells per line
  widths.assign(n, 0);
  for (size_t i = 0; i < ends.size(); ++i) {
    const size_t start = i == 0 ? 0 : ends[i - 1];
    widths[i % n] = std::max(widths[i % n], ends[i] - start);
  }
  std::string& out = f.content;
  for (size_t i = 0; i < ends.size(); ++i) {
    const size_t start = i == 0 ? 0 : ends[i - 1];
    const size_t col = i % n;
    if (col == 0) out.push_back('\t');
    out.append(cells, start, ends[i] - start);
    if (col + 1 < n) {
      out.append(widths[col] - (ends[i] - start) + 1, ' ');
    } else {
      out.push_back('\n');
    }
  }
  cells.clear();
  ends.clear();
  lines = 0;
}

}  // namespace apikit
