// What a run must give for any request: a run error has a text and no
// response; a response decodes and is whole (the error alone, or every
// output file with the supported features); the same bytes give the same
// answer again. Shared by the fuzzers and the corpus replay test.
#pragma once

#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/stubs/logging.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "cmd/protoc-gen-apikit/driver.h"
#include "gen/outputs.h"
#include "plugin/response.h"

namespace apikit::fuzz {

// The library's warnings (invalid UTF-8 in texts and the like) would flood
// the fuzzer's output; the checks below are what counts.
inline void quietLibraryLogs() { google::protobuf::SetLogHandler(nullptr); }

// What is wrong with an encoded response ("" when nothing).
inline std::string responseProblem(const std::string& bytes) {
  google::protobuf::compiler::CodeGeneratorResponse resp;
  if (!resp.ParseFromString(bytes)) return "the response does not decode";
  if (resp.has_error()) {
    if (resp.error().empty()) return "empty error text";
    if (resp.error().find(goLayoutMismatch) != std::string::npos) return resp.error();
    if (resp.file_size() != 0 || resp.has_supported_features()) {
      return "an error response carries more than the error: " + resp.error();
    }
    return "";
  }
  if (resp.supported_features() != 1) return "supported features are not 1";
  int goFiles = 0, metaFiles = 0;
  for (int i = 0; i < resp.file_size(); ++i) {
    const std::string& name = resp.file(i).name();
    if (name.ends_with(".go")) ++goFiles;
    if (name.ends_with("openapi.json")) {
      // Written on request (the parameter openapi), after the others.
      if (i != resp.file_size() - 1) return "openapi.json is not the last file";
    }
    if (name.ends_with(".meta")) {
      ++metaFiles;
      if (i == 0 || resp.file(i - 1).name() + ".meta" != name) return "stray .meta file " + name;
      if (!resp.file(i).content().empty()) return ".meta file with content " + name;
    }
  }
  // Every output that is always written, and those only on request at most.
  int always = 0, all = 0, goOutputs = 0;
  for (const Output& out : kOutputs) {
    ++all;
    if (out.enabled == nullptr) ++always;
    if (out.name.ends_with(".go")) ++goOutputs;
  }
  const int outputs = resp.file_size() - metaFiles;
  if (goFiles != goOutputs || outputs < always || outputs > all ||
      (metaFiles != 0 && metaFiles != goOutputs)) {
    return "not every output file: " + std::to_string(resp.file_size()) + " files";
  }
  return "";
}

// Runs the request twice; what is wrong with the answers ("" when nothing).
inline std::string runProblem(const std::string& request) {
  std::string response;
  Status err = runRequest(request, response);
  std::string again;
  Status errAgain = runRequest(request, again);
  if (err) {
    if (err->text.empty()) return "run error without a text";
    if (!response.empty()) return "run error with a response: " + err->text;
    if (!errAgain || errAgain->text != err->text) return "run error differs on a second run";
    return "";
  }
  if (errAgain) return "second run fails: " + errAgain->text;
  if (again != response) return "second run gives other bytes";
  return responseProblem(response);
}

inline void runAndCheck(const std::string& request) {
  std::string problem = runProblem(request);
  if (problem.empty()) return;
  std::fprintf(stderr, "broken run: %s\n", problem.c_str());
  std::abort();
}

}  // namespace apikit::fuzz
