// Go doc comments of schema texts: the canonical form gofmt prints (its
// paragraphs, lists, code blocks, headings, link definitions and quotes),
// shown by cases and by random texts compared with the Go printer (the
// oracle), and line comments that hold any bytes.
#include "gen/parts/go_doc.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "gofmt/oracle_batch.h"
#include "support/support.h"

namespace apikit::testing {
namespace {

// Feeds Doc values to goDoc and holds the lines it returns against a table of expected lines and
// against the Go oracle. To ask the oracle about many comments at once, declarations puts each
// above a numbered type in one Go source, oracle prints that source, and commentsOf cuts the
// comments out again, so a comment is known by its index alone. The random test sends two sources
// down this path, the texts as asWritten spells them and goDoc's own lines, and wants the same
// comments from both. Whatever is not marked settled stays out of the oracle comparisons.
std::string joined(const std::vector<std::string>& lines) {
  std::string s;
  for (const auto& l : lines) s += l + "\n";
  return s;
}

// Keeps what follows the last line feed even when it is empty, so there is at least one line: ""
// gives one empty line, "a\n" gives "a" and "".
std::vector<std::string> splitText(const std::string& text) {
  std::vector<std::string> lines;
  size_t at = 0;
  for (size_t nl; (nl = text.find('\n', at)) != std::string::npos; at = nl + 1) {
    lines.push_back(text.substr(at, nl - at));
  }
  lines.push_back(text.substr(at));
  return lines;
}

// The comment as its text stands, one "//" line per line without the
// white space it ends with: what gofmt reads (the text of a comment whose
// lines did not all have a blank after "//" still holds the blanks).
std::string asWritten(const Doc& doc) {
  std::vector<std::string> lines = splitText(doc.text);
  for (auto& l : lines) {
    // Repeats until a pass removes nothing, because the kinds of white space can be mixed. For "x"
    // + space + U+3000, the first pass takes the U+3000, the second the space that now ends the
    // line, and the third finds nothing.
    for (bool trimmed = true; trimmed;) {
      trimmed = false;
      for (std::string_view space : {" ", "\t", "\xC2\xA0", "\xE3\x80\x80"}) {
        if (l.ends_with(space)) {
          l.resize(l.size() - space.size());
          trimmed = true;
        }
      }
    }
  }
  // The empty line becomes a bare "//", which makes the notice a paragraph of its own after the
  // text.
  if (doc.deprecated) {
    lines.push_back("");
    lines.emplace_back(kGoDeprecated);
  }
  std::string s;
  for (const auto& l : lines) s += "//" + l + "\n";
  return s;
}

// Random texts made of lines Go's doc comments read in different ways.
struct TextMaker {
  // The fixed seed gives the same texts on each run with one standard library, so a failing text
  // comes back when the test is run again.
  std::mt19937 rng{20240542};

  // Both bounds are inclusive, hence n - 1; n must be at least 1, as 0 would wrap around to the
  // largest size_t.
  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

  std::string line() {
    // The empty line is listed twice, so it is drawn twice as often as any other entry and splits
    // the texts into more paragraphs.
    static const std::vector<std::string> kinds = {
        "",
        "",
        "Some words of text.",
        "more words, and a comma",
        "Old Heading",
        "Version 1.2 notes",
        "Bob's heading",
        "A-b (c), d",
        "Ünï Cödé",
        "# Heading",
        "#\tTabbed heading",
        "#",
        "## Not one",
        "- not a list",
        "1. not a list",
        "- item",
        "* item",
        "+ item",
        "\xE2\x80\xA2 item",
        "1. first",
        "22) second",
        "-x",
        "-",
        "code := 1",
        "\tcode()",
        "[Go]: https://go.dev",
        "[x y]: ftp://host/path more",
        "[z]: notaurl",
        "[a]b]: http://a",
        "See [Go] and [fmt.Println].",
        "a ``quoted'' word",
        "```",
        "x ````` y",
        "'''",
        "it''s",
        "http://example.com/a''b",
        "with\ttab",
        "trailing punctuation.",
        "\xC2\xA0",
        "x\xE3\x80\x80",
        "\xC2\xA0lead",
        "a ``` b ```` c ````` d",
        "``x`` ''y'' `",
        "1.\tnumbered tab",
        "007. old number",
        "-\titem tab",
        "#  spaced heading",
        "See [B] here.",
        "[B]: http://b",
        "[B]: http://other",
        "http://x.com/``y",
        "Deprecated: use another.",
        "A very long line of text that goes on and on and on well past any column that a "
        "formatter would wrap at, which gofmt never does.",
    };
    // Three of the nine entries are empty, so about a third of the non-empty lines start at the
    // margin.
    static const std::vector<std::string> indents = {"",    "",   "",    " ",   "  ",
                                                     "   ", "\t", "\t ", "    "};
    std::string l = kinds[pick(kinds.size())];
    // An empty line gets no indentation, so it stays truly empty.
    if (l.empty()) return l;
    return indents[pick(indents.size())] + l;
  }

  Doc doc() {
    Doc d;
    const size_t n = 1 + pick(9);
    for (size_t i = 0; i < n; ++i) d.text += (i ? "\n" : "") + line();
    // About one text in four is deprecated, but none that has its own "Deprecated:" text: goDoc
    // adds no second notice to a deprecated paragraph, while asWritten appends one regardless, and
    // the two would differ.
    d.deprecated = pick(4) == 0 && d.text.find("Deprecated:") == std::string::npos;
    return d;
  }
};

// The comments above declarations of a file (T0, T1, ...), and each one
// back from a printed file.
std::string declarations(const std::vector<std::string>& comments) {
  std::string src = "package p\n";
  for (size_t i = 0; i < comments.size(); ++i) {
    // The comment ends with its own line feed and touches the type below, which makes it a doc
    // comment to Go. The line feed in front keeps it apart from the declaration before. An empty
    // entry leaves its type without a comment.
    src += "\n" + comments[i] + "type T" + std::to_string(i) + " int\n";
  }
  return src;
}

std::vector<std::string> commentsOf(const std::string& src, size_t n) {
  std::vector<std::string> out;
  // Skips the line feed of the package line and the blank line after it: in "package p\n\n//" the
  // first line feed is at 9 and the comment starts at 11.
  size_t at = src.find('\n') + 2;
  for (size_t i = 0; i < n; ++i) {
    // The " int" after the number keeps T1 from matching T10.
    const std::string decl = "type T" + std::to_string(i) + " int\n";
    const size_t end = src.find(decl, at);
    // A missing declaration ends the list early; the caller notices by its size.
    if (end == std::string::npos) break;
    out.push_back(src.substr(at, end - at));
    // The extra 1 steps over the blank line between two declarations.
    at = end + decl.size() + 1;
  }
  return out;
}

// The oracle's print of a source.
std::string oracle(const std::string& source) {
  TempDir tmp;
  const std::string path = (tmp.path / "f.go").string();
  writeFile(path, source);
  auto records = gofmt::runOracleBatch({path});
  // An EXPECT, since gtest's ASSERT macros cannot be used in a function that returns a value; the
  // caller goes on with the text even after a failure.
  EXPECT_EQ(records[path].status, 0) << records[path].text;
  return records[path].text;
}

struct Case {
  const char* label;
  Doc doc;
  std::vector<std::string> lines;
  // False for a form that is checked against lines only and not shown to the oracle.
  bool settled = true;
};

// Has to stand above kCases, which copies it: objects of one source file are initialized in the
// order of their definitions.
const std::string kDep = "// " + std::string(kGoDeprecated);

// The forms gofmt gives each kind of block, and what a comment never holds.
const Case kCases[] = {
    {"no text", {"", false}, {}},
    {"deprecated alone", {"", true}, {kDep}},
    {"deprecated paragraph last", {"The old total.", true}, {"// The old total.", "//", kDep}},
    {"own deprecated paragraph",
     {"Old.\n\nDeprecated: use New.", true},
     {"// Old.", "//", "// Deprecated: use New."}},
    {"paragraph lines kept",
     {"One line\nand the next.", false},
     {"// One line", "// and the next."}},
    {"bullet list",
     {"Items:\n  * one\n  + two\n    more\nAfter.", false},
     {"// Items:", "//   - one", "//   - two", "//     more", "//", "// After."}},
    {"numbered list", {"Steps:\n  1) a\n  22. b", false}, {"// Steps:", "//  1. a", "//  22. b"}},
    {"loose list",
     {"List:\n\n  - a\n\n  - b", false},
     {"// List:", "//", "//   - a", "//", "//   - b"}},
    {"items before indented lines",
     {"Para\n- a\n  more", false},
     {"// Para", "//   - a", "//     more"}},
    {"unindented items alone", {"- a\n- b", false}, {"// - a", "// - b"}},
    {"code block",
     {"Run:\n    x := 1\n      y()\nDone.", false},
     {"// Run:", "//", "//\tx := 1", "//\t  y()", "//", "// Done."}},
    {"go style lines", {" Text.\n\n\tcode()", false}, {"// Text.", "//", "//\tcode()"}},
    {"heading",
     {"Intro.\n\n#\t Title\n\nBody.", false},
     {"// Intro.", "//", "// # Title", "//", "// Body."}},
    {"old style heading",
     {"Intro.\n\nOld Style\n\nBody.", false},
     {"// Intro.", "//", "// # Old Style", "//", "// Body."}},
    {"heading needs its own line", {"Intro.\n# Not one", false}, {"// Intro.", "// # Not one"}},
    {"link definitions last",
     {"Text.\n\n[spec]: https://go.dev/ref/spec\n\nMore.", false},
     {"// Text.", "//", "// More.", "//", "// [spec]: https://go.dev/ref/spec"}},
    {"quotes",
     {"a ``b'' c ```d", false},
     {"// a \xE2\x80\x9C"
      "b\xE2\x80\x9D c ```d"}},
    {"quotes beside a link", {"a ''b'' http://x.com", false}, {"// a ''b'' http://x.com"}, false},
    {"comment markers", {"*/ and /* and // and `", false}, {"// */ and /* and // and `"}},
    {"line breaks",
     {"a\rb\r\nc\xE2\x80\xA8"
      "d\xE2\x80\xA9"
      "e",
      false},
     {"// a", "// b", "// c", "// d", "// e"}},
    {"control characters and bad bytes",
     {std::string("a\0b\x01\x7f\xC2\x85 \xFF\xEF\xBB\xBF\xED\xA0\x80 \xC3\xA9", 18), false},
     {"// a\xEF\xBF\xBD"
      "b\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xEF\xBF\xBD\xEF\xBF\xBD"
      "\xEF\xBF\xBD\xEF\xBF\xBD\xEF\xBF\xBD \xC3\xA9"}},
    {"white space at line ends", {"x \xE3\x80\x80\n\xC2\xA0\ny\t", false}, {"// x", "//", "// y"}},
    {"build constraint",
     {"+build linux\n  +build", false},
     {"// \xEF\xBC\x8B"
      "build linux",
      "//",
      "//\t\xEF\xBC\x8B"
      "build"}},
};

TEST(GoDoc, FormsOfEachBlock) {
  std::vector<std::string> settled;
  for (const Case& c : kCases) {
    SCOPED_TRACE(c.label);
    const GoDoc got = goDoc(c.doc);
    EXPECT_EQ(got.lines, c.lines);
    EXPECT_EQ(got.settled, c.settled);
    // Takes the expected lines and not goDoc's, so that the oracle checks the table itself.
    if (c.settled) settled.push_back(joined(c.lines));
  }
  // gofmt leaves each as it is.
  const fs::path path = goOraclePath();
  // Skips only here, so the table is compared with goDoc even without Go.
  if (path.empty() || !fs::exists(path)) GTEST_SKIP() << "no Go toolchain";
  const std::string src = declarations(settled);
  EXPECT_EQ(firstDifference(src, oracle(src)), "");
}

TEST(GoDoc, RandomTextsAsGofmtPrintsThem) {
  const fs::path path = goOraclePath();
  if (path.empty() || !fs::exists(path)) GTEST_SKIP() << "no Go toolchain";
  TextMaker make;
  std::vector<Doc> docs;
  for (int i = 0; i < 3000; ++i) docs.push_back(make.doc());
  // These vectors run parallel to docs: index i is the same text in each.
  std::vector<std::string> written, ours;
  std::vector<bool> settled;
  for (const Doc& d : docs) {
    written.push_back(asWritten(d));
    const GoDoc g = goDoc(d);
    ours.push_back(joined(g.lines));
    settled.push_back(g.settled);
  }
  // gofmt's form of the texts as written (printed again until it stays),
  // and what gofmt makes of ours.
  std::string want = oracle(declarations(written));
  // One print may not be final, so up to three more follow, ending early once a print equals its
  // input. After the third the last print is used, changed or not.
  for (int round = 0; round < 3; ++round) {
    const std::string again = oracle(want);
    if (again == want) break;
    want = again;
  }
  const std::vector<std::string> wantComments = commentsOf(want, docs.size());
  const std::vector<std::string> printedComments =
      commentsOf(oracle(declarations(ours)), docs.size());
  // The loop below indexes both lists by docs, so a list cut short by commentsOf must stop the
  // test here.
  ASSERT_EQ(wantComments.size(), docs.size());
  ASSERT_EQ(printedComments.size(), docs.size());
  int failures = 0;
  // Stops after ten reports, as one wrong rule can fail many of the 3000 texts.
  for (size_t i = 0; i < docs.size() && failures < 10; ++i) {
    if (!settled[i]) continue;
    // Two demands: goDoc finds the form gofmt gives the raw text, and gofmt leaves goDoc's lines
    // unchanged.
    if (wantComments[i] != ours[i] || printedComments[i] != ours[i]) {
      ++failures;
      ADD_FAILURE() << "text:\n"
                    << docs[i].text << "\n-- deprecated " << docs[i].deprecated << "\n-- ours:\n"
                    << ours[i] << "-- gofmt's:\n"
                    << wantComments[i] << "-- gofmt of ours:\n"
                    << printedComments[i];
    }
  }
}

}  // namespace
}  // namespace apikit::testing
