// Breadth run: the Go files of the Go distribution (its library and tools,
// the compiler's test programs, the extras), printed by the oracle (in one
// batch run) and by the re-printer (in process), compared byte for byte: as
// they are, without their layout, and with their tokens re-laid out.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <iostream>

#include "../../fuzz/gofmt_relayout.h"
#include "gofmt/gofmt.h"
#include "oracle_batch.h"
#include "support/support.h"

namespace apikit::gofmt {
namespace {

using apikit::testing::fs::path;
namespace fs = apikit::testing::fs;

// Shares below these floors fail the run: every file the same, as is, without
// its layout and re-laid out.
constexpr double identicalFloor = 1.0;
constexpr double parseAgreementFloor = 1.0;
constexpr double deformattedFloor = 1.0;
constexpr double relaidOutFloor = 1.0;

std::vector<std::string> distributionFiles(size_t step) {
  auto r = apikit::testing::runCommand("go env GOROOT");
  std::string root = r.out.substr(0, r.out.find('\n'));
  std::vector<std::string> files;
  if (root.empty()) return files;
  // The library and tools, the compiler's test programs, the extras.
  for (const char* part : {"src", "test", "misc"}) {
    path dir = path(root) / part;
    if (!fs::exists(dir)) continue;
    for (auto it =
             fs::recursive_directory_iterator(dir, fs::directory_options::follow_directory_symlink);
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

enum class Change { none, deformat, relayout };

// The file's tokens with line breaks and blanks moved; the text itself when
// it does not scan.
std::string relaidOut(const std::string& text) {
  std::string out;
  if (!relayout::relayout(text, relayout::hashBytes(text), out)) return text;
  return out;
}

// Runs oracle and re-printer over the files (changed first, if asked).
Shares compareWithOracle(std::vector<std::string> files, Change change, const char* label) {
  apikit::testing::TempDir tmp;
  if (change != Change::none) {
    for (size_t i = 0; i < files.size(); i++) {
      std::string copy = (tmp.path / (std::to_string(i) + ".go")).string();
      std::string text = apikit::testing::readFile(files[i]);
      apikit::testing::writeFile(copy,
                                 change == Change::deformat ? deformat(text) : relaidOut(text));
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
  Shares s = compareWithOracle(files, Change::none, "as-is");
  EXPECT_GE(s.identical, identicalFloor);
  EXPECT_GE(s.parseAgree, parseAgreementFloor);
}

// The same files without indentation and alignment: every layout decision
// is made again from line structure alone.
TEST(GoBreadth, DeformattedDistributionSources) {
  if (!haveOracle()) GTEST_SKIP() << "no Go toolchain";
  auto files = distributionFiles(4);
  if (files.empty()) GTEST_SKIP() << "no Go sources";
  Shares s = compareWithOracle(files, Change::deformat, "deformatted");
  EXPECT_GE(s.identical, deformattedFloor);
  EXPECT_GE(s.parseAgree, parseAgreementFloor);
}

// The same files with their tokens re-laid out: line breaks, indentation and
// blanks moved where Go allows, as hand-written or generated code has them.
TEST(GoBreadth, RelaidOutDistributionSources) {
  if (!haveOracle()) GTEST_SKIP() << "no Go toolchain";
  auto files = distributionFiles(1);
  if (files.empty()) GTEST_SKIP() << "no Go sources";
  Shares s = compareWithOracle(files, Change::relayout, "relaid-out");
  EXPECT_GE(s.identical, relaidOutFloor);
  EXPECT_GE(s.parseAgree, parseAgreementFloor);
}

}  // namespace
}  // namespace apikit::gofmt
