// Both programs answer --version with their name and the project's version;
// any other use of arguments is as before.
#include "base/version.h"

#include <gtest/gtest.h>

#include "support/support.h"

namespace apikit::testing {
namespace {

TEST(Version, BothProgramsAnswerIt) {
  for (const auto& [program, name] :
       {std::pair{pluginPath(), "protoc-gen-apikit"}, std::pair{gofmtPath(), "apikit-gofmt"}}) {
    auto r = runCommand(shellQuote(program.string()) + " --version", "");
    EXPECT_EQ(r.exitCode, 0) << name;
    EXPECT_EQ(r.out, std::string(name) + " " + kVersion + "\n");
    EXPECT_EQ(r.err, "");
  }
  EXPECT_STRNE(kVersion, "");
}

TEST(Version, MoreArgumentsAreRefusedAsBefore) {
  auto r = runCommand(shellQuote(pluginPath().string()) + " --version --help", "");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err,
            "protoc-gen-apikit: unknown argument \"--version\" (this program should be run by "
            "protoc, not directly)\n");
  EXPECT_EQ(r.out, "");
}

}  // namespace
}  // namespace apikit::testing
