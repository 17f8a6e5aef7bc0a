// Which bracketed texts of a doc comment are links to Go documentation, shown
// by the backtick run after them and compared with the Go printer (the
// oracle): a link starts a new text, and a run of backticks sized to what
// follows the link ends in a smart quote only when it does not.
#include <gtest/gtest.h>

#include <string>

#include "gofmt/gofmt.h"
#include "support/support.h"

namespace apikit::gofmt {
namespace {

namespace fs = apikit::testing::fs;

struct Case {
  const char* before;  // the text right before the opening bracket
  const char* text;    // between the brackets
  const char* after;   // right after the closing bracket
};

const Case cases[] = {
    // Standard packages by their whole path, others not by their last element.
    {" ", "bufio", " "},
    {" ", "bytes", " "},
    {" ", "context", " "},
    {" ", "crypto", " "},
    {" ", "embed", " "},
    {" ", "encoding", " "},
    {" ", "errors", " "},
    {" ", "expvar", " "},
    {" ", "flag", " "},
    {" ", "fmt", " "},
    {" ", "hash", " "},
    {" ", "html", " "},
    {" ", "image", " "},
    {" ", "io", " "},
    {" ", "log", " "},
    {" ", "math", " "},
    {" ", "mime", " "},
    {" ", "net", " "},
    {" ", "os", " "},
    {" ", "path", " "},
    {" ", "plugin", " "},
    {" ", "reflect", " "},
    {" ", "regexp", " "},
    {" ", "runtime", " "},
    {" ", "sort", " "},
    {" ", "strconv", " "},
    {" ", "strings", " "},
    {" ", "sync", " "},
    {" ", "syscall", " "},
    {" ", "testing", " "},
    {" ", "time", " "},
    {" ", "unicode", " "},
    {" ", "unsafe", " "},
    {" ", "json", " "},
    {" ", "http", " "},
    {" ", "builtin", " "},
    {" ", "archive", " "},
    {" ", "cmd", " "},
    {" ", "internal", " "},
    {" ", "C", " "},
    {" ", "Fmt", " "},
    {" ", "slices", " "},
    // Names in packages: exported ones, a receiver between.
    {" ", "fmt.Println", " "},
    {" ", "fmt.x", " "},
    {" ", "fmt._", " "},
    {" ", "fmt.1", " "},
    {" ", "fmt.Ünï", " "},
    {" ", "fmt.é", " "},
    {" ", "fmt.ǅ", " "},
    {" ", "fmt.Ä_1", " "},
    {" ", "fmt.A٣", " "},
    {" ", "os.File.Close", " "},
    {" ", "fmt.x.Y", " "},
    {" ", "fmt.Stringer.x", " "},
    {" ", "os.File.Close.X", " "},
    {" ", "fmt.", " "},
    {" ", ".fmt", " "},
    {" ", "fmt..X", " "},
    {" ", "Other", " "},
    {" ", "Other.M", " "},
    {" ", "*fmt", " "},
    {" ", "*fmt.Stringer", " "},
    {" ", "**fmt", " "},
    {" ", "*Other", " "},
    {" ", "*", " "},
    {" ", "", " "},
    {" ", " fmt", " "},
    {" ", "fmt ", " "},
    // Import paths with a slash.
    {" ", "a/b", " "},
    {" ", "Othe/r", " "},
    {" ", "encoding/json.Marshal", " "},
    {" ", "net/http.Client.Do", " "},
    {" ", "*a/b", " "},
    {" ", "a/b.c", " "},
    {" ", "a/b.1x", " "},
    {" ", "a/b.x.Y", " "},
    {" ", "a/b.C.d", " "},
    {" ", "a/b.C.D.E", " "},
    {" ", "a/b.", " "},
    {" ", "a.b/c.D", " "},
    {" ", "A/B", " "},
    {" ", "1/2", " "},
    {" ", "-a/b", " "},
    {" ", "a/-b", " "},
    {" ", "a/b-", " "},
    {" ", "a/.b", " "},
    {" ", "a./b", " "},
    {" ", "a/..", " "},
    {" ", "a/b..c", " "},
    {" ", "/a/b", " "},
    {" ", "a/b/", " "},
    {" ", "a//b", " "},
    {" ", "a/b c", " "},
    {" ", "a/é", " "},
    {" ", "a/~b+c_d", " "},
    {" ", "a/b!c", " "},
    {" ", "a/b@v1", " "},
    {" ", "a/b:c", " "},
    {" ", "a/b%c", " "},
    {" ", "a/b'c", " "},
    {" ", "a/b$c", " "},
    {" ", "a/b*c", " "},
    // What may stand around a link: punctuation, blanks, the text's ends.
    {"x", "a/b", " "},
    {"(", "a/b", " "},
    {"«", "a/b", " "},
    {"+", "a/b", " "},
    {"~", "a/b", " "},
    {"$", "a/b", " "},
    {"`", "a/b", " "},
    {"_", "a/b", " "},
    {"-", "a/b", " "},
    {"@", "a/b", " "},
    {"\t", "a/b", " "},
    {"·", "a/b", " "},
    {"é", "a/b", " "},
    {" ", "a/b", ","},
    {" ", "a/b", "."},
    {" ", "a/b", "x"},
    {" ", "a/b", "+"},
    {" ", "a/b", "»"},
    {" ", "a/b", "·"},
    {" ", "a/b", "é"},
    {" ", "a/b", "€"},
    {" ", "a/b", "—"},
    {" ", "a/b", "'"},
    {" ", "a/b", "\""},
    {" ", "a/b", ")"},
    {" ", "a/b", "*"},
    {" ", "a/b", "_"},
    {" ", "a/b", "$"},
    {" ", "a/b", "~"},
    {" ", "a/b", "\t"},
    {" ", "a/b", "\n"},
    {"\n", "a/b", " "},
};

// One paragraph per case; the first rune of after is 1 to 3 bytes long, and
// the run after it leaves a different remainder with and without a new text.
std::string source() {
  std::string src = "package p\n\n";
  bool first = true;
  for (const Case& c : cases) {
    std::string after = c.after;
    size_t n = after.size();
    std::string line = std::string("Words") + c.before + "[" + c.text + "]" + after +
                       std::string(n == 1   ? 5
                                   : n == 2 ? 6
                                            : 8,
                                   '`');
    if (!first) src += "//\n";
    first = false;
    size_t at = 0;
    for (size_t nl; (nl = line.find('\n', at)) != std::string::npos; at = nl + 1)
      src += "// " + line.substr(at, nl - at) + "\n";
    src += "// " + line.substr(at) + "\n";
  }
  return src + "type T struct{}\n";
}

TEST(GoDocLinks, MatchOracle) {
  fs::path oracle = apikit::testing::goOraclePath();
  if (oracle.empty() || !fs::exists(oracle)) GTEST_SKIP() << "no Go toolchain";
  std::string src = source();
  auto want = apikit::testing::runCommand(apikit::testing::shellQuote(oracle.string()), src);
  ASSERT_EQ(want.exitCode, 0) << want.err;
  Result got = format(src);
  ASSERT_EQ(got.failure, Failure::none) << got.message;
  EXPECT_EQ(got.output, want.out) << apikit::testing::firstDifference(want.out, got.output);
}

}  // namespace
}  // namespace apikit::gofmt
