// Breadth run: the Go files of the Go distribution, printed by the oracle (in
// one batch run) and by the re-printer (in process), compared byte for byte.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "gofmt/gofmt.h"
#include "support/support.h"

namespace apikit::gofmt {
namespace {

using apikit::testing::fs::path;
namespace fs = apikit::testing::fs;

// Shares below these floors fail the run.
constexpr double identicalFloor = 0.99;
constexpr double parseAgreementFloor = 0.999;
constexpr double deformattedFloor = 0.99;

struct OracleRecord {
  int status = -1;
  std::string text;
};

std::map<std::string, OracleRecord> runOracleBatch(const std::vector<std::string>& files) {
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

std::vector<std::string> distributionFiles(size_t step) {
  auto r = apikit::testing::runCommand("go env GOROOT");
  std::string root = r.out.substr(0, r.out.find('\n'));
  std::vector<std::string> files;
  if (root.empty()) return files;
  path src = path(root) / "src";
  if (!fs::exists(src)) return files;
  for (auto it =
           fs::recursive_directory_iterator(src, fs::directory_options::follow_directory_symlink);
       it != fs::recursive_directory_iterator(); ++it) {
    std::string p = it->path().generic_string();
    // The formatter's own sources stay out of the run.
    if (p.find("/src/go/printer") != std::string::npos ||
        p.find("/src/go/format") != std::string::npos ||
        p.find("/src/cmd/gofmt") != std::string::npos) {
      if (it->is_directory()) it.disable_recursion_pending();
      continue;
    }
    if (it->is_regular_file() && it->path().extension() == ".go") files.push_back(p);
  }
  std::sort(files.begin(), files.end());
  // A deterministic sample keeps the run short: every `step`-th file.
  if (const char* s = std::getenv("APIKIT_BREADTH_STEP"))
    step = static_cast<size_t>(std::max(1, std::atoi(s)));
  std::vector<std::string> sample;
  for (size_t i = 0; i < files.size(); i += step) sample.push_back(files[i]);
  return sample;
}

// Every line without its indentation and with each run of blanks and tabs
// reduced to one blank.
std::string deformat(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  bool lineStart = true, inSpace = false;
  for (char c : text) {
    if (c == '\n') {
      out += c;
      lineStart = true;
      inSpace = false;
    } else if (c == ' ' || c == '\t') {
      if (!lineStart) inSpace = true;
    } else {
      if (inSpace) out += ' ';
      inSpace = false;
      lineStart = false;
      out += c;
    }
  }
  return out;
}

struct Shares {
  double identical = 0;
  double parseAgree = 0;
};

// Runs oracle and re-printer over the files (optionally de-formatted first).
Shares compareWithOracle(std::vector<std::string> files, bool deformatFirst, const char* label) {
  apikit::testing::TempDir tmp;
  std::map<std::string, std::string> sources;
  if (deformatFirst) {
    for (size_t i = 0; i < files.size(); i++) {
      std::string copy = (tmp.path / (std::to_string(i) + ".go")).string();
      apikit::testing::writeFile(copy, deformat(apikit::testing::readFile(files[i])));
      files[i] = copy;
    }
  }
  auto oracle = runOracleBatch(files);
  EXPECT_EQ(oracle.size(), files.size()) << "oracle batch run incomplete";

  const char* dump = std::getenv("APIKIT_BREADTH_DUMP");
  size_t total = 0, identical = 0, oracleParses = 0, parseAgree = 0;
  std::vector<std::string> mismatches;
  auto start = std::chrono::steady_clock::now();
  for (const auto& file : files) {
    const auto& want = oracle[file];
    if (want.status == 2) continue;  // unreadable
    total++;
    std::string src = apikit::testing::readFile(file);
    Result got = format(src);
    bool weParse = got.failure != Failure::parse;
    bool theyParse = want.status != 1;
    if (theyParse) oracleParses++;
    if (weParse == theyParse) parseAgree++;
    bool same = false;
    if (!theyParse)
      same = !weParse && got.message == want.text;
    else
      same = got.failure == Failure::none && got.output == want.text;
    if (same) {
      identical++;
    } else {
      mismatches.push_back(file);
      if (dump) {
        std::string base = std::string(label) + std::to_string(mismatches.size());
        apikit::testing::writeFile(path(dump) / (base + ".want"), want.text);
        apikit::testing::writeFile(path(dump) / (base + ".got"),
                                   weParse ? got.output : got.message);
        apikit::testing::writeFile(path(dump) / (base + ".in"), src);
      }
    }
  }
  double secs = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
  Shares shares;
  shares.identical = total ? static_cast<double>(identical) / total : 0;
  shares.parseAgree = total ? static_cast<double>(parseAgree) / total : 0;
  std::cout << label << ": " << total << " files (" << oracleParses << " parse), " << identical
            << " byte-identical (" << shares.identical * 100 << "%), parse verdict agrees on "
            << parseAgree << " (" << shares.parseAgree * 100 << "%), " << secs << " s in process\n";
  for (size_t i = 0; i < mismatches.size() && i < 20; i++)
    std::cout << "  differs: " << mismatches[i] << "\n";
  return shares;
}

bool haveOracle() {
  return !apikit::testing::goOraclePath().empty() && fs::exists(apikit::testing::goOraclePath());
}

TEST(GoBreadth, DistributionSources) {
  if (!haveOracle()) GTEST_SKIP() << "no Go toolchain";
  auto files = distributionFiles(1);
  if (files.empty()) GTEST_SKIP() << "no Go sources";
  Shares s = compareWithOracle(files, false, "as-is");
  EXPECT_GE(s.identical, identicalFloor);
  EXPECT_GE(s.parseAgree, parseAgreementFloor);
}

// The same files without indentation and alignment: every layout decision
// is made again from line structure alone.
TEST(GoBreadth, DeformattedDistributionSources) {
  if (!haveOracle()) GTEST_SKIP() << "no Go toolchain";
  auto files = distributionFiles(4);
  if (files.empty()) GTEST_SKIP() << "no Go sources";
  Shares s = compareWithOracle(files, true, "deformatted");
  EXPECT_GE(s.identical, deformattedFloor);
  EXPECT_GE(s.parseAgree, parseAgreementFloor);
}

}  // namespace
}  // namespace apikit::gofmt
