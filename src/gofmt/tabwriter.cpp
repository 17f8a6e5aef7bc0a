#include "gofmt/tabwriter.h"

#include <vector>

#include "gofmt/lexer.h"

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

class Aligner {
 public:
  explicit Aligner(std::string_view in) : in_(in) { out_.reserve(in.size() + in.size() / 4); }

  std::string run() {
    std::vector<Cell> line;
    Cell cell;
    cell.start = 0;
    bool escaped = false;
    int textStart = 0;  // start of the text not yet counted into cell.width
    auto countWidth = [&](int end) {
      cell.width += runeCount(in_.substr(textStart, end - textStart));
    };
    int n = static_cast<int>(in_.size());
    for (int i = 0; i < n; i++) {
      char c = in_[i];
      if (escaped) {
        if (c == escapeByte) {
          escaped = false;
          countWidth(i);  // text between the escapes
          textStart = i + 1;
        }
        continue;
      }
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
          line.push_back(cell);
          cell = Cell{};
          cell.start = i + 1;
          textStart = i + 1;
          if (c == '\n' || c == '\f') {
            bool single = line.size() == 1;
            lines_.push_back(std::move(line));
            line.clear();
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
    line.push_back(cell);
    lines_.push_back(std::move(line));
    flush(false);
    return std::move(out_);
  }

 private:
  // Formats all buffered lines; each ends with a newline except an
  // unterminated last one.
  void flush(bool terminated) {
    terminated_ = terminated;
    format(0, static_cast<int>(lines_.size()));
    lines_.clear();
    widths_.clear();
  }

  void format(int line0, int line1) {
    size_t column = widths_.size();
    for (int cur = line0; cur < line1; cur++) {
      if (column + 1 >= lines_[cur].size()) continue;
      writeLines(line0, cur);
      line0 = cur;
      int width = 0;  // minimal width
      bool discardable = true;
      for (; cur < line1; cur++) {
        const auto& l = lines_[cur];
        if (column + 1 >= l.size()) break;
        const Cell& c = l[column];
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
      const auto& l = lines_[i];
      bool useTabs = true;
      for (size_t j = 0; j < l.size(); j++) {
        const Cell& c = l[j];
        if (c.size == 0) {
          if (j < widths_.size()) writePadding(c.width, widths_[j], useTabs);
        } else {
          useTabs = false;
          out_.append(in_.substr(c.start, c.size));
          if (j < widths_.size()) writePadding(c.width, widths_[j], false);
        }
      }
      bool last = i + 1 == static_cast<int>(lines_.size());
      if (!last || terminated_) out_ += '\n';
    }
  }

  std::string_view in_;
  std::string out_;
  std::vector<std::vector<Cell>> lines_;
  std::vector<int> widths_;
  bool terminated_ = false;
};

}  // namespace

std::string alignColumns(std::string_view in) { return Aligner(in).run(); }

std::string trimOutput(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  size_t spaceStart = std::string::npos;  // start of pending blanks in `out`
  bool escaped = false;
  for (char c : in) {
    if (escaped) {
      if (c == escapeByte) {
        escaped = false;
      } else {
        out += c;
      }
      continue;
    }
    switch (c) {
      case escapeByte:
        escaped = true;
        spaceStart = std::string::npos;
        break;
      case ' ':
      case '\t':
      case '\v':
        if (spaceStart == std::string::npos) spaceStart = out.size();
        out += c == '\v' ? '\t' : c;
        break;
      case '\n':
      case '\f':
        if (spaceStart != std::string::npos) out.resize(spaceStart);
        spaceStart = std::string::npos;
        out += '\n';
        break;
      default:
        spaceStart = std::string::npos;
        out += c;
    }
  }
  // Blanks at the very end are never followed by text: dropped too.
  if (spaceStart != std::string::npos) out.resize(spaceStart);
  return out;
}

}  // namespace apikit::gofmt
