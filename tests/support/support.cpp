/*
 * Runs commands, moves file texts and compares outputs for the tests. Commands go through
 * runCommand, which keeps the three standard streams as files in a TempDir, so a caller such as
 * runProtoc only builds a quoted command line. A file that cannot be read throws, while a failing
 * command is reported through its exit code. Golden runs are read from a text file, and
 * expectGolden either compares with a stored text or rewrites it.
 */
#include "support/support.h"

#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <random>
#include <sstream>
#include <stdexcept>

namespace apikit::testing {

std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + p.string());
  std::ostringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

void writeFile(const fs::path& p, const std::string& content) {
  // Creating the parents lets writeTree take nested names such as "shop/orders.proto".
  if (p.has_parent_path()) fs::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << content;
  if (!out) throw std::runtime_error("cannot write " + p.string());
}

TempDir::TempDir() {
  std::random_device rd;
  for (;;) {
    path = fs::temp_directory_path() / ("apikit-test-" + std::to_string(rd()));
    // An existing folder makes create_directory return false, so a name already taken draws
    // another number; other failures throw.
    if (fs::create_directory(path)) break;
  }
}

TempDir::~TempDir() {
  // With an error code, a failed removal is ignored instead of throwing out of the destructor,
  // which would end the process.
  std::error_code ec;
  fs::remove_all(path, ec);
}

std::string shellQuote(const std::string& s) {
  std::string out = "'";
  for (char c : s) {
    // A quote cannot be escaped inside single quotes, so it closes them, adds an escaped quote and
    // reopens: it's becomes 'it'\''s'.
    if (c == '\'')
      out += "'\\''";
    else
      out += c;
  }
  return out + "'";
}

CommandResult runCommand(const std::string& commandLine, const std::string& input) {
  TempDir tmp;
  writeFile(tmp.path / "in", input);
  // The parentheses make the redirections cover the whole line; in "cd x && protoc" they would
  // otherwise apply to the last command only.
  std::string cmd = "( " + commandLine + " ) <" + shellQuote((tmp.path / "in").string()) + " >" +
                    shellQuote((tmp.path / "out").string()) + " 2>" +
                    shellQuote((tmp.path / "err").string());
  int status = std::system(cmd.c_str());
  CommandResult r;
  if (status != -1 && WIFEXITED(status)) r.exitCode = WEXITSTATUS(status);
  r.out = readFile(tmp.path / "out");
  r.err = readFile(tmp.path / "err");
  return r;
}

std::map<std::string, std::string> readTree(const fs::path& root) {
  std::map<std::string, std::string> out;
  if (!fs::exists(root)) return out;
  for (const auto& e : fs::recursive_directory_iterator(root)) {
    if (e.is_regular_file())
      out[fs::relative(e.path(), root).generic_string()] = readFile(e.path());
  }
  return out;
}

void writeTree(const fs::path& dir, const std::map<std::string, std::string>& files) {
  for (const auto& [name, text] : files) writeFile(dir / name, text);
}

CommandResult runProtoc(const fs::path& includeDir, const fs::path& outDir,
                        const std::vector<std::string>& files, const std::string& param) {
  // protoc does not create its output folder. A relative outDir would mean another place after the
  // cd below, so pass an absolute one.
  fs::create_directories(outDir);
  std::string cmd = "cd " + shellQuote(includeDir.string()) + " && " +
                    shellQuote(protocPath().string()) +
                    " -I . --plugin=protoc-gen-apikit=" + shellQuote(pluginPath().string()) +
                    " --apikit_out=" + shellQuote(outDir.string());
  if (!param.empty()) cmd += " " + shellQuote("--apikit_opt=" + param);
  for (const auto& f : files) cmd += " " + shellQuote(f);
  return runCommand(cmd);
}

fs::path pluginPath() { return APIKIT_PLUGIN; }
fs::path gofmtPath() { return APIKIT_GOFMT; }
fs::path protocPath() { return APIKIT_PROTOC; }
fs::path sharedDir() { return APIKIT_SHARED_DIR; }
fs::path sourceDir() { return APIKIT_SOURCE_DIR; }
#ifdef APIKIT_GO_ORACLE
fs::path goOraclePath() { return APIKIT_GO_ORACLE; }
#else
fs::path goOraclePath() { return {}; }
#endif

std::string firstDifference(const std::string& expected, const std::string& actual) {
  if (expected == actual) return "";
  size_t line = 1, i = 0, lineStart = 0;
  while (i < expected.size() && i < actual.size() && expected[i] == actual[i]) {
    if (expected[i] == '\n') {
      ++line;
      lineStart = i + 1;
    }
    ++i;
  }
  auto lineOf = [&](const std::string& s) {
    size_t end = s.find('\n', lineStart);
    return lineStart <= s.size()
               ? s.substr(lineStart, end == std::string::npos ? std::string::npos : end - lineStart)
               : std::string();
  };
  std::ostringstream ss;
  ss << "first difference at line " << line << ":\n  expected: [" << lineOf(expected)
     << "]\n  actual:   [" << lineOf(actual) << "]";
  return ss.str();
}

void expectGolden(const fs::path& path, const std::string& actual) {
  const char* update = std::getenv("APIKIT_UPDATE_GOLDEN");
  if (update != nullptr && std::string(update) == "1") {
    writeFile(path, actual);
    return;
  }
  EXPECT_EQ(firstDifference(readFile(path), actual), "") << path.string();
}

fs::path goldenDir() { return sourceDir() / "tests/gen/golden"; }

std::vector<GoldenRun> goldenRuns() {
  std::vector<GoldenRun> runs;
  std::istringstream lines(readFile(goldenDir() / "runs.txt"));
  std::string line;
  while (std::getline(lines, line)) {
    if (line.empty() || line[0] == '#') continue;
    GoldenRun run;
    // The parameter is cut off before the line is split into words, or its words would be taken
    // for files. "basic in a.proto -- x=1" leaves "basic in a.proto" and the parameter "x=1".
    if (size_t at = line.find(" -- "); at != std::string::npos) {
      run.parameter = line.substr(at + 4);
      line.resize(at);
    }
    std::istringstream words(line);
    std::string in, file;
    words >> run.name >> in;
    run.in = goldenDir() / "in" / in;
    while (words >> file) run.files.push_back(file);
    if (run.files.empty()) throw std::runtime_error("runs.txt: no files in: " + line);
    runs.push_back(std::move(run));
  }
  return runs;
}

Status generateOne(Status (*generate)(const Generator&, OutputFile&), const Generator& g,
                   Plugin& gen, std::string_view prefix) {
  // The output is found by comparing function pointers, so a generator outside kOutputs gives an
  // error rather than writing nothing unnoticed.
  for (const Output& out : kOutputs) {
    if (out.generate == generate) return generateOutput(out, g, prefix, gen);
  }
  return Error{"no output of kOutputs has this generator"};
}

}  // namespace apikit::testing
