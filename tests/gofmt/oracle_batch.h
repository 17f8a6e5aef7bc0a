// The Go printer (the oracle) over many files in one run: its -batch mode
// prints a record "<path>\t<status>\t<length>\n" and the text for each.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "support/support.h"

namespace apikit::gofmt {

struct OracleRecord {
  int status = -1;  // 0 printed, 1 parse error, 2 unreadable, 3 print error
  std::string text;
};

inline std::map<std::string, OracleRecord> runOracleBatch(const std::vector<std::string>& files) {
  std::string list;
  for (const auto& f : files) list += f + "\n";
  auto r = apikit::testing::runCommand(
      apikit::testing::shellQuote(apikit::testing::goOraclePath().string()) + " -batch", list);
  std::map<std::string, OracleRecord> out;
  size_t i = 0;
  const std::string& s = r.out;
  while (i < s.size()) {
    size_t tab1 = s.find('\t', i);
    size_t tab2 = s.find('\t', tab1 + 1);
    size_t nl = s.find('\n', tab2 + 1);
    if (tab1 == std::string::npos || tab2 == std::string::npos || nl == std::string::npos) break;
    std::string file = s.substr(i, tab1 - i);
    OracleRecord rec;
    rec.status = std::stoi(s.substr(tab1 + 1, tab2 - tab1 - 1));
    size_t len = std::stoul(s.substr(tab2 + 1, nl - tab2 - 1));
    rec.text = s.substr(nl + 1, len);
    out[file] = std::move(rec);
    i = nl + 1 + len;
  }
  return out;
}

}  // namespace apikit::gofmt
