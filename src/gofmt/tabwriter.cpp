// Mirrors text/tabwriter/tabwriter.go of Go 1.19 (printer's settings); function names match.
#include "gofmt/tabwriter.h"

#include <cstring>
#include <vector>

#include "gofmt/utf8.h"

namespace apikit::gofmt {

namespace {

constexpr int tabWidth = 8;
constexpr int padding = 1;

struct Cell {
  int start = 0;  // offset in the input
  int size = 0;   // bytes
  int width = 0;  // runes, escape bytes not counted
  bool htab = false;
};

// The bytes that end a cell or start escaped text.
bool isCellByte(char c) {
  return c == escapeByte || c == '\t' || c == '\v' || c == '\n' || c == '\f';
}

class Aligner {
 public:
  explicit Aligner(std::string_view in) : in_(in) { out_.reserve(in.size() + in.size() / 4); }

  std::string run() {
    Cell cell;
    cell.start = 0;
    bool escaped = false;
    int textStart = 0;  // start of the text not yet counted into cell.width
    auto countWidth = [&](int end) {
      cell.width += runeCount(in_.substr(textStart, end - textStart));
    };
    int n = static_cast<int>(in_.size());
    for (int i = 0; i < n; i++) {
      if (escaped) {
        const void* close = std::memchr(in_.data() + i, escapeByte, static_cast<size_t>(n - i));
        if (!close) break;
        i = static_cast<int>(static_cast<const char*>(close) - in_.data());
        escaped = false;
        countWidth(i);  // text between the escapes
        textStart = i + 1;
        continue;
      }
      while (i < n && !isCellByte(in_[i])) i++;  // plain text
      if (i == n) break;
      char c = in_[i];
      switch (c) {
        case escapeByte:
          countWidth(i);
          textStart = i + 1;
          escaped = true;
          break;
        case '\t':
        case '\v':
        case '\n':
        case '\f': {
          countWidth(i);
          cell.size = i - cell.start;
          cell.htab = c == '\t';
          cells_.push_back(cell);
          cell = Cell{};
          cell.start = i + 1;
          textStart = i + 1;
          if (c == '\n' || c == '\f') {
            size_t begin = lineEnds_.empty() ? 0 : lineEnds_.back();
            bool single = cells_.size() - begin == 1;
            lineEnds_.push_back(cells_.size());
            if (c == '\f' || single) flush(true);
          }
          break;
        }
        default:
          break;
      }
    }
    // The unterminated last line.
    countWidth(n);
    cell.size = n - cell.start;
    cells_.push_back(cell);
    lineEnds_.push_back(cells_.size());
    flush(false);
    trimBlanks();  // blanks at the very end are never followed by text
    return std::move(out_);
  }

 private:
  // Formats all buffered lines; each ends with a newline except an
  // unterminated last one.
  void flush(bool terminated) {
    terminated_ = terminated;
    format(0, static_cast<int>(lineEnds_.size()));
    cells_.clear();
    lineEnds_.clear();
    widths_.clear();
  }

  // The cells of buffered line i.
  size_t lineBegin(int i) const { return i == 0 ? 0 : lineEnds_[i - 1]; }
  size_t lineSize(int i) const { return lineEnds_[i] - lineBegin(i); }

  // Lines line0..line1 share the columns left of `column` (their widths in
  // widths_). A run of consecutive lines that have a cell in this column
  // (one ended by a tab, not the line's last) forms a column block: its
  // width is that of its widest cell plus padding; the run is formatted
  // column by column further right before the lines after it.
  void format(int line0, int line1) {
    size_t column = widths_.size();
    for (int cur = line0; cur < line1; cur++) {
      if (column + 1 >= lineSize(cur)) continue;
      writeLines(line0, cur);
      line0 = cur;
      int width = 0;  // minimal width
      // A column of empty soft cells takes no room (a cell end with nothing
      // to align, as between a struct field's type and its tag).
      bool discardable = true;
      for (; cur < line1; cur++) {
        if (column + 1 >= lineSize(cur)) break;
        const Cell& c = cells_[lineBegin(cur) + column];
        if (c.width + padding > width) width = c.width + padding;
        if (c.width > 0 || c.htab) discardable = false;
      }
      if (discardable) width = 0;
      widths_.push_back(width);
      format(line0, cur);
      widths_.pop_back();
      line0 = cur;
    }
    writeLines(line0, line1);
  }

  // Leading empty cells are indentation: tabs; padding after text: blanks.
  void writePadding(int textw, int cellw, bool useTabs) {
    if (useTabs) {
      cellw = (cellw + tabWidth - 1) / tabWidth * tabWidth;
      int n = cellw - textw;
      out_.append(static_cast<size_t>((n + tabWidth - 1) / tabWidth), '\t');
      return;
    }
    out_.append(static_cast<size_t>(cellw - textw), ' ');
  }

  void writeLines(int line0, int line1) {
    for (int i = line0; i < line1; i++) {
      const Cell* l = cells_.data() + lineBegin(i);
      size_t cells = lineSize(i);
      bool useTabs = true;
      for (size_t j = 0; j < cells; j++) {
        const Cell& c = l[j];
        if (c.size == 0) {
          if (j < widths_.size()) writePadding(c.width, widths_[j], useTabs);
        } else {
          useTabs = false;
          writeText(in_.substr(c.start, c.size));
          if (j < widths_.size()) writePadding(c.width, widths_[j], false);
        }
      }
      bool last = i + 1 == static_cast<int>(lineEnds_.size());
      if (!last || terminated_) {
        trimBlanks();
        out_ += '\n';
      }
    }
  }

  // A cell's text without its escape bytes; escaped text passes as it is
  // and is never trimmed.
  void writeText(std::string_view text) {
    for (;;) {
      size_t open = text.find(escapeByte);
      if (open == std::string_view::npos) {
        out_.append(text);
        return;
      }
      out_.append(text.substr(0, open));
      size_t close = text.find(escapeByte, open + 1);
      out_.append(
          text.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
      keep_ = out_.size();
      if (close == std::string_view::npos) return;
      text.remove_prefix(close + 1);
    }
  }

  // Drops the blanks and tabs at the end of the output, back to the last
  // escaped text.
  void trimBlanks() {
    size_t end = out_.size();
    while (end > keep_ && (out_[end - 1] == ' ' || out_[end - 1] == '\t')) end--;
    out_.resize(end);
  }

  std::string_view in_;
  std::string out_;
  std::vector<Cell> cells_;       // of the buffered lines, one after another
  std::vector<size_t> lineEnds_;  // end of each buffered line's cells
  std::vector<int> widths_;       // of the columns around the cells being formatted
  bool terminated_ = false;       // the buffered lines end with a line break
  size_t keep_ = 0;               // end of the last escaped text written: kept whole
};

}  // namespace

std::string alignColumns(std::string_view in) { return Aligner(in).run(); }

}  // namespace apikit::gofmt
