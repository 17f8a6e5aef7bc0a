// The golden runs of tests/gen/golden/runs.txt: each run's outputs equal the
// files of its expected/ folder. APIKIT_UPDATE_GOLDEN=1 rewrites those files
// from the plug-in's output (read the diff before committing).
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "gen/outputs.h"
#include "support/support.h"

namespace apikit::testing {
namespace {

// The paths of the files under dir, relative to it.
std::set<std::string> filesUnder(const fs::path& dir) {
  std::set<std::string> out;
  if (!fs::exists(dir)) return out;
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_regular_file()) out.insert(fs::relative(e.path(), dir).generic_string());
  }
  return out;
}

class Golden : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(Golden, OutputsMatchExpected) {
  const GoldenRun& run = GetParam();
  TempDir out;
  CommandResult r = runProtoc(run.in, out.path, run.files, run.parameter);
  ASSERT_EQ(r.exitCode, 0) << r.err;
  const fs::path expected = goldenDir() / "expected" / run.name;
  const std::set<std::string> files = filesUnder(expected);
  ASSERT_FALSE(files.empty()) << "no expected files in " << expected.string();
  for (const std::string& file : files) {
    const fs::path actual = out.path / kOutputPrefix / file;
    if (!fs::exists(actual)) {
      ADD_FAILURE() << "the run wrote no " << file << " (is expected/" << run.name << "/" << file
                    << " left over?)";
      continue;
    }
    expectGolden(expected / file, readFile(actual));
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, Golden, ::testing::ValuesIn(goldenRuns()),
                         [](const auto& info) { return info.param.name; });

// A new output is compared on some run: every row of the output table has
// an expected file, and every expected file is an output.
TEST(GoldenRuns, EveryOutputHasAGolden) {
  std::set<std::string> outputs, compared;
  for (const Output& o : kOutputs) outputs.emplace(o.name);
  for (const GoldenRun& run : goldenRuns()) {
    for (const std::string& file : filesUnder(goldenDir() / "expected" / run.name)) {
      EXPECT_TRUE(outputs.count(file)) << run.name << ": " << file << " is no output";
      compared.insert(file);
    }
  }
  for (const std::string& name : outputs) {
    EXPECT_TRUE(compared.count(name)) << name << " has no golden under tests/gen/golden/expected";
  }
}

// Every folder of expected/ belongs to a run, so that no golden is skipped.
TEST(GoldenRuns, EveryExpectedFolderIsARun) {
  std::set<std::string> names;
  for (const GoldenRun& run : goldenRuns()) {
    EXPECT_TRUE(names.insert(run.name).second) << run.name << " is in runs.txt twice";
  }
  for (const auto& e : fs::directory_iterator(goldenDir() / "expected")) {
    EXPECT_TRUE(names.count(e.path().filename().string()))
        << e.path().string() << " is no run of runs.txt";
  }
}

}  // namespace
}  // namespace apikit::testing
