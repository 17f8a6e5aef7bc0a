// Writes the cases of the comment test (run.sh): each golden run as it is,
// and COUNT copies of the comments run with random bytes as the comment of
// every element (bytes protoc would refuse too), into DIR/<case>/:
//   client.md, openapi.json  the outputs (openapi.json where the run has it);
//   plain.md                 client.md of the same request without comments
//                            and without deprecated marks;
//   docs.json                each element's comment as the front end reads
//                            it (hex) and its deprecated mark.
// usage: write_cases DIR COUNT
#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/stubs/logging.h>

#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>

#include "base/json.h"
#include "robust/requests.h"

namespace apikit::testing {
namespace {

namespace gp = google::protobuf;
using namespace std::literals;
using Path = std::vector<int>;

// The field numbers of FileDescriptorProto and the others on an element's
// path in source_code_info.
enum : int {
  kFileMessage = 4,
  kFileEnum = 5,
  kFileService = 6,
  kMessageField = 2,
  kMessageNested = 3,
  kMessageEnum = 4,
  kMessageOneof = 8,
  kEnumValue = 2,
  kServiceMethod = 2,
};

void enumPaths(const gp::EnumDescriptorProto& e, const Path& at, std::set<Path>& out) {
  out.insert(at);
  for (int i = 0; i < e.value_size(); ++i) {
    Path p = at;
    p.insert(p.end(), {kEnumValue, i});
    out.insert(p);
  }
}

void messagePaths(const gp::DescriptorProto& m, const Path& at, std::set<Path>& out) {
  out.insert(at);
  auto each = [&](int field, int count, auto&& f) {
    for (int i = 0; i < count; ++i) {
      Path p = at;
      p.insert(p.end(), {field, i});
      f(i, p);
    }
  };
  each(kMessageField, m.field_size(), [&](int, const Path& p) { out.insert(p); });
  each(kMessageOneof, m.oneof_decl_size(), [&](int, const Path& p) { out.insert(p); });
  each(kMessageNested, m.nested_type_size(),
       [&](int i, const Path& p) { messagePaths(m.nested_type(i), p, out); });
  each(kMessageEnum, m.enum_type_size(),
       [&](int i, const Path& p) { enumPaths(m.enum_type(i), p, out); });
}

// The paths of every message, field, oneof, enum, value, service and method.
std::set<Path> elementPaths(const gp::FileDescriptorProto& f) {
  std::set<Path> out;
  for (int i = 0; i < f.message_type_size(); ++i)
    messagePaths(f.message_type(i), {kFileMessage, i}, out);
  for (int i = 0; i < f.enum_type_size(); ++i) enumPaths(f.enum_type(i), {kFileEnum, i}, out);
  for (int i = 0; i < f.service_size(); ++i) {
    out.insert({kFileService, i});
    for (int j = 0; j < f.service(i).method_size(); ++j)
      out.insert({kFileService, i, kServiceMethod, j});
  }
  return out;
}

// Pieces of the random comments: Markdown and HTML that would open
// structure, entities, line breaks of every kind, control characters,
// invalid UTF-8 and plain text.
// clang-format off
const std::string_view kPieces[] = {
    // HTML, links and entities
    "<script>alert(1)</script>", "<img src=x onerror=alert(1)>",
    "<a href=\"javascript:alert(1)\">x</a>", "<!-- c -->", "<?x ?>", "<![CDATA[x]]>", "</p>",
    "<div>", "<javascript:alert(1)>", "<https://example.com>", "[x](javascript:alert(1))",
    "![i](javascript:alert(1))", "[r]: javascript:alert(1)", "[r]", "&amp;", "&#60;", "&lt;",
    "&", "<", ">", "\"", "'",
    // Markdown structure and emphasis
    "`", "```", "~~~", "# ", "### h", "- ", "* ", "+ ", "1. ", "2) ", "> ", "---", "***", "___",
    "===", "|", "| a | b |", "|---|---|", "\n\n| a | b |\n|---|---|\n| c | d |\n", "\\", "\\\n",
    "*", "_", "**b**", "__b__", "~~s~~",
    // comment and template syntax
    "*/", "/*", "//", "${x}",
    // line ends, blanks and control characters
    "\n", "\n", "\n\n", "  ", "    ", "\t", "\r", "\r\n", "\0"sv, "\x01", "\x1b[31m", "\x7f",
    "\xc2\x85", "\xc2\x9f", "\xe2\x80\xa8", "\xe2\x80\xa9",
    // invalid UTF-8, then valid text
    "\x80", "\xff", "\xc0\xaf", "\xed\xa0\x80", "\xe2\x82", "\xf4\x90\x80\x80",
    "\xe5\x90\x8d\xe5\x89\x8d", "\xf0\x9f\x98\x80", "\xef\xbf\xbd", "www.example.com",
    "https://example.com/a_b", "word", "snake_case", "x", " "};
// clang-format on

std::string randomComment(std::mt19937& rng) {
  std::string out;
  const int pieces = std::uniform_int_distribution<int>(1, 12)(rng);
  for (int i = 0; i < pieces; ++i) {
    const int what = std::uniform_int_distribution<int>(0, 99)(rng);
    if (what < 10) {
      out += static_cast<char>(std::uniform_int_distribution<int>(0, 255)(rng));
    } else if (what < 12) {
      std::string line;  // a long line of words
      while (line.size() < 3000) {
        line += kPieces[rng() % std::size(kPieces)];
        line += "long ";
      }
      out += line;
    } else {
      out += kPieces[rng() % std::size(kPieces)];
    }
  }
  return out;
}

// Every element's comment replaced by a random one.
void randomComments(CodeGeneratorRequest& req, std::mt19937& rng) {
  for (auto& file : *req.mutable_proto_file()) {
    const std::set<Path> elements = elementPaths(file);
    for (auto& loc : *file.mutable_source_code_info()->mutable_location()) {
      if (!elements.count(Path(loc.path().begin(), loc.path().end()))) continue;
      loc.set_leading_comments(randomComment(rng));
      loc.clear_trailing_comments();
    }
  }
}

void undeprecate(gp::DescriptorProto& m) {
  m.mutable_options()->clear_deprecated();
  for (auto& f : *m.mutable_field()) f.mutable_options()->clear_deprecated();
  for (auto& n : *m.mutable_nested_type()) undeprecate(n);
  for (auto& e : *m.mutable_enum_type()) {
    e.mutable_options()->clear_deprecated();
    for (auto& v : *e.mutable_value()) v.mutable_options()->clear_deprecated();
  }
}

// The request as a schema without comments or deprecated marks gives it.
CodeGeneratorRequest plain(CodeGeneratorRequest req) {
  for (auto& file : *req.mutable_proto_file()) {
    file.clear_source_code_info();
    for (auto& m : *file.mutable_message_type()) undeprecate(m);
    for (auto& e : *file.mutable_enum_type()) {
      e.mutable_options()->clear_deprecated();
      for (auto& v : *e.mutable_value()) v.mutable_options()->clear_deprecated();
    }
    for (auto& s : *file.mutable_service()) {
      s.mutable_options()->clear_deprecated();
      for (auto& m : *s.mutable_method()) m.mutable_options()->clear_deprecated();
    }
  }
  return req;
}

// The outputs of a request by their path under autogenerated/.
std::map<std::string, std::string> outputs(const CodeGeneratorRequest& req) {
  std::string error;
  CodeGeneratorResponse res;
  if (!res.ParseFromString(respond(req, &error)) || !error.empty() || res.has_error()) {
    std::fprintf(stderr, "write_cases: no response: %s%s\n", error.c_str(), res.error().c_str());
    std::exit(1);
  }
  std::map<std::string, std::string> out;
  for (const auto& f : res.file()) out[f.name()] = f.content();
  return out;
}

std::string hex(const std::string& s) {
  static const char digits[] = "0123456789abcdef";
  std::string out;
  for (unsigned char c : s) {
    out += digits[c >> 4];
    out += digits[c & 15];
  }
  return out;
}

std::string docJson(const Doc& d) {
  return std::string("{\"hex\": \"") + hex(d.text) +
         "\", \"deprecated\": " + (d.deprecated ? "true" : "false") + "}";
}

// name -> doc, as a JSON object of the docJson of each.
template <class T, class F>
std::string objectOf(const T& items, F&& entry) {
  std::string out = "{";
  for (const auto& item : items) {
    if (out.size() > 1) out += ", ";
    const auto [name, value] = entry(item);
    out += jsonString(name) + ": " + value;
  }
  return out + "}";
}

// The elements' docs as the front end reads them from the request.
std::string docsJson(const CodeGeneratorRequest& req) {
  Request loaded;
  Parser p;
  if (Status err = loadRequest(req.SerializeAsString(), loaded)) {
    std::fprintf(stderr, "write_cases: %s\n", err->text.c_str());
    std::exit(1);
  }
  for (const auto& file : loaded.files) {
    if (!file.generate) continue;
    if (Status err = p.parseFile(file)) {
      std::fprintf(stderr, "write_cases: %s\n", err->text.c_str());
      std::exit(1);
    }
  }
  if (Status err = p.finish()) {
    std::fprintf(stderr, "write_cases: %s\n", err->text.c_str());
    std::exit(1);
  }
  const std::shared_ptr<Generator> g = newGenerator(p);
  using Entry = std::pair<std::string, std::string>;
  auto fields = [](const std::vector<std::shared_ptr<Field>>& list) {
    return objectOf(list, [](const auto& f) { return Entry{f->name, docJson(f->doc)}; });
  };
  std::string out = "{\n  \"service\": " + docJson(g->serviceDoc) +
                    ",\n  \"methods\": " + objectOf(g->methods, [](const auto& m) {
                      return Entry{m->name, docJson(m->doc)};
                    });
  out += ",\n  \"messages\": " + objectOf(g->messages, [&](const auto& m) {
           return Entry{m->name, "{\"doc\": " + docJson(m->doc) +
                                     ", \"fields\": " + fields(m->fields) + "}"};
         });
  out += ",\n  \"oneofs\": " + objectOf(g->oneOfs, [&](const auto& o) {
           return Entry{o->kind, "{\"doc\": " + docJson(o->doc) +
                                     ", \"fields\": " + fields(o->fields) + "}"};
         });
  out += ",\n  \"enums\": " + objectOf(g->enums, [](const auto& e) {
           return Entry{e->name, "{\"doc\": " + docJson(e->doc) + ", \"values\": " +
                                     objectOf(e->values,
                                              [](const EnumValue& v) {
                                                return Entry{v.name, docJson(v.doc)};
                                              }) +
                                     "}"};
         });
  return out + "\n}\n";
}

void writeCase(const fs::path& dir, const CodeGeneratorRequest& req) {
  const auto files = outputs(req);
  fs::create_directories(dir);
  writeFile(dir / "client.md", files.at("autogenerated/client.md"));
  if (files.count("autogenerated/openapi.json")) {
    writeFile(dir / "openapi.json", files.at("autogenerated/openapi.json"));
  }
  writeFile(dir / "plain.md", outputs(plain(req)).at("autogenerated/client.md"));
  writeFile(dir / "docs.json", docsJson(req));
}

}  // namespace
}  // namespace apikit::testing

int main(int argc, char** argv) {
  using namespace apikit::testing;
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s DIR COUNT\n", argv[0]);
    return 2;
  }
  // Comments that are not UTF-8 make the decoder log each one.
  google::protobuf::SetLogHandler(nullptr);
  const fs::path dir = argv[1];
  const int count = std::atoi(argv[2]);
  CodeGeneratorRequest comments;
  for (const GoldenRun& run : goldenRuns()) {
    const CodeGeneratorRequest req = requestFromDir(run.in, run.files, run.files, run.parameter);
    if (req.proto_file_size() == 0) return 1;
    writeCase(dir / run.name, req);
    if (run.name == "comments") comments = req;
  }
  if (comments.proto_file_size() == 0) {
    std::fprintf(stderr, "write_cases: runs.txt has no run named comments\n");
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    std::mt19937 rng(static_cast<unsigned>(i));
    CodeGeneratorRequest req = comments;
    randomComments(req, rng);
    writeCase(dir / ("random_" + std::to_string(i)), req);
  }
  return 0;
}
