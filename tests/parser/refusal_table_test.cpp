// The README's "When protoc says..." tables of the front end list the rows
// of the refusal table, each in its README form, in the table's order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "parser/refusals.h"
#include "support/support.h"

namespace apikit::testing {
namespace {

// A row's text with the README's capital for each slot, quoted where the
// text quotes the value; cut after its last slot with " ..." for a short one.
std::string readmeForm(const errors::Refusal& row) {
  const errors::Pieces pieces = errors::piecesOf(row);
  std::string s;
  for (size_t i = 0; i < pieces.count; ++i) {
    const errors::Piece& p = pieces.at[i];
    if (p.slot < 0 && row.readme == errors::Readme::joinedShort) return s + " ...";
    s += p.text;
    if (p.slot < 0) break;
    const std::string_view capital = row.slots[p.slot].capital;
    s += p.quoted ? "\"" + std::string(capital) + "\"" : std::string(capital);
  }
  return s;
}

// The README lines of the table: a row joined to the line before it after " / ".
std::vector<std::string> derivedLines() {
  std::vector<std::string> lines;
  for (const auto& row : errors::kRefusals) {
    if (row.readme == errors::Readme::line) {
      lines.push_back(readmeForm(row));
    } else {
      lines.back() += " / " + readmeForm(row);
    }
  }
  return lines;
}

// The texts a README line starts with: its code spans joined by " / ",
// up to the first other text (a remark such as "(or `FileOptions`)").
std::string leadingTexts(std::string_view line) {
  std::string out;
  while (line.starts_with('`')) {
    size_t close = line.find('`', 1);
    if (close == std::string_view::npos) break;
    if (!out.empty()) out += " / ";
    out += line.substr(1, close - 1);
    line.remove_prefix(close + 1);
    if (!line.starts_with(" / `")) break;
    line.remove_prefix(3);
  }
  return out;
}

// The front-end refusals the README lists: the first cells of its refusal
// tables ("| protoc says |") and the texts that open a paragraph (names
// declared twice), from "When protoc says..."'s first table to its warnings.
std::vector<std::string> readmeLines(const std::string& readme) {
  std::vector<std::string> lines;
  size_t from = readme.find("\n**The service file and its options**\n",
                            readme.find("\n## When protoc says...\n"));
  size_t to = readme.find("\n**Warnings**\n", from);
  if (from == std::string::npos || to == std::string::npos) return lines;
  std::string_view section = std::string_view(readme).substr(from, to - from);
  bool inRefusalTable = false;
  while (!section.empty()) {
    size_t end = section.find('\n');
    std::string_view line = section.substr(0, end);
    section.remove_prefix(end == std::string_view::npos ? section.size() : end + 1);
    if (line.starts_with("| protoc says |")) {
      inRefusalTable = true;
    } else if (!line.starts_with("|")) {
      inRefusalTable = false;
      if (line.starts_with('`')) lines.push_back(leadingTexts(line));
    } else if (inRefusalTable && line.starts_with("| `")) {
      lines.push_back(leadingTexts(line.substr(2)));
    }
  }
  return lines;
}

TEST(RefusalTable, ReadmeListsEveryRowInOrder) {
  const std::vector<std::string> want = derivedLines();
  const std::vector<std::string> got = readmeLines(readFile(sourceDir() / "README.md"));
  for (size_t i = 0; i < std::max(want.size(), got.size()); ++i) {
    const std::string w = i < want.size() ? want[i] : "(nothing)";
    const std::string g = i < got.size() ? got[i] : "(nothing)";
    if (w == g) continue;
    ADD_FAILURE() << "README's refusal " << i + 1 << " differs from the table's\n  table:  " << w
                  << "\n  README: " << g;
    break;
  }
  EXPECT_EQ(got.size(), want.size());
}

}  // namespace
}  // namespace apikit::testing
