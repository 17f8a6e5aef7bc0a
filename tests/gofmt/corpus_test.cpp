// Inputs the fuzzer found (tests/gofmt/corpus): broken and odd Go text that
// once made the re-printer or its error messages differ from the Go printer.
// Every one must now give the oracle's text or the oracle's error, also with
// its tokens re-laid out.
#include <gtest/gtest.h>

#include <algorithm>

#include "../../fuzz/gofmt_relayout.h"
#include "gofmt/gofmt.h"
#include "oracle_batch.h"
#include "support/support.h"

namespace apikit::gofmt {
namespace {

namespace fs = apikit::testing::fs;

bool haveOracle() {
  fs::path oracle = apikit::testing::goOraclePath();
  return !oracle.empty() && fs::exists(oracle);
}

std::vector<std::string> corpusFiles() {
  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(apikit::testing::sourceDir() / "tests/gofmt/corpus"))
    if (e.path().extension() == ".go") files.push_back(e.path().string());
  std::sort(files.begin(), files.end());
  return files;
}

// Each file against the oracle's record for it.
void expectOracleAnswers(const std::vector<std::string>& files) {
  auto oracle = runOracleBatch(files);
  EXPECT_EQ(oracle.size(), files.size()) << "oracle batch run incomplete";
  for (const auto& file : files) {
    const OracleRecord& want = oracle[file];
    Result got = format(apikit::testing::readFile(file));
    if (want.status == 1) {
      EXPECT_EQ(got.failure, Failure::parse) << file;
      EXPECT_EQ(got.message, want.text) << file;
    } else {
      EXPECT_EQ(got.failure, Failure::none) << file << ": " << got.message;
      EXPECT_EQ(got.output, want.text) << file << "\n"
                                       << apikit::testing::firstDifference(want.text, got.output);
    }
  }
}

TEST(GoCorpus, MatchesOracle) {
  if (!haveOracle()) GTEST_SKIP() << "no Go toolchain";
  auto files = corpusFiles();
  ASSERT_FALSE(files.empty());
  expectOracleAnswers(files);
}

// Every file we accept, re-laid out a few times (line breaks, indentation and
// blanks moved where Go allows), against the oracle again.
TEST(GoCorpus, RelaidOutMatchesOracle) {
  if (!haveOracle()) GTEST_SKIP() << "no Go toolchain";
  apikit::testing::TempDir tmp;
  std::vector<std::string> moved;
  for (const auto& file : corpusFiles()) {
    std::string text = apikit::testing::readFile(file);
    if (format(text).failure != Failure::none) continue;
    for (uint64_t k = 0; k < 4; k++) {
      std::string out;
      if (!relayout::relayout(text, relayout::hashBytes(text) + k, out)) continue;
      std::string copy =
          (tmp.path / (fs::path(file).stem().string() + "-" + std::to_string(k) + ".go")).string();
      apikit::testing::writeFile(copy, out);
      moved.push_back(copy);
    }
  }
  ASSERT_FALSE(moved.empty());
  expectOracleAnswers(moved);
}

}  // namespace
}  // namespace apikit::gofmt
