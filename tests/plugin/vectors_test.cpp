// Runs every reference vector under protoc with the built plug-in and
// compares the produced files byte for byte, or the error text. The outputs
// that no vector holds (debug.txt, whose layout is ours; an output newer than
// the vectors) are not compared.
#include <gtest/gtest.h>

#include <set>

#include "support/support.h"

namespace apikit::testing {
namespace {

const char* const vectorsFolder = "vectors-sound";

// Outputs and error texts that an open issue has changed since the vectors
// were written: {vector, file under expected/ or "expected_error.txt", issue};
// an empty file: the vector's schema is refused now, with no file.
// The goldens under tests/gen hold their new bytes until new vectors come.
struct Changed {
  const char* vector;
  const char* file;
  const char* issue;
};
const std::vector<Changed> changedSinceVectors = {
    // Refused now: a get method with required input fields (rich); fields of
    // type google.protobuf.Timestamp, which no file to generate declares (the
    // others). Their outputs had also changed: every ts/ file but client.md by
    // issue 25 (validators, the server's and transport's guards, unused names),
    // the Go files and both TypeScript clients by issue 27.
    {"rich", "", "issue 26"},
    {"imported-option-types", "", "issue 26"},
    {"module-annotate", "", "issue 26"},
    {"no-service", "", "issue 26"},
    // The structure refusals say where.
    {"errors/bidi_streaming-9307", "expected_error.txt", "issue 26"},
    {"errors/map_key_int64-9331", "expected_error.txt", "issue 26"},
    {"errors/nested_message-9328", "expected_error.txt", "issue 26"},
    {"errors/too_many_services-9325", "expected_error.txt", "issue 26"},
    {"errors/unsupported_repeated-9334", "expected_error.txt", "issue 26"},
};

bool isChanged(const std::string& vector, const std::string& file) {
  for (const auto& c : changedSinceVectors) {
    if (vector == c.vector && file == c.file) return true;
  }
  return false;
}

std::vector<std::string> vectorNames(const std::string& sub) {
  std::vector<std::string> out;
  fs::path root = sharedDir() / vectorsFolder / sub;
  if (!fs::exists(root)) return out;
  for (const auto& e : fs::directory_iterator(root)) {
    if (e.is_directory() && fs::exists(e.path() / "command") && e.path().filename() != "errors") {
      out.push_back(e.path().filename().string());
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// Without the vectors beside the checkout, one empty name: its test reports
// itself skipped, naming the missing folder.
std::vector<std::string> orMissing(std::vector<std::string> names) {
  if (names.empty()) names.push_back("");
  return names;
}

// An empty name stands for no vectors: skipped when the folder is missing,
// a failure when it is there but holds none.
void skipWithoutVectors(const std::string& name, const fs::path& dir) {
  if (!name.empty()) return;
  fs::path folder = dir.filename().empty() ? dir.parent_path() : dir;
  if (!fs::exists(folder)) {
    GTEST_SKIP() << "reference vectors not found: " << folder.string()
                 << " does not exist (configure with -DAPIKIT_SHARED_DIR=... to use another "
                    "folder)";
  }
  FAIL() << "no reference vectors in " << folder.string();
}

// The output (a name of kOutputs) a produced file is, its output prefix
// dropped when the run kept it.
std::string outputOf(const std::string& file) {
  const std::string prefix(kOutputPrefix);
  return file.compare(0, prefix.size(), prefix) == 0 ? file.substr(prefix.size()) : file;
}

// The outputs of kOutputs that no vector's expected files hold.
const std::set<std::string>& outputsNoVectorHolds() {
  static const std::set<std::string> names = [] {
    std::set<std::string> held;
    for (const auto& vector : vectorNames("")) {
      for (const auto& [file, text] : readTree(sharedDir() / vectorsFolder / vector / "expected")) {
        held.insert(outputOf(file));
      }
    }
    std::set<std::string> out;
    for (const Output& o : kOutputs) {
      if (held.count(std::string(o.name)) == 0) out.insert(std::string(o.name));
    }
    return out;
  }();
  return names;
}

std::string testName(const std::string& vector) {
  std::string n = vector.empty() ? "missing" : vector;
  for (auto& c : n) {
    if (!isalnum(static_cast<unsigned char>(c))) c = '_';
  }
  return n;
}

std::string replaceAll(std::string s, const std::string& from, const std::string& to) {
  for (size_t pos = 0; (pos = s.find(from, pos)) != std::string::npos; pos += to.size()) {
    s.replace(pos, from.size(), to);
  }
  return s;
}

// The vector's command with the plug-in, protoc and output folder filled in.
CommandResult runVector(const fs::path& dir, const fs::path& out) {
  std::string cmd = readFile(dir / "command");
  while (!cmd.empty() && (cmd.back() == '\n' || cmd.back() == ' ')) cmd.pop_back();
  cmd = replaceAll(cmd, "PLUGIN", pluginPath().string());
  cmd = replaceAll(cmd, "OUT", out.string());
  cmd = replaceAll(cmd, "protoc ", protocPath().string() + " ");
  return runCommand("cd " + shellQuote(dir.string()) + " && " + cmd);
}

class OutputVector : public ::testing::TestWithParam<std::string> {};

TEST_P(OutputVector, MatchesExpectedFiles) {
  fs::path dir = sharedDir() / vectorsFolder / GetParam();
  TempDir out;
  skipWithoutVectors(GetParam(), dir);
  if (GetParam().empty()) return;
  auto r = runVector(dir, out.path);
  if (isChanged(GetParam(), "")) {
    EXPECT_NE(r.exitCode, 0) << "refusal expected";
    EXPECT_TRUE(readTree(out.path).empty()) << "files were written";
    return;
  }
  ASSERT_EQ(r.exitCode, 0) << r.err;
  auto expected = readTree(dir / "expected");
  auto actual = readTree(out.path);
  for (const auto& [name, text] : expected) {
    if (isChanged(GetParam(), name)) continue;
    auto it = actual.find(name);
    ASSERT_NE(it, actual.end()) << "missing " << name;
    EXPECT_TRUE(text == it->second) << name << ": " << firstDifference(text, it->second);
  }
  for (const auto& [name, text] : actual) {
    bool isMeta = name.size() >= 5 && name.compare(name.size() - 5, 5, ".meta") == 0;
    if (isMeta) {
      EXPECT_EQ(text, "") << name;
      EXPECT_TRUE(actual.count(name.substr(0, name.size() - 5))) << name;
      continue;
    }
    if (outputsNoVectorHolds().count(outputOf(name))) continue;
    EXPECT_TRUE(expected.count(name)) << "unexpected " << name;
  }
}

INSTANTIATE_TEST_SUITE_P(Vectors, OutputVector, ::testing::ValuesIn(orMissing(vectorNames(""))),
                         [](const auto& info) { return testName(info.param); });

class ErrorVector : public ::testing::TestWithParam<std::string> {};

TEST_P(ErrorVector, ReportsExpectedError) {
  fs::path dir = sharedDir() / vectorsFolder / "errors" / GetParam();
  TempDir out;
  skipWithoutVectors(GetParam(), dir);
  if (GetParam().empty()) return;
  auto r = runVector(dir, out.path);
  if (isChanged("errors/" + GetParam(), "expected_error.txt")) {
    EXPECT_NE(r.exitCode, 0) << "refusal expected";
    return;
  }
  std::string expected = readFile(dir / "expected_error.txt");
  while (!expected.empty() && expected.back() == '\n') expected.pop_back();
  EXPECT_NE(r.exitCode, 0);
  // A schema refusal reaches protoc in the response; a run refusal is the
  // plug-in's own line on stderr.
  bool asResponse = r.err.find("--apikit_out: " + expected + "\n") != std::string::npos;
  bool asRunError = r.err.find("protoc-gen-apikit: " + expected) != std::string::npos;
  EXPECT_TRUE(asResponse || asRunError) << "stderr:\n" << r.err;
  EXPECT_TRUE(readTree(out.path).empty()) << "files were written";
}

INSTANTIATE_TEST_SUITE_P(Vectors, ErrorVector,
                         ::testing::ValuesIn(orMissing(vectorNames("errors"))),
                         [](const auto& info) { return testName(info.param); });

}  // namespace
}  // namespace apikit::testing
