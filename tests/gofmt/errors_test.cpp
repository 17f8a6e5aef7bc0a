// Unparsable Go text: the message is the Go parser's, never a crash or hang.
#include <gtest/gtest.h>

#include "gofmt/gofmt.h"
#include "support/support.h"

namespace apikit::gofmt {
namespace {

struct ErrorCase {
  const char* src;
  const char* message;  // as go/parser reports it for a file named ""
};

const ErrorCase errorCases[] = {
    // Names from the schema that break a selector (route parameter, query item, field).
    {"package api\n\nfunc f() {\n\tfinalRoute = strings.Replace(finalRoute, \":user id\", "
     "url.PathEscape(routeParams.User id), 1)\n}\n",
     "4:87: missing ',' in argument list"},
    {"package api\n\nfunc f() {\n\tif query.Page size != nil {\n\t\tvals.Set(\"page size\", "
     "*query.Page size)\n\t}\n}\n",
     "4:16: expected ';', found size (and 1 more errors)"},
    {"package api\n\ntype Q struct {\n\tPage size *string `json:\"page size,omitempty\"`\n}\n",
     "4:12: expected ';', found '*' (and 1 more errors)"},
    // Literals.
    {"package p\nvar s = \"abc\n", "2:9: string literal not terminated"},
    {"package p\nvar s = `abc\n", "2:9: raw string literal not terminated"},
    {"package p\nvar r = 'ab'\n", "2:9: illegal rune literal"},
    {"package p\nvar x = \"\\q\"\n", "2:11: unknown escape sequence"},
    {"package p\nvar x = 0x\nvar y = 09\n",
     "2:11: hexadecimal literal has no digits (and 1 more errors)"},
    {"package p\n/* unterminated\n", "2:1: comment not terminated"},
    // Unbalanced braces.
    {"package p\nfunc f() {\n", "2:12: expected '}', found 'EOF'"},
    {"package p\nfunc f() {}}\n", "2:12: expected declaration, found '}'"},
    {"package p\nfunc f() { for { }\n", "2:20: expected '}', found 'EOF'"},
    {"package p\nfunc f() { x := [}\n", "2:18: expected operand, found '}'"},
    // Garbage.
    {"@@@ garbage\n", "1:1: illegal character U+0040 '@'"},
    {"package p\nvar x = 1 @ 2\n", "2:11: illegal character U+0040 '@'"},
    {"", "1:1: expected 'package', found 'EOF'"},
    {"package p\ntype T struct { a int b int }\n", "2:23: expected ';', found b"},
    {"package p\nfunc f() { if x { } else y }\n", "2:26: expected if statement or block, found y"},
    {"package p\nimport \"a b\"\n", "2:8: invalid import path: \"a b\""},
    // Import paths are checked for their value, escapes undone.
    {"package p\nimport \"a\\x20b\"\n", "2:8: invalid import path: \"a\\x20b\""},
    {"package p\nimport \"a\\uFFFDb\"\n", "2:8: invalid import path: \"a\\uFFFDb\""},
    {"package p\nimport \"\\xc3\"\n", "2:8: invalid import path: \"\\xc3\""},
    {"package p\nimport `a\\x41`\n", "2:8: invalid import path: `a\\x41`"},
    {"package p\nvar x = T{\n a: 1\n}\n", "3:6: missing ',' before newline in composite literal"},
    {"package p\nconst c\n", "2:7: missing constant value"},
    {"package p\nvar v\n", "2:5: missing variable type or initialization"},
    {"package p\nfunc f() {\n\tdefer g\n}\n", "3:9: function must be invoked in defer statement"},
    {"package p\nfunc f() {\n\tgo func() {\n\t\tx()\n", "4:7: expected '}', found 'EOF'"},
    {"package p\nvar _ = [...]byte(\"foo\")\n", "2:10: expected array length, found '...'"},
    {"package p\nvar _ = []int\n", "2:9: expected expression"},
    {"package p\n<-\nimport \"x\"\n", "2:1: expected declaration, found '<-'"},
    {"package p\nvar x = \"\xff\"\n", "2:10: illegal UTF-8 encoding"},
    {"package p\nvar \u0600x int\n", "2:5: illegal character U+0600"},
    // U+0870 became a letter in Unicode 14, after the tables of the oracle's toolchain.
    {"package p\nvar a\u0870 = 1\n", "2:6: illegal character U+0870"},
    {"package p\nimport \"\\u0870\"\n", "2:8: invalid import path: \"\\u0870\""},
    // Line directives move the reported positions, and are checked themselves.
    {"package p\n//line foo.go:10:5\nvar x = @\n", "foo.go:10:13: illegal character U+0040 '@'"},
    {"package p\n//line foo.go:10\nvar x = @\n", "foo.go:10: illegal character U+0040 '@'"},
    {"package p\n//line :col\nvar x = 1\n", "2:9: invalid line number: col"},
    // Directive numbers: leading zeros of any length; past 2^63-1 they wrap to
    // negative lines, which are no position; past 2^64-1 they are refused.
    {"//line f:000000000000000000000016\npackage p\nvar x =\n",
     "f:17: expected operand, found 'EOF'"},
    {"//line f:5:000000000000000000000003\npackage p\nvar x =\n",
     "f:6:9: expected operand, found 'EOF'"},
    {"//line f:9223372036854775807\npackage p\n", "1:10: invalid line number: 9223372036854775807"},
    {"//line f:9223372036854775808\npackage p\nvar x =\n", "f: expected operand, found 'EOF'"},
    {"//line f:18446744073709551615\npackage p\n\nvar x = y z\n", "f:1: expected ';', found z"},
    {"//line f:18446744073709551616\npackage p\n",
     "1:10: invalid line number: 18446744073709551616"},
    {"//line f:+5\npackage p\n", "1:10: invalid line number: +5"},
    // A directive at the very end applies to the end of the file when it is
    // the first.
    {"//line a.go:5", "a.go:5: expected 'package', found 'EOF'"},
    {"/*line a.go:5:3*/", "a.go:5:3: expected 'package', found 'EOF'"},
    {"//line x.go:1\n\n//line a.go:5\n", "x.go:2: expected 'package', found 'EOF'"},
};

TEST(GoErrors, ParserMessages) {
  for (const auto& c : errorCases) {
    Result r = format(c.src);
    EXPECT_EQ(r.failure, Failure::parse) << c.src;
    EXPECT_EQ(r.message, c.message) << c.src;
  }
}

TEST(GoErrors, OracleAgrees) {
  auto oracle = apikit::testing::goOraclePath();
  if (oracle.empty() || !apikit::testing::fs::exists(oracle)) GTEST_SKIP() << "no Go toolchain";
  for (const auto& c : errorCases) {
    auto r = apikit::testing::runCommand(apikit::testing::shellQuote(oracle.string()), c.src);
    EXPECT_EQ(r.exitCode, 1) << c.src;
    EXPECT_EQ(r.err, std::string(c.message) + "\n") << c.src;
  }
}

// Deeply nested or long inputs end with a verdict instead of exhausting the stack.
TEST(GoErrors, DeepNestingTerminates) {
  std::string parens = "package p\nvar x = " + std::string(100000, '(') + "1\n";
  Result r = format(parens);
  EXPECT_EQ(r.failure, Failure::parse);
  std::string chain = "package p\nvar x = 1";
  for (int i = 0; i < 10000; i++) chain += " + 1";
  chain += "\n";
  EXPECT_EQ(format(chain).failure, Failure::none);
}

// Go's name resolution gives up beyond 1000 nested scopes (two per if).
TEST(GoErrors, ScopeDepthLimit) {
  std::string src = "package p\nfunc f() {\n";
  for (int i = 0; i < 600; i++) src += "if x {\n";
  for (int i = 0; i < 600; i++) src += "}\n";
  src += "}\n";
  Result r = format(src);
  EXPECT_EQ(r.failure, Failure::parse);
  EXPECT_EQ(r.message, "502:1: exceeded max scope depth during object resolution");
}

TEST(GoErrors, CommandLineReportsOnStderr) {
  auto r = apikit::testing::runCommand(
      apikit::testing::shellQuote(apikit::testing::gofmtPath().string()),
      "package p\nfunc f() {\n");
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "2:12: expected '}', found 'EOF'\n");
  auto ok = apikit::testing::runCommand(
      apikit::testing::shellQuote(apikit::testing::gofmtPath().string()), "package p\nvar  x=1\n");
  EXPECT_EQ(ok.exitCode, 0);
  EXPECT_EQ(ok.out, "package p\n\nvar x = 1\n");
}

}  // namespace
}  // namespace apikit::gofmt
