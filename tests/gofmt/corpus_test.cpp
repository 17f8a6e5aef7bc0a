// Inputs the fuzzer found (tests/gofmt/corpus): broken and odd Go text that
// once made the re-printer or its error messages differ from the Go printer.
// Every one must now give the oracle's text or the oracle's error.
#include <gtest/gtest.h>

#include <algorithm>

#include "gofmt/gofmt.h"
#include "support/support.h"

namespace apikit::gofmt {
namespace {

namespace fs = apikit::testing::fs;

TEST(GoCorpus, MatchesOracle) {
  fs::path oracle = apikit::testing::goOraclePath();
  if (oracle.empty() || !fs::exists(oracle)) GTEST_SKIP() << "no Go toolchain";
  std::vector<fs::path> files;
  for (const auto& e : fs::directory_iterator(apikit::testing::sourceDir() / "tests/gofmt/corpus"))
    if (e.path().extension() == ".go") files.push_back(e.path());
  std::sort(files.begin(), files.end());
  ASSERT_FALSE(files.empty());
  std::string list;
  for (const auto& f : files) list += f.string() + "\n";
  auto batch =
      apikit::testing::runCommand(apikit::testing::shellQuote(oracle.string()) + " -batch", list);
  // Records: "<path>\t<status>\t<length>\n" and the text.
  size_t i = 0, seen = 0;
  const std::string& s = batch.out;
  while (i < s.size()) {
    size_t tab1 = s.find('\t', i), tab2 = s.find('\t', tab1 + 1), nl = s.find('\n', tab2 + 1);
    ASSERT_NE(nl, std::string::npos);
    std::string file = s.substr(i, tab1 - i);
    int status = std::stoi(s.substr(tab1 + 1, tab2 - tab1 - 1));
    size_t len = std::stoul(s.substr(tab2 + 1, nl - tab2 - 1));
    std::string want = s.substr(nl + 1, len);
    i = nl + 1 + len;
    seen++;
    Result got = format(apikit::testing::readFile(file));
    if (status == 1) {
      EXPECT_EQ(got.failure, Failure::parse) << file;
      EXPECT_EQ(got.message, want) << file;
    } else {
      EXPECT_EQ(got.failure, Failure::none) << file << ": " << got.message;
      EXPECT_EQ(got.output, want) << file << "\n"
                                  << apikit::testing::firstDifference(want, got.output);
    }
  }
  EXPECT_EQ(seen, files.size());
}

}  // namespace
}  // namespace apikit::gofmt
