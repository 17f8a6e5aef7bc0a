// Limits and failure paths of the re-printer: nesting at Go's limits and one
// past them (the Go printer's answers when it is there), a capped address
// space, and standard input or output that fail (gofmt's answers).
#include <gtest/gtest.h>

#include "gofmt/gofmt.h"
#include "support/support.h"

namespace apikit::gofmt {
namespace {

namespace fs = apikit::testing::fs;
using apikit::testing::runCommand;
using apikit::testing::shellQuote;

// head + open * n + middle + close * n + tail
struct Nesting {
  const char* name;
  const char* head;
  const char* open;
  const char* middle;
  const char* close;
  const char* tail;
  int n;
  const char* message;  // "" when Go accepts it
};

std::string repeat(const char* s, int n) {
  std::string out;
  for (int i = 0; i < n; i++) out += s;
  return out;
}

std::string source(const Nesting& c) {
  return std::string(c.head) + repeat(c.open, c.n) + c.middle + repeat(c.close, c.n) + c.tail;
}

const Nesting nestings[] = {
    {"pointer type", "package p\n\nvar x ", "*", "T", "", "\n", 99999, ""},
    {"pointer type", "package p\n\nvar x ", "*", "T", "", "\n", 100000,
     "3:100007: exceeded max nesting depth"},
    {"slice type", "package p\n\nvar x ", "[]", "T", "", "\n", 99999, ""},
    {"slice type", "package p\n\nvar x ", "[]", "T", "", "\n", 100000,
     "3:200007: exceeded max nesting depth"},
    {"unary operators", "package p\n\nvar x = ", "*", "p", "", "\n", 99998, ""},
    {"unary operators", "package p\n\nvar x = ", "*", "p", "", "\n", 99999,
     "3:100009: exceeded max nesting depth"},
    {"composite literals", "package p\n\nvar x = ", "T{", "", "}", "\n", 49999, ""},
    {"composite literals", "package p\n\nvar x = ", "T{", "", "}", "\n", 50000,
     "3:100010: exceeded max nesting depth"},
    {"parentheses", "package p\n\nvar x = ", "(", "1", ")", "\n", 99999,
     "3:100009: exceeded max nesting depth"},
    {"parentheses", "package p\n\nvar x = ", "(", "1", ")", "\n", 100000,
     "3:100009: exceeded max nesting depth"},
    {"negations", "package p\n\nvar x = ", "- ", "1", "", "\n", 99998, ""},
    {"negations", "package p\n\nvar x = ", "- ", "1", "", "\n", 99999,
     "3:200008: exceeded max nesting depth"},
    {"calls in arguments", "package p\n\nvar x = ", "f(", "", ")", "\n", 49999, ""},
    {"calls in arguments", "package p\n\nvar x = ", "f(", "", ")", "\n", 50000,
     "3:100010: exceeded max nesting depth"},
    {"calls", "package p\n\nvar x = f", "()", "", "", "\n", 99999,
     "3:200008: exceeded max nesting depth"},
    {"switch statements", "package p\n\nfunc f() {\n", "switch {case x:", "", "}", "\n}\n", 100000,
     "4:1499985: exceeded max nesting depth"},
    {"nested blocks", "package p\n\nfunc f() {\n", "{", "", "}", "\n}\n", 998, ""},
    {"nested blocks", "package p\n\nfunc f() {\n", "{", "", "}", "\n}\n", 999,
     "4:999: exceeded max scope depth during object resolution"},
    {"nested blocks", "package p\n\nfunc f() {\n", "{", "", "}", "\n}\n", 100000,
     "4:999: exceeded max scope depth during object resolution"},
    {"nested blocks", "package p\n\nfunc f() {\n", "{", "", "}", "\n}\n", 200001,
     "4:100001: exceeded max nesting depth"},
    {"if statements", "package p\n\nfunc f() {\n", "if x {", "", "}", "\n}\n", 499, ""},
    {"if statements", "package p\n\nfunc f() {\n", "if x {", "", "}", "\n}\n", 500,
     "4:2995: exceeded max scope depth during object resolution"},
    {"switch statements with an init", "package p\n\nfunc f() {\n", "switch x := 1; x {case 1:", "",
     "}", "\n}\n", 332, ""},
    {"switch statements with an init", "package p\n\nfunc f() {\n", "switch x := 1; x {case 1:", "",
     "}", "\n}\n", 333, "4:8319: exceeded max scope depth during object resolution"},
    // Go counts no nesting for literal values written without a type.
    {"untyped literal values", "package p\n\nvar x = T", "{", "", "}", "\n", 100000, ""},
};

// Sanitizer builds have frames several times larger and a smaller stack (an
// exception from deep down confuses AddressSanitizer): there, input this
// deep may be refused for the stack instead.
constexpr bool sanitized = apikit::testing::sanitizedBuild;

bool refusedForTheStack(const Result& r) {
  return r.failure != Failure::none &&
         r.message.find("nested too deeply for the stack available (") != std::string::npos;
}

bool haveOracle() {
  return !apikit::testing::goOraclePath().empty() && fs::exists(apikit::testing::goOraclePath());
}

TEST(GoLimits, NestingAsGoCountsIt) {
  for (const auto& c : nestings) {
    std::string src = source(c);
    Result got = format(src);
    std::string label = std::string(c.name) + " x" + std::to_string(c.n);
    if (sanitized && refusedForTheStack(got)) continue;
    if (*c.message) {
      EXPECT_EQ(got.failure, Failure::parse) << label;
      EXPECT_EQ(got.message, c.message) << label;
    } else {
      EXPECT_EQ(got.failure, Failure::none) << label << ": " << got.message;
    }
    if (!haveOracle()) continue;
    auto want = runCommand(shellQuote(apikit::testing::goOraclePath().string()), src);
    if (*c.message) {
      EXPECT_EQ(want.exitCode, 1) << label;
      EXPECT_EQ(want.err, std::string(c.message) + "\n") << label;
    } else {
      ASSERT_EQ(want.exitCode, 0) << label << ": " << want.err;
      EXPECT_TRUE(got.output == want.out) << label;
    }
  }
}

// Under a capped address space the large stack cannot be mapped: a smaller
// one serves, and what is nested too deep for it is refused in words, never
// with a signal.
TEST(GoLimits, CappedAddressSpace) {
  if (sanitized) GTEST_SKIP() << "sanitizers need their own address space";
  const Nesting capped[] = {
      {"pointer type", "package p\n\nvar x ", "*", "T", "", "\n", 19999, ""},
      {"pointer type", "package p\n\nvar x ", "*", "T", "", "\n", 99999, ""},
      {"untyped literal values", "package p\n\nvar x = T", "{", "", "}", "\n", 300000, ""},
      {"additions", "package p\n\nvar x = 1", "+1", "", "", "\n", 99998, ""},
  };
  for (const auto& c : capped) {
    std::string src = source(c);
    std::string label = std::string(c.name) + " x" + std::to_string(c.n);
    Result want = format(src);  // with the whole stack
    ASSERT_EQ(want.failure, Failure::none) << label << ": " << want.message;
    auto got = runCommand(
        "ulimit -v 200000; exec " + shellQuote(apikit::testing::gofmtPath().string()), src);
    ASSERT_NE(got.exitCode, -1) << label << ": killed by a signal";
    if (got.exitCode == 0) {
      EXPECT_TRUE(got.out == want.output) << label;
    } else {
      EXPECT_EQ(got.exitCode, 1) << label;
      bool refused =
          got.err.find("nested too deeply for the stack available (") != std::string::npos ||
          got.err == "out of memory\n";
      EXPECT_TRUE(refused) << label << ": " << got.err;
    }
  }
  // The input of a type nested 19,999 deep fits the stack that can be had.
  auto deep =
      runCommand("ulimit -v 200000; exec " + shellQuote(apikit::testing::gofmtPath().string()),
                 source(capped[0]));
  EXPECT_EQ(deep.exitCode, 0) << deep.err;
}

struct IoFailure {
  const char* name;
  const char* redirect;  // applied to the program's own command line
  const char* message;   // gofmt's
};

const IoFailure ioFailures[] = {
    {"standard output full", " >/dev/full", "write /dev/stdout: no space left on device\n"},
    {"standard output closed", " >&-", "write /dev/stdout: bad file descriptor\n"},
    {"standard input a directory", " </", "read /dev/stdin: is a directory\n"},
    {"standard input closed", " <&-", "read /dev/stdin: bad file descriptor\n"},
};

TEST(GoLimits, InputAndOutputFailures) {
  auto r = runCommand("go env GOROOT");
  fs::path gofmt = fs::path(r.out.substr(0, r.out.find('\n'))) / "bin/gofmt";
  bool haveGofmt = r.exitCode == 0 && fs::exists(gofmt);
  const std::string src = "package p\nvar  x=1\n";
  for (const auto& c : ioFailures) {
    auto got = runCommand(shellQuote(apikit::testing::gofmtPath().string()) + c.redirect, src);
    EXPECT_EQ(got.exitCode, 2) << c.name;
    EXPECT_EQ(got.err, c.message) << c.name;
    if (!haveGofmt) continue;
    auto want = runCommand(shellQuote(gofmt.string()) + c.redirect, src);
    EXPECT_EQ(want.exitCode, 2) << c.name;
    EXPECT_EQ(want.err, c.message) << c.name;
  }
}

}  // namespace
}  // namespace apikit::gofmt
