// The canonical Go layout, written by the Go generators themselves: the
// checks of every text they insert, and lines in aligned columns.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "gen/parts/go_doc.h"
#include "plugin/output.h"

namespace apikit {

// The checks for the texts a Go generator inserts into the canonical layout
// it writes itself: a text that passes stands in the re-printed file exactly
// as inserted.

// An ASCII Go identifier that is no keyword: a letter or "_", then letters,
// digits and "_".
bool isPlainGoName(std::string_view s);

// Printable ASCII without '"', '\' and '`': the same bytes inside a Go
// string literal, a raw string or a line comment.
bool isPlainGoText(std::string_view s);

// Every name and text a Go generator inserts passes through one of these
// as it is inserted; when all passed, the file stands as the re-printer
// would print it (OutputFile::canonicalGo). Each returns its argument.
struct GoChecks {
  bool passed = true;

  // Where Go wants an identifier (a type, field, constant or package name).
  const std::string& name(const std::string& s) {
    passed = passed && isPlainGoName(s);
    return s;
  }
  std::string name(std::string&& s) {
    passed = passed && isPlainGoName(s);
    return std::move(s);
  }
  std::string_view name(std::string_view s) {
    passed = passed && isPlainGoName(s);
    return s;
  }
  // Inside a string literal, a struct tag or a comment.
  const std::string& text(const std::string& s) {
    passed = passed && isPlainGoText(s);
    return s;
  }
  // A schema element's doc comment (go_doc.h), in the layout gofmt gives
  // it unless it is not settled.
  std::vector<std::string> doc(const Doc& d) {
    GoDoc comment = goDoc(d);
    passed = passed && comment.settled;
    return std::move(comment.lines);
  }
};

// Consecutive struct fields or const specs in aligned columns, as the
// canonical layout writes them: each line is `tabs` tabs and its cells, every
// cell but the last filled with blanks to the width of the widest cell of
// its column, plus one. Every line of a block has the same number of cells;
// flush() writes the block, before any other line of the file.
struct GoColumns {
  explicit GoColumns(OutputFile& out) : f(out) {}

  // The next cell of the current line, made of the parts.
  template <typename... Parts>
  GoColumns& cell(const Parts&... parts) {
    (add(parts), ...);
    ends.push_back(cells.size());
    return *this;
  }
  // The last cell, which ends the line.
  template <typename... Parts>
  void last(const Parts&... parts) {
    cell(parts...);
    ++lines;
  }
  void flush();
  bool empty() const { return lines == 0; }

  size_t tabs = 1;  // the indentation of the block's lines

 private:
  void add(std::string_view s) { cells.append(s); }
  template <size_t N>
  void add(const char (&s)[N]) {
    cells.append(s, N - 1);
  }

  OutputFile& f;
  std::string cells;         // the cells' texts, back to back
  std::vector<size_t> ends;  // where each cell ends in cells
  std::vector<size_t> widths;
  size_t lines = 0;
};

}  // namespace apikit
