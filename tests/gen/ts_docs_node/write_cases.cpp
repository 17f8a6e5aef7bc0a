// A protoc plug-in for the doc texts test: takes the request protoc gives
// it, puts random comment texts (any bytes: control characters, invalid
// UTF-8, CR, U+2028/U+2029, "*/", long lines) on the schema's elements and
// runs the plug-in in-process on each. It answers with, for each case,
// case-NNN/ts/*.ts and case-NNN/manifest.json (every element with the doc
// the model holds for it, in hex, and the names it has in the outputs),
// and base-P/ts/*.ts, the outputs of the request without any comment, for
// each plug-in parameter P the cases use.
#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/descriptor.pb.h>

#include <algorithm>
#include <cstdint>
#include <iostream>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "base/fd.h"
#include "base/json.h"
#include "cmd/protoc-gen-apikit/driver.h"
#include "gen/parts/names.h"
#include "parser/parser.h"
#include "plugin/request.h"
#include "support/element_paths.h"
#include "view/generator.h"

namespace apikit {
namespace {

namespace gp = google::protobuf;
using gp::compiler::CodeGeneratorRequest;
using gp::compiler::CodeGeneratorResponse;

constexpr int kCases = 64;
// Even cases run with the first parameter, odd ones with the second.
const char* const kParameters[] = {"", "ts_enums=const"};
const char* const kBaseNames[] = {"base-default", "base-const"};

// Random texts from pieces that each try to break a comment or a file.
struct Texts {
  std::mt19937 rng{20240611u};
  int marker = 0;

  uint32_t below(uint32_t n) { return static_cast<uint32_t>(rng() % n); }

  std::string piece() {
    static const std::string_view fixed[] = {
        "alpha",
        "Zeta42",
        "na\xc3\xafve",
        "\xe6\x97\xa5\xe6\x9c\xac",
        "\xf0\x9f\x98\x80",
        "<script>alert(1)</script>",
        "&amp;",
        "${x}",
        "`tick`",
        "\\",
        "\\u2028",
        "//",
        "/*",
        "*/",
        "*",
        "/",
        "**/",
        "*//",
        "@param x",
        "{@link Order}",
        "\"",
        "'",
        " * ",
        "# h",
        "- item",
        "1.",
        " ",
        "  ",
        "\t",
        "\n",
        "\n\n",
        "\r",
        "\r\n",
        "\n \n",
        "\xe2\x80\xa8",  // U+2028
        "\xe2\x80\xa9",  // U+2029
        std::string_view("\0", 1),
        "\x7f",
        "\xc2\x85",          // NEL
        "\xc2\x9b",          // a C1 control character
        "\xed\xa0\x80",      // a surrogate
        "\xc0\xaf",          // an overlong '/'
        "\xe2\x80",          // a truncated sequence
        "\xf4\x90\x80\x80",  // beyond U+10FFFF
        "\xef\xbb\xbf",      // BOM
    };
    constexpr uint32_t count = sizeof(fixed) / sizeof(fixed[0]);
    const uint32_t pick = below(count + 3);
    if (pick < count) return std::string(fixed[pick]);
    if (pick == count) return std::string(1, static_cast<char>(1 + below(31)));          // control
    if (pick == count + 1) return std::string(1, static_cast<char>(0x80 + below(128)));  // stray
    // A long line of printable ASCII, "*/" likely among it.
    std::string line;
    const uint32_t n = 1000 + below(4000);
    for (uint32_t i = 0; i < n; ++i) line += static_cast<char>(' ' + below(95));
    return line;
  }

  // A text with a word of its own somewhere, so that a doc found on
  // another element is told apart.
  std::string text() {
    const uint32_t n = 1 + below(24);
    const uint32_t at = below(n + 1);
    std::string t;
    for (uint32_t i = 0; i <= n; ++i) {
      if (i == at) t += " mark" + std::to_string(++marker) + " ";
      if (i < n) t += piece();
    }
    return t;
  }
};

// The request with every comment replaced: with a random text on about
// three elements in four when texts is given, with none otherwise.
CodeGeneratorRequest withComments(const CodeGeneratorRequest& base, Texts* texts) {
  CodeGeneratorRequest req = base;
  const auto& generated = base.file_to_generate();
  for (auto& file : *req.mutable_proto_file()) {
    if (std::find(generated.begin(), generated.end(), file.name()) == generated.end()) continue;
    for (auto& loc : *file.mutable_source_code_info()->mutable_location()) {
      loc.clear_leading_comments();
      loc.clear_trailing_comments();
      loc.clear_leading_detached_comments();
      if (texts && testing::isElementPath(loc.path()) && texts->below(4) != 0) {
        loc.set_leading_comments(texts->text());
      }
    }
  }
  return req;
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

// One element of the manifest: its kind, its names, its flags (JSON
// members) and its doc.
std::string entry(const std::string& kind,
                  const std::vector<std::pair<std::string, std::string>>& names, const Doc& doc,
                  const std::string& flags = "") {
  std::string out = "{\"kind\": " + jsonString(kind);
  for (const auto& [key, value] : names) out += ", " + jsonString(key) + ": " + jsonString(value);
  out += flags + ", \"doc\": \"" + hex(doc.text) + "\", \"deprecated\": ";
  out += doc.deprecated ? "true}" : "false}";
  return out;
}

std::string flag(bool b) { return b ? "true" : "false"; }

// The manifest of a request: what the model holds for every element.
Status manifest(const std::string& bytes, const std::string& base, std::string& out) {
  Request req;
  if (Status err = loadRequest(bytes, req)) return err;
  Parser parser;
  for (const auto& file : req.files) {
    if (!file.generate) continue;
    if (Status err = parser.parseFile(file)) return err;
  }
  if (Status err = parser.finish()) return err;
  std::shared_ptr<Generator> g = newGenerator(parser);
  std::vector<std::string> items;
  items.push_back(entry("service", {}, g->serviceDoc));
  for (const auto& m : g->methods) {
    items.push_back(
        entry("method", {{"name", m->name}}, m->doc,
              ", \"batch\": " + flag(m->opts->batch) + ", \"nostr\": " + flag(m->opts->nostr)));
  }
  for (const auto& msg : g->messages) {
    items.push_back(entry("message", {{"name", msg->name}}, msg->doc));
    for (const auto& f : msg->fields) {
      items.push_back(entry("field", {{"message", msg->name}, {"name", f->name}}, f->doc));
    }
  }
  for (const auto& e : g->enums) {
    items.push_back(entry("enum", {{"name", e->name}}, e->doc));
    for (const auto& v : e->values) {
      items.push_back(entry("value", {{"enum", e->name}, {"name", v.name}}, v.doc));
    }
  }
  for (const auto& o : g->oneOfs) {
    items.push_back(entry("oneof", {{"name", o->kind}}, o->doc));
    for (const auto& f : o->fields) {
      items.push_back(entry("member",
                            {{"oneof", o->kind},
                             {"tagType", oneofTagType(*o)},
                             {"tagValue", oneofTagValue(*f)},
                             {"name", f->name}},
                            f->doc));
    }
  }
  out = "{\"base\": " + jsonString(base) + ", \"elements\": [\n";
  for (size_t i = 0; i < items.size(); ++i) out += items[i] + (i + 1 < items.size() ? ",\n" : "\n");
  out += "]}\n";
  return std::nullopt;
}

// The TypeScript files of one run of the plug-in, under dir.
Status addOutputs(const CodeGeneratorRequest& req, const std::string& dir,
                  CodeGeneratorResponse& resp) {
  std::string bytes;
  if (Status err = runRequest(req.SerializeAsString(), bytes)) return err;
  CodeGeneratorResponse run;
  if (!run.ParseFromString(bytes)) return Error{"the plug-in's response does not decode"};
  if (run.has_error()) return Error{dir + ": " + run.error()};
  const std::string prefix = "autogenerated/ts/";
  for (const auto& file : run.file()) {
    if (file.name().compare(0, prefix.size(), prefix) != 0) continue;
    auto* out = resp.add_file();
    out->set_name(dir + "/ts/" + file.name().substr(prefix.size()));
    out->set_content(file.content());
  }
  return std::nullopt;
}

Status writeCases(const std::string& bytes, CodeGeneratorResponse& resp) {
  // Comments that are not UTF-8 are what the cases are for: no complaint.
  gp::LogSilencer quiet;
  CodeGeneratorRequest base;
  if (!base.ParseFromString(bytes)) return Error{"the request does not decode"};
  for (int p = 0; p < 2; ++p) {
    CodeGeneratorRequest req = withComments(base, nullptr);
    req.set_parameter(kParameters[p]);
    if (Status err = addOutputs(req, kBaseNames[p], resp)) return err;
  }
  Texts texts;
  for (int i = 0; i < kCases; ++i) {
    CodeGeneratorRequest req = withComments(base, &texts);
    req.set_parameter(kParameters[i % 2]);
    std::string dir = std::to_string(i);
    dir = "case-" + std::string(3 - dir.size(), '0') + dir;
    if (Status err = addOutputs(req, dir, resp)) return err;
    std::string text;
    if (Status err = manifest(req.SerializeAsString(), kBaseNames[i % 2], text)) return err;
    auto* file = resp.add_file();
    file->set_name(dir + "/manifest.json");
    file->set_content(text);
  }
  return std::nullopt;
}

}  // namespace
}  // namespace apikit

int main() {
  std::string bytes;
  if (apikit::readAll(0, bytes) != 0) return 1;
  google::protobuf::compiler::CodeGeneratorResponse resp;
  resp.set_supported_features(
      google::protobuf::compiler::CodeGeneratorResponse::FEATURE_PROTO3_OPTIONAL);
  if (apikit::Status err = apikit::writeCases(bytes, resp)) {
    resp.clear_file();
    resp.set_error(err->text);
  }
  return resp.SerializeToOstream(&std::cout) ? 0 : 1;
}
