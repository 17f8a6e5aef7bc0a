// Any bytes as the comments of every element kind, put into the request's
// source information where protoc would refuse them: both Go files still
// parse and re-print to themselves, declare what they declare without the
// comments, hold each comment's words in order inside comment lines, carry
// no line a Go tool reads as a directive, and, on a sample, are what the Go
// printer (the oracle) prints.
#include <google/protobuf/stubs/logging.h>
#include <gtest/gtest.h>

#include <cctype>
#include <random>
#include <string>
#include <vector>

#include "gofmt/gofmt.h"
#include "gofmt/oracle_batch.h"
#include "robust/requests.h"

namespace apikit::testing {
namespace {

const char* kOptions = R"(syntax = "proto3";
package opts;
option go_package = "example.com/fuzz/opts";
import "google/protobuf/descriptor.proto";
message AuthItem { string id = 1; string name = 2; map<string, string> context = 3; }
message ApiOptions { repeated AuthItem supported_auths = 1; repeated string supported_http_methods = 2; }
message QueryItems { repeated string items = 1; }
extend google.protobuf.FileOptions { ApiOptions file_options = 50001; }
extend google.protobuf.MethodOptions {
  string auth_type = 50011; string http_method = 50012; string http_route = 50013;
  QueryItems query = 50014; bool nostr = 50015; bool batch = 50016;
}
)";

// Every element kind with the comment "// C<n>", n its row in kElements.
const char* kTypes = R"(syntax = "proto3";
package docs;
option go_package = "example.com/docs;docs";
// C0
message Order {
  // C1
  string id = 1;
  // C2
  repeated Line lines = 2;
  // C3
  map<string, string> labels = 3;
  // C4
  int32 total = 4 [deprecated = true];
  // C5
  oneof payment {
    // C6
    string cash = 5;
    // C7
    string card = 6;
  }
  // C8
  State state = 7;
  // C9
  message Line {
    // C10
    optional string note = 1;
  }
}
// C11
enum State {
  // C12
  STATE_UNSPECIFIED = 0;
  // C13
  STATE_LOST = 1 [deprecated = true];
}
)";

const char* kService = R"(syntax = "proto3";
package docs;
option go_package = "example.com/docs;docs";
import "options.proto";
import "types.proto";
option (opts.file_options) = {
  supported_auths: { id: "u" name: "User" }
  supported_http_methods: [ "post" ]
};
// C14
service Orders {
  // C15
  rpc Place (Order) returns (Order) {
    option (opts.auth_type) = "User"; option (opts.http_method) = "post";
    option (opts.http_route) = "/orders";
  }
  // C16
  rpc Drop (Order) returns (Order) {
    option (opts.auth_type) = "User"; option (opts.http_method) = "post";
    option (opts.http_route) = "/drop";
    option deprecated = true;
  }
}
)";

// Where each comment shows: the file and how often (a oneof's above its
// group's struct and its message's field).
struct Element {
  const char* file;
  int times;
};

const Element kElements[] = {
    {"types.go", 1},       {"types.go", 1}, {"types.go", 1},       {"types.go", 1},
    {"types.go", 1},       {"types.go", 2}, {"types.go", 1},       {"types.go", 1},
    {"types.go", 1},       {"types.go", 1}, {"types.go", 1},       {"types.go", 1},
    {"types.go", 1},       {"types.go", 1}, {"http_client.go", 1}, {"http_client.go", 1},
    {"http_client.go", 1},
};
constexpr size_t kCount = sizeof(kElements) / sizeof(kElements[0]);

// Random comment texts: words of element n ("zq<n>w<k>z", in order) among
// bytes that must not break out of a comment, on lines that look like
// lists, headings and code, joined by every kind of line break.
struct Texts {
  std::mt19937 rng{4242};

  size_t pick(size_t n) { return std::uniform_int_distribution<size_t>(0, n - 1)(rng); }

  std::string text(size_t n, std::vector<std::string>& words) {
    static const std::vector<std::string> bytes = {
        // What Go refuses in a source file, controls, bad and odd UTF-8.
        std::string("\0", 1), "\x01", "\x0b", "\x0c", "\x1b[31m", "\x7f", "\xC2\x85",
        "\xEF\xBB\xBF", "\xFF", "\xC0\xAF", "\xED\xA0\x80", "\xF4\x90\x80\x80", "\xE2\x82",
        "\xE2\x80\xAE", "x\xC2\xA0", "\xE3\x80\x80", "\xC3\xA9", std::string(600, 'x'),
        // Comment and string syntax of the languages, quotes and links.
        "*/", "/*", "//", "`", "``", "```", "'", "''", "${", "\\", "\"", "<script>", "&amp;",
        "https://x.org/''", "[fmt]",
        // What Go's tools read in comments.
        "+build", "go:build", "//go:generate", "lint:ignore"};
    static const std::vector<std::string> starts = {"",   "",     "",     " ",     "  ",
                                                    "\t", "# ",   "  - ", " 1. ",  "* ",
                                                    "+ ", "    ", "\t\t", "#\t\t", "22) "};
    static const std::vector<std::string> breaks = {"\n",           "\n",           "\r\n", "\r",
                                                    "\xE2\x80\xA8", "\xE2\x80\xA9", "\n\n", "\r\r"};
    std::string out;
    const size_t lines = 1 + pick(6);
    for (size_t l = 0; l < lines; ++l) {
      if (l > 0) out += breaks[pick(breaks.size())];
      out += starts[pick(starts.size())];
      const size_t count = 1 + pick(pick(8) == 0 ? 60 : 6);
      for (size_t w = 0; w < count; ++w) {
        if (w > 0) out += pick(5) == 0 ? "\t" : " ";
        if (pick(2) == 0) {
          words.push_back("zq" + std::to_string(n) + "w" + std::to_string(words.size()) + "z");
          out += words.back();
        } else {
          out += bytes[pick(bytes.size())];
        }
      }
    }
    return out;
  }
};

// The request with comment n replaced by texts[n] (all kCount of them).
CodeGeneratorRequest withComments(CodeGeneratorRequest req, const std::vector<std::string>& texts) {
  for (auto& file : *req.mutable_proto_file()) {
    for (auto& loc : *file.mutable_source_code_info()->mutable_location()) {
      const std::string& c = loc.leading_comments();
      if (c.size() < 3 || c.compare(0, 2, " C") != 0 || !std::isdigit(c[2])) continue;
      loc.set_leading_comments(texts.at(std::stoul(c.substr(2))));
    }
  }
  return req;
}

// The Go files of the response by their base names.
std::map<std::string, std::string> goFilesOf(const CodeGeneratorRequest& req) {
  std::string error;
  CodeGeneratorResponse resp;
  EXPECT_TRUE(resp.ParseFromString(respond(req, &error))) << error;
  EXPECT_EQ(resp.error(), "");
  std::map<std::string, std::string> out;
  for (const auto& f : resp.file()) {
    if (f.name().ends_with(".go")) out[f.name().substr(f.name().rfind('/') + 1)] = f.content();
  }
  EXPECT_EQ(out.size(), 2u);
  return out;
}

// The file without its comment lines and blank lines, blanks collapsed:
// its declarations.
std::string declarationsOf(const std::string& src) {
  std::string out;
  size_t at = 0;
  while (at < src.size()) {
    size_t nl = src.find('\n', at);
    if (nl == std::string::npos) nl = src.size();
    std::string_view line(src.data() + at, nl - at);
    at = nl + 1;
    while (!line.empty() && (line[0] == '\t' || line[0] == ' ')) line.remove_prefix(1);
    if (line.empty() || line.starts_with("//")) continue;
    bool blank = false;
    for (char c : line) {
      if (c == ' ' || c == '\t') {
        blank = true;
        continue;
      }
      if (blank) out += ' ';
      blank = false;
      out += c;
    }
    out += '\n';
  }
  return out;
}

bool isCommentLine(std::string_view line) {
  while (!line.empty() && line[0] == '\t') line.remove_prefix(1);
  return line.starts_with("//");
}

// The line of src around position at.
std::string_view lineAt(const std::string& src, size_t at) {
  const size_t begin = at == 0 ? 0 : src.rfind('\n', at - 1) + 1;  // npos + 1 is 0
  const size_t end = src.find('\n', at);
  return std::string_view(src).substr(begin, end - begin);
}

// No comment line of src is one a Go tool reads as a directive: a build
// constraint (which gofmt moves and go vet reports), //go:, //line.
void expectNoDirectives(const std::string& src, const std::string& name) {
  size_t at = 0;
  while (at < src.size()) {
    const std::string_view line = lineAt(src, at);
    at += line.size() + 1;
    if (!isCommentLine(line)) continue;
    std::string_view text = line.substr(line.find("//") + 2);
    EXPECT_FALSE(text.starts_with("go:") || text.starts_with("line ")) << name << ": " << line;
    while (!text.empty() && (text[0] == ' ' || text[0] == '\t')) text.remove_prefix(1);
    EXPECT_FALSE(text == "+build" || text.starts_with("+build ") || text.starts_with("+build\t"))
        << name << ": " << line;
  }
}

TEST(GoComments, AnyBytesInEveryElementKindStayComments) {
  google::protobuf::LogSilencer quiet;  // the comments are no UTF-8 on purpose
  const CodeGeneratorRequest base = requestFor(
      {{"options.proto", kOptions}, {"types.proto", kTypes}, {"service.proto", kService}},
      {"options.proto", "types.proto", "service.proto"});
  const std::map<std::string, std::string> plain =
      goFilesOf(withComments(base, std::vector<std::string>(kCount)));
  ASSERT_EQ(plain.size(), 2u);
  Texts make;
  std::vector<std::string> sample;  // files for the oracle
  for (int round = 0; round < 60; ++round) {
    SCOPED_TRACE(round);
    std::vector<std::string> texts;
    std::vector<std::vector<std::string>> words(kCount);
    for (size_t n = 0; n < kCount; ++n) texts.push_back(make.text(n, words[n]));
    const std::map<std::string, std::string> files = goFilesOf(withComments(base, texts));
    ASSERT_EQ(files.size(), 2u);
    for (const auto& [name, src] : files) {
      SCOPED_TRACE(name);
      const gofmt::Result printed = gofmt::format(src);
      ASSERT_EQ(printed.failure, gofmt::Failure::none) << printed.message << "\n" << src;
      EXPECT_EQ(firstDifference(src, printed.output), "");
      EXPECT_EQ(declarationsOf(src), declarationsOf(plain.at(name)));
      expectNoDirectives(src, name);
    }
    // Each comment's words, each as often as the comment shows, in order
    // within comment lines.
    for (size_t n = 0; n < kCount; ++n) {
      const std::string& src = files.at(kElements[n].file);
      size_t from = 0;
      for (int time = 0; time < kElements[n].times; ++time) {
        size_t last = std::string::npos;
        for (const std::string& word : words[n]) {
          const size_t at = src.find(word, from);
          ASSERT_NE(at, std::string::npos) << "comment " << n << " lost " << word << "\n" << src;
          EXPECT_TRUE(isCommentLine(lineAt(src, at))) << lineAt(src, at);
          if (last != std::string::npos) {
            for (size_t k = last; k < at; k = src.find('\n', k) + 1) {
              EXPECT_TRUE(isCommentLine(lineAt(src, k)))
                  << "comment " << n << ": " << lineAt(src, k);
            }
          }
          last = at;
          from = at + word.size();
        }
      }
      for (const std::string& word : words[n]) {
        EXPECT_EQ(src.find(word, from), std::string::npos) << word << " more often";
      }
    }
    if (round % 10 == 0) {
      for (const auto& [name, src] : files) sample.push_back(src);
    }
  }
  // The Go printer leaves the sample as it is.
  const fs::path oracle = goOraclePath();
  if (oracle.empty() || !fs::exists(oracle)) GTEST_SKIP() << "no Go toolchain";
  TempDir tmp;
  std::vector<std::string> paths;
  for (size_t i = 0; i < sample.size(); ++i) {
    paths.push_back((tmp.path / ("f" + std::to_string(i) + ".go")).string());
    writeFile(paths.back(), sample[i]);
  }
  auto records = gofmt::runOracleBatch(paths);
  for (size_t i = 0; i < paths.size(); ++i) {
    ASSERT_EQ(records[paths[i]].status, 0) << records[paths[i]].text;
    EXPECT_EQ(firstDifference(sample[i], records[paths[i]].text), "") << paths[i];
  }
}

}  // namespace
}  // namespace apikit::testing
