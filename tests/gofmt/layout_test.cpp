// Layout rules of the re-printer, each shown by a small Go file and compared
// with the Go printer (the oracle) at test time.
#include <gtest/gtest.h>

#include "gofmt/gofmt.h"
#include "support/support.h"

namespace apikit::gofmt {
namespace {

namespace fs = apikit::testing::fs;

// One case: Go source that goes to both the oracle and format(). There is no field for the
// expected text, because the oracle's answer is computed at test time; a new case needs only a
// label and a source that Go's parser accepts.
struct Snippet {
  // Appears only in failure messages, where it tells which snippet went wrong. Nothing looks a
  // snippet up by it, so it may hold any text, commas and blanks included.
  const char* name;
  // A C string, so the source ends at its first NUL byte. Other control bytes, such as the
  // carriage returns and tabs in some entries, can be written straight into it.
  const char* src;
};

const Snippet snippets[] = {
    {"struct fields aligned; blank line and comment line break the columns",
     "package p\n"
     "type T struct {\n"
     "    A int `json:\"a\"`\n"
     "    Bbbbbb string `json:\"bbbbbb,omitempty\"`\n"
     "\n"
     "    C  *T\n"
     "    // comment line\n"
     "    Ddddddddd map[string][]int\n"
     "    e, f float64 // trailing\n"
     "    io.Reader\n"
     "    *Embedded `tag`\n"
     "}\n"},
    {"trailing comments aligned across fields without tags",
     "package p\n"
     "type T struct {\n"
     "Name string // the name\n"
     "LongerName int // another\n"
     "X bool\n"
     "Y func() (string, error) // f\n"
     "}\n"},
    {"const group with iota, types kept in their column, comments",
     "package p\n"
     "type Region string\n"
     "const (\n"
     "    CLOSED Region = \"CLOSED\"\n"
     "    DONE Region = \"DONE\" // done\n"
     "    LONGER_NAME Region = \"LONGER_NAME\"\n"
     ")\n"
     "const (\n"
     "  a = iota\n"
     "  bb\n"
     "  ccc // c\n"
     "  d int = 7\n"
     ")\n"},
    {"var group mixing types and values",
     "package p\n"
     "var (\n"
     "x int\n"
     "yy = 2\n"
     "zzz, w string = \"a\", \"b\"\n"
     "v = []int{1,2,3} // list\n"
     ")\n"
     "var _ = url.PathEscape\n"
     "var _ = json.Marshal\n"},
    {"multi-line func literals as values of a composite literal",
     "package p\n"
     "func NewClient(params ClientParams) *Client {\n"
     "    return &Client{\n"
     "        A: func(req R, routeParams A_RouteParams) (*Out,error) {\n"
     "            auth, err := params.RetrieveAuth()\n"
     "            if err != nil {\n"
     "                return nil, err\n"
     "            }\n"
     "            finalRoute = "
     "strings.Replace(finalRoute,\":id\",url.PathEscape(routeParams.Id),1)\n"
     "            return &res, nil\n"
     "        },\n"
     "        // not implemented\n"
     "        Bbbbbbbb: func() error {\n"
     "            return nil\n"
     "        },\n"
     "    }\n"
     "}\n"},
    {"key-value lines aligned; a much longer key starts a new section",
     "package p\n"
     "var m = map[string]int{\n"
     "\"a\": 1,\n"
     "\"bbb\": 2,\n"
     "\"a much much much longer key than the others by far here\": 3,\n"
     "\"c\": 4,\n"
     "\"dd\": 5, \"ee\": 6,\n"
     "}\n"},
    {"if/else chains and over-indented blocks",
     "package p\n"
     "func f(x int) int {\n"
     "\tif x > 0 {\n"
     "\t\t\t\treturn 1\n"
     "\t\t} else if x < 0 { return -1 } else {\n"
     "\t\treturn 0\n"
     "\t}\n"
     "}\n"},
    {"binary expression spacing follows precedence depth",
     "package p\n"
     "var a = b*c + d\n"
     "var e = f(g+h, i*j)\n"
     "var k = x[i+1] + y[j*2:n-1]\n"
     "var l = (a + b) * c\n"
     "var m = a*b*c - d/e\n"
     "var n = -x + ^y - (*p) + *q\n"
     "var o = a<<2 | b&^c\n"
     "var q = p == nil || len(s) > 0 && s[0] == 'x'\n"},
    {"string concatenation broken across lines keeps the breaks",
     "package p\n"
     "var s = \"first\" +\n"
     "\"second\" +\n"
     "\n"
     "\"third\"\n"
     "func g() {\n"
     "if a &&\n"
     "b {\n"
     "}\n"
     "}\n"},
    {"short function bodies stay on one line",
     "package p\n"
     "func f() int { return 1 }\n"
     "func g() {}\n"
     "var h = func(x int) int { return x * 2 }\n"
     "func (t *T) Len() int { return len(t.items) }\n"},
    {"comments at line ends, between statements and before a closing brace",
     "package p\n"
     "func f() {\n"
     "x := 1 // one\n"
     "yy := 22 // twenty-two\n"
     "\n"
     "// about z\n"
     "z := x + yy /* inline */ + 1\n"
     "_ = z\n"
     "// trailing in block\n"
     "}\n"},
    {"switch, type switch, select, labels",
     "package p\n"
     "func f(v interface{}, c chan int) {\n"
     "switch x := v.(type) {\n"
     "case int, int64:\n"
     "_ = x\n"
     "// comment before default\n"
     "default:\n"
     "}\n"
     "switch {\n"
     "case a > b: return\n"
     "}\n"
     "select {\n"
     "case v := <-c:\n"
     "_ = v\n"
     "case c <- 1:\n"
     "}\n"
     "loop:\n"
     "for i := 0; i < 10; i++ {\n"
     "if i == 5 { break loop }\n"
     "}\n"
     "for k, v := range m {\n"
     "_, _ = k, v\n"
     "}\n"
     "goto loop\n"
     "}\n"},
    {"import block keeps its order and comments",
     "package p\n"
     "import (\n"
     "    \"net/url\"\n"
     "    \"bytes\"\n"
     "    j \"encoding/json\" // json\n"
     "    . \"fmt\"\n"
     "    _ `io`\n"
     ")\n"
     "import \"strings\"\n"},
    {"multi-line calls and trailing commas",
     "package p\n"
     "func f() {\n"
     "g(a,\n"
     "b,\n"
     "c)\n"
     "h(\n"
     "a,\n"
     "b,\n"
     ")\n"
     "k(xs...)\n"
     "m(a, b,\n"
     "xs...,\n"
     ")\n"
     "}\n"},
    {"block comments keep their inner layout",
     "package p\n"
     "/*\n"
     "   Package comment\n"
     "     indented line\n"
     "*/\n"
     "func f() {\n"
     "\t/* one */ x := 1\n"
     "   /*\n"
     "    * starred\n"
     "    */\n"
     "_ = x\n"
     "}\n"},
    {"doc comments: code blocks, lists and headings in canonical form",
     "package p\n"
     "\n"
     "// F does things.\n"
     "// Example:\n"
     "//    x := F()\n"
     "// Items:\n"
     "//   - one\n"
     "//   - two\n"
     "//\n"
     "// Heading\n"
     "//\n"
     "// Text with ``quotes'', but not in http://x.com/a''b or ```code```.\n"
     "func F() int { return 0 }\n"},
    {"generic types and functions",
     "package p\n"
     "type List[T any] struct { items []T }\n"
     "type Pair[K comparable, V any] struct {\n"
     "Key K\n"
     "Value V\n"
     "}\n"
     "type Number interface {\n"
     "~int | ~int64 | float64\n"
     "}\n"
     "func Map[T, U any](xs []T, f func(T) U) []U {\n"
     "var out []U\n"
     "for _, x := range xs { out = append(out, f(x)) }\n"
     "return out\n"
     "}\n"
     "var _ = Map[int, string]\n"
     "type P[T *int,] struct{}\n"},
    {"empty and one-line struct and interface types",
     "package p\n"
     "type PartnerContext struct {\n"
     "}\n"
     "type E struct{}\n"
     "type S struct { a int }\n"
     "type I interface { M() }\n"
     "type J interface {\n"
     "io.Reader\n"
     "M(x int) (y int, err error) // m\n"
     "N()\n"
     "}\n"
     "var x struct{ a, b int }\n"},
    {"raw strings with tabs, multi-line raw strings, runes",
     "package p\n"
     "type T struct {\n"
     "A string `json:\"a\"\ttab:\"x\"`\n"
     "BB int `y`\n"
     "}\n"
     "var s = `line one\n"
     "\tline two`\n"
     "var r = '\\n'\n"
     "var u = \"\\u00e9\"\n"},
    {"slices, chan and func types",
     "package p\n"
     "var a = s[1:len(s)-1]\n"
     "var b = s[i:j:k]\n"
     "var c = s[:n+1]\n"
     "var d chan<- int\n"
     "var e <-chan []string\n"
     "var f func(a, b int, c ...string) (int, error)\n"
     "var g = (func())(nil)\n"},
    {"return lists spanning lines",
     "package p\n"
     "func f() (int, error) {\n"
     "return g(1,\n"
     "2), nil\n"
     "}\n"
     "func h() (*T, error) {\n"
     "return &T{\n"
     "A: 1,\n"
     "}, fmt.Errorf(\"%s\",\n"
     "msg)\n"
     "}\n"},
    {"methods, receivers, unary and star operators",
     "package p\n"
     "func (r *Recv) M(x, y int) bool { return x - -y > 0 }\n"
     "func (Recv) N() {}\n"
     "func f(p *int) int { return a / *p + a&^b }\n"
     "func g() { x++; y--; ch <- v; <-ch; go f(); defer g() }\n"},
    {"blank lines: at most one kept, none after an opening brace kept by source",
     "package p\n"
     "\n"
     "\n"
     "\n"
     "func f() {\n"
     "\n"
     "x := 1\n"
     "\n"
     "\n"
     "\n"
     "_ = x\n"
     "\n"
     "}\n"
     "type A int\n"
     "type B int\n"
     "func g() {}\n"
     "func h() {\n"
     "}\n"},
    {"file without trailing newline and with comments after the last declaration",
     "// Package p.\n"
     "package p // trailing\n"
     "var x = 1\n"
     "// final comment\n"
     "/* last */"},
    {"build constraints: a //go:build line leads, // +build lines follow from it",
     "// +build linux,amd64 darwin\n"
     "// +build !race\n"
     "\n"
     "// Package p.\n"
     "package p\n"},
    {"a //go:build line with trailing words keeps its expression",
     "//go:build linux in use.\n"
     "\n"
     "package p\n"},
    {"carriage returns: dropped in comments and raw strings except between * and /",
     "package p\r\n\r\n/*\r\n a\r/*\r\n*/\r\nvar x = `a\r\nb` // c\r\n"},
    {"a build line after the package clause at the end of an unterminated file",
     "// Package main.\n"
     "package main//go:build linux"},
    {"empty doc comments disappear, keeping the space before them",
     "//\npackage p\n\nvar y = 1 //\n//\nvar x = 1\n\n//\n\nfunc f() {\n//\nx := 1\n//\n}\n"},
    {"a literal spanning lines ends the columns of its line",
     "package p\n"
     "type T struct {\n\tA string `a\nb` // c\n\tBB int // d\n}\n"
     "var m = map[string]string{\n\t\"a\": `x\ny`, // c\n\t\"bbbb\": \"z\", // d\n}\n"
     "var (\n\ta = `x\ny` // c\n\tbbb = 2 // d\n)\n"},
    {"selector chains broken across lines",
     "package p\n"
     "func f() {\n"
     "x := a.\n"
     "b.\n"
     "c()\n"
     "_ = x\n"
     "}\n"},
    {"struct type in a parameter list and composite literal values",
     "package p\n"
     "func f(a struct {\n"
     "x int\n"
     "}, b int) {\n"
     "}\n"
     "var v = []struct{ a, b int }{{1, 2}, {3, 4}}\n"
     "var w = []T{\n"
     "{A: 1}, {A: 2},\n"
     "{A: 3},\n"
     "}\n"},
    {"an element after one that spans lines starts a new line in the list's eyes",
     "package p\n"
     "var x = []T{\n"
     "\t{A:\n"
     "\t\t1, b: 2},\n"
     "\t{a: 3, b:\n"
     "\t4, c:\n"
     "\t5},\n"
     "}\n"
     "func f() {\n"
     "\tx := T{a:\n"
     "\tb, c: d, e: g.\n"
     "\tF}\n"
     "}\n"},
    {"a comment before the comma after an element that spans lines moves behind it",
     "package p\n"
     "func f() {\n"
     "\tx := T{a:\n"
     "\t\t5 /* c */, b: true}\n"
     "\tf(a*\n"
     "\t\t5 /* c */, 6)\n"
     "\ty := T{A:\n"
     "\t\t1, B: /* c */ 2}\n"
     "}\n"},
    {"import paths print as their value in double quotes",
     "package p\n"
     "import (\n"
     "\t_ \"m\\x61th\" // c\n"
     "\tx \"fm\\u0074\"      // d\n"
     "\t`io` /* e */ ; \"\\151o\"\n"
     "\t\"\\u00e9t\\u00e9\"\n"
     ")\n"},
};

// Runs each snippet through two rounds. The first compares format() with the oracle on the snippet
// itself; the second prints both results again. When the first round agreed, both printers start
// the second from the same text, so a difference there is a new one and not an echo of the first.
TEST(GoLayout, MatchesOracle) {
  // An empty path and a path to a missing file both count as having no oracle, so the two are
  // tested before anything is run.
  fs::path oracle = apikit::testing::goOraclePath();
  // GTEST_SKIP returns from the test at once and reports it as skipped, so a machine without Go
  // shows neither a pass nor a failure here. It has to stand before the loop, whose first step
  // already runs the oracle.
  if (oracle.empty() || !fs::exists(oracle)) GTEST_SKIP() << "no Go toolchain";
  // Table order decides what is seen after a fatal check: an ASSERT in the body returns from the
  // whole test, and the snippets after that one are not tried in this run.
  for (const auto& s : snippets) {
    // The path becomes part of a shell command line, so it is quoted to stay one word even with
    // blanks in it. The snippet goes in as the command's input, not as an argument, and needs no
    // quoting.
    auto want = apikit::testing::runCommand(apikit::testing::shellQuote(oracle.string()), s.src);
    // Checked before format() is called: a snippet the oracle refuses has no expected text, so a
    // comparison would say nothing about the re-printer. The oracle's own error text is added to
    // show what is wrong with the snippet.
    ASSERT_EQ(want.exitCode, 0) << s.name << ": oracle refused the snippet: " << want.err;
    // Called in this process, unlike the oracle: failure and message come back as fields of Result
    // and not as an exit status and an error stream.
    Result got = format(s.src);
    // A failure here means that format() rejects source which Go accepts. Being fatal, the check
    // keeps the two text comparisons below from reporting differences that merely follow from the
    // refusal.
    ASSERT_EQ(got.failure, Failure::none) << s.name << ": " << got.message;
    // Not fatal, so a layout difference still lets the second round and the later snippets run,
    // and one run can list several broken rules. firstDifference gets the expected text first and
    // the actual one second; gtest evaluates the streamed part only when the comparison fails.
    EXPECT_EQ(got.output, want.out) << s.name << "\n"
                                    << apikit::testing::firstDifference(want.out, got.output);
    // Printing the printed text again gives what the oracle gives for it
    // (mostly the same text; the Go printer is not idempotent everywhere).
    auto again =
        apikit::testing::runCommand(apikit::testing::shellQuote(oracle.string()), want.out);
    // The expected value is the oracle's second answer, not want.out. Suppose the oracle turns
    // text A into B and B into C: format() must then give B for A and C for B, and a check that B
    // stays B would fail even for a faithful re-printer.
    EXPECT_EQ(format(got.output).output, again.out) << s.name;
  }
}

}  // namespace
}  // namespace apikit::gofmt
