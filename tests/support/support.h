// Test helpers: files, temporary folders, running commands, protoc.
#pragma once

#include <filesystem>
#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "gen/outputs.h"

// APIKIT_SANITIZED: this build runs under AddressSanitizer or
// ThreadSanitizer (for code a sanitizer build must leave out).
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
#define APIKIT_SANITIZED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer) || __has_feature(thread_sanitizer)
#define APIKIT_SANITIZED 1
#endif
#endif

namespace apikit::testing {

namespace fs = std::filesystem;

#ifdef APIKIT_SANITIZED
inline constexpr bool sanitizedBuild = true;
#else
inline constexpr bool sanitizedBuild = false;
#endif

std::string readFile(const fs::path& p);
void writeFile(const fs::path& p, const std::string& content);

// A fresh folder under the system temp folder, removed on destruction.
struct TempDir {
  TempDir();
  ~TempDir();
  TempDir(const TempDir&) = delete;
  TempDir& operator=(const TempDir&) = delete;
  fs::path path;
};

struct CommandResult {
  int exitCode = -1;  // -1 when the command did not exit normally
  std::string out;
  std::string err;
};

// Runs a shell command line with the given stdin; captures both streams.
CommandResult runCommand(const std::string& commandLine, const std::string& input = "");

// Quotes a text for the shell.
std::string shellQuote(const std::string& s);

// Every regular file under root, by relative path, with its content.
std::map<std::string, std::string> readTree(const fs::path& root);

// Runs protoc with the built plug-in: `protoc -I <includeDir> --apikit_out=<out>
// [--apikit_opt=<param>] files...` from includeDir.
CommandResult runProtoc(const fs::path& includeDir, const fs::path& outDir,
                        const std::vector<std::string>& files, const std::string& param = "");

// Writes `files` (relative path -> text) under dir.
void writeTree(const fs::path& dir, const std::map<std::string, std::string>& files);

// Paths of the build: the plug-in, protoc, the shared vectors, the sources.
fs::path pluginPath();
fs::path gofmtPath();
fs::path protocPath();
fs::path sharedDir();
fs::path sourceDir();
// The Go printer oracle (tests/gofmt/oracle), built by the test build.
fs::path goOraclePath();

// A readable first difference between two texts ("" when equal).
std::string firstDifference(const std::string& expected, const std::string& actual);

// The golden check of every harness: actual must equal the file at path
// (the first difference is reported). With APIKIT_UPDATE_GOLDEN=1 the file
// is rewritten with actual instead; read the diff before committing it.
void expectGolden(const fs::path& path, const std::string& actual);

// A golden run of tests/gen/golden/runs.txt: protoc on `files` of the
// include folder `in`, with `parameter`; expected/<name>/ holds the outputs
// it is compared with.
struct GoldenRun {
  std::string name;
  fs::path in;
  std::vector<std::string> files;
  std::string parameter;
};

inline void PrintTo(const GoldenRun& run, std::ostream* os) { *os << run.name; }

// tests/gen/golden, and its runs in the order of runs.txt.
fs::path goldenDir();
std::vector<GoldenRun> goldenRuns();

// Writes the one output of kOutputs whose generator is `generate` into gen
// under prefix, as the driver does.
Status generateOne(Status (*generate)(const Generator&, OutputFile&), const Generator& g,
                   Plugin& gen, std::string_view prefix = kOutputPrefix);

}  // namespace apikit::testing
