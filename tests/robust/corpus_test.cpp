// Every committed fuzzing seed and every input that once broke a run
// (crashers/), through the fuzzers' own checks: an answer or a clear run
// error, whole, the same on a second run.
#include <gtest/gtest.h>

#include "../../fuzz/check.h"
#include "gofmt/gofmt.h"
#include "support/support.h"

namespace apikit::testing {
namespace {

std::vector<fs::path> filesIn(const std::vector<fs::path>& dirs) {
  std::vector<fs::path> out;
  for (const fs::path& dir : dirs) {
    if (!fs::exists(dir)) continue;
    for (const auto& e : fs::directory_iterator(dir)) {
      if (e.is_regular_file() && e.path().extension() != ".md") out.push_back(e.path());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

std::vector<fs::path> inputs() {
  return filesIn(
      {sourceDir() / "fuzz" / "corpus" / "request", sourceDir() / "tests" / "robust" / "crashers"});
}

class Replay : public ::testing::TestWithParam<fs::path> {};

TEST_P(Replay, GivesAWholeAnswerOrARunError) {
  EXPECT_EQ(fuzz::runProblem(readFile(GetParam())), "");
}

INSTANTIATE_TEST_SUITE_P(Robust, Replay, ::testing::ValuesIn(inputs()), [](const auto& info) {
  std::string name =
      info.param.parent_path().filename().string() + "_" + info.param.filename().string();
  for (char& c : name) {
    if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return name;
});

// The Go seeds through the re-printer: an answer, the same one twice.
TEST(Robust, GoSeedsReprintTheSameTwice) {
  auto files = filesIn({sourceDir() / "fuzz" / "corpus" / "gofmt"});
  ASSERT_FALSE(files.empty());
  for (const auto& f : files) {
    std::string text = readFile(f);
    gofmt::Result a = gofmt::format(text);
    gofmt::Result b = gofmt::format(text);
    EXPECT_TRUE(a.failure == b.failure && a.output == b.output && a.message == b.message)
        << f.filename();
    if (a.failure != gofmt::Failure::none) {
      EXPECT_NE(a.message, "") << f.filename();
    }
  }
}

}  // namespace
}  // namespace apikit::testing
