#include "cmd/protoc-gen-apikit/driver.h"

#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/stubs/common.h>
#include <google/protobuf/stubs/logging.h>

#include <climits>
#include <cstring>
#include <string>

#include "base/fd.h"
#include "base/quote.h"
#include "base/version.h"
#include "cmd/protoc-gen-apikit/memory.h"
#include "cmd/protoc-gen-apikit/run.h"
#include "gen/outputs.h"
#include "parser/errors.h"
#include "parser/parser.h"
#include "plugin/params.h"
#include "plugin/request.h"
#include "plugin/response.h"
#include "view/generator.h"

namespace apikit {

namespace {

// The most bytes protobuf decodes as one message.
constexpr size_t kMaxRequestBytes = INT_MAX;

// One line on stderr: line breaks in the text (from names in a raw
// request) are written escaped.
int fail(const char* argv0, const std::string& text) {
  std::string base = argv0 ? argv0 : "protoc-gen-apikit";
  auto slash = base.rfind('/');
  if (slash != std::string::npos) base = base.substr(slash + 1);
  std::string line = base + ": ";
  for (char c : text) {
    if (c == '\n') {
      line += "\\n";
    } else if (c == '\r') {
      line += "\\r";
    } else {
      line += c;
    }
  }
  writeAll(2, line + "\n");
  return 1;
}

// The plug-in callback: parse every file to generate, check what needs
// them all, then run the generators. The schema model is left in `g` for
// the caller to free, the parser's warnings in `warnings`.
Status generate(Request& req, Plugin& gen, std::shared_ptr<Generator>& g,
                std::vector<std::string>& warnings) {
  gen.supportedFeatures =
      google::protobuf::compiler::CodeGeneratorResponse::FEATURE_PROTO3_OPTIONAL;
  gen.finishFile = finishGoFile;
  {
    Parser parser;
    for (const auto& file : req.files) {
      if (!file.generate) continue;
      if (auto err = parser.parseFile(file)) return err;
    }
    if (auto err = parser.finish()) return err;
    warnings = std::move(parser.warnings);
    g = newGenerator(parser);  // shares the parser's records
  }
  g->openapi = req.params.openapi;
  g->openapiVersion = req.params.openapiVersion;
  g->tsConstEnums = req.params.tsConstEnums;
  g->httpStatus = req.params.httpStatus;
  g->int64String = req.params.int64String;
  g->goContext = req.params.goContext;
  if (Declared twice = declareOutputNames(*g)) {
    return errors::declaredTwice(twice->file, twice->name, twice->first, twice->second);
  }
  // Nothing reads the descriptors any more: free them before the output
  // grows (they take about as much memory as the request's bytes, times 20).
  req.files.clear();
  req.pool.reset();
  req.proto = nullptr;
  req.arena.reset();
  return runGenerators(*g, gen);
}

// One run up to the response message (which may carry a schema error), or
// a run error. The schema model, if one was built, is left in `model`; in
// `warnings` the parameters' (also when the schema is refused), then those
// of an accepted schema.
Status respond(const std::string& request, google::protobuf::compiler::CodeGeneratorResponse& resp,
               std::shared_ptr<Generator>& model, std::vector<std::string>& warnings) {
  Request req;
  if (auto err = loadRequest(request, req)) return err;
  Plugin gen;
  std::vector<std::string> schemaWarnings;
  Status err = generate(req, gen, model, schemaWarnings);
  resp = buildResponse(gen, err, req.params);
  warnings = req.params.warnings;
  if (!resp.has_error()) {
    warnings.insert(warnings.end(), schemaWarnings.begin(), schemaWarnings.end());
  }
  return std::nullopt;
}

// Warnings go to stderr, one line each, never into the response.
void writeWarnings(const std::vector<std::string>& warnings) {
  std::string text;
  for (const auto& w : warnings) text += "protoc-gen-apikit: warning: " + w + "\n";
  if (!text.empty()) writeAll(2, text);
}

// The library's log lines (such as its note on invalid UTF-8 in a request's
// texts) never reach stderr: the run error or the response says what went
// wrong. A fatal one is thrown as well and reported by runPlugin.
void dropLibraryLog(google::protobuf::LogLevel, const char*, int, const std::string&) {}

// The request's bytes from stdin, never more than the largest request
// protobuf can decode.
Status readRequest(std::string& input) {
  const int got = readAll(0, input, kMaxRequestBytes);
  if (got < 0) {
    return Error{"compiler request too large: more than " + std::to_string(kMaxRequestBytes) +
                 " bytes (2 GiB), the most one protobuf message can hold"};
  }
  if (got > 0) return Error{std::string("read error: ") + std::strerror(got)};
  return std::nullopt;
}

// The response, encoded straight to stdout: its bytes are never held whole,
// the file texts are written from where they are.
Status writeResponseOut(const google::protobuf::compiler::CodeGeneratorResponse& resp) {
  const int written = writeResponse(1, resp);
  if (written < 0) return Error{"cannot encode the compiler response"};
  if (written > 0) return Error{std::string("write error: ") + std::strerror(written)};
  return std::nullopt;
}

// Read the request, run the plug-in, build the response, write it.
int runOnce(const char* argv0) {
  std::string input;
  if (auto err = readRequest(input)) return fail(argv0, err->text);
  adviseHugePages(input.size());
  google::protobuf::compiler::CodeGeneratorResponse resp;
  std::shared_ptr<Generator> model;
  std::vector<std::string> warnings;
  Status err = respond(input, resp, model, warnings);
  input = std::string();  // the request's bytes are no longer needed
  ModelFreer freer(std::move(model));
  if (err) return fail(argv0, err->text);
  writeWarnings(warnings);
  if (auto err = writeResponseOut(resp)) return fail(argv0, err->text);
  return 0;
}

}  // namespace

Status runRequest(const std::string& request, std::string& response,
                  std::vector<std::string>* warnings) {
  response.clear();
  google::protobuf::compiler::CodeGeneratorResponse resp;
  std::shared_ptr<Generator> model;
  std::vector<std::string> found;
  if (auto err = respond(request, resp, model, found)) return err;
  if (warnings) *warnings = std::move(found);
  if (!resp.SerializeToString(&response)) {
    response.clear();
    return Error{"cannot encode the compiler response"};
  }
  return std::nullopt;
}

int runPlugin(int argc, char** argv) {
  tuneProcess();
  google::protobuf::SetLogHandler(dropLibraryLog);
  const char* argv0 = argc > 0 ? argv[0] : nullptr;
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    writeAll(1, std::string("protoc-gen-apikit ") + kVersion + "\n");
    return 0;
  }
  if (argc > 1) {
    return fail(argv0, "unknown argument " + quote(argv[1]) +
                           " (this program should be run by protoc, not directly)");
  }
  try {
    return runOnce(argv0);
  } catch (const google::protobuf::FatalException& e) {
    return fail(argv0, "protobuf library failure: " + e.message());
  }
}

}  // namespace apikit
