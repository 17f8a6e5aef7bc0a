#include "cmd/protoc-gen-apikit/driver.h"

#include <google/protobuf/stubs/common.h>
#include <google/protobuf/stubs/logging.h>
#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "base/fd.h"
#include "base/quote.h"
#include "base/version.h"
#include "cmd/protoc-gen-apikit/run.h"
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
  gen.supportedFeatures = 1;  // proto3 optional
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
  if (auto err = checkDeclaredNames(*g)) return err;
  g->openapi = req.params.openapi;
  g->openapiVersion = req.params.openapiVersion;
  // Nothing reads the descriptors any more: free them before the output
  // grows (they take about as much memory as the request's bytes, times 20).
  req.files.clear();
  req.pool.reset();
  req.proto = nullptr;
  req.arena.reset();
  return runGenerators(*g, gen);
}

// One run up to the response message (which may carry a schema error), or
// a run error. The schema model, if one was built, is left in `model`; the
// warnings of an accepted schema in `warnings`.
Status respond(const std::string& request, google::protobuf::compiler::CodeGeneratorResponse& resp,
               std::shared_ptr<Generator>& model, std::vector<std::string>& warnings) {
  Request req;
  if (auto err = loadRequest(request, req)) return err;
  Plugin gen;
  Status err = generate(req, gen, model, warnings);
  resp = buildResponse(gen, err, req.params);
  if (resp.has_error()) warnings.clear();
  return std::nullopt;
}

// Warnings go to stderr, one line each, never into the response.
void writeWarnings(const std::vector<std::string>& warnings) {
  std::string text;
  for (const auto& w : warnings) text += "protoc-gen-apikit: warning: " + w + "\n";
  if (!text.empty()) writeAll(2, text);
}

// Huge pages for the heap, which holds every allocation of the run (see
// runPlugin): it is grown at once to about what a run on a request of this
// size takes at most, and that range is advised for transparent huge pages.
// Its pages are then faulted in 2 MB at a time: on the L benchmark 4 k page
// faults instead of 62 k. Memory is still only used where it is touched.
// (At most 1.5 GB: more would be given back at once, see M_TRIM_THRESHOLD.)
void adviseHugePages(size_t requestBytes) {
  constexpr uintptr_t huge = uintptr_t{2} << 20;
  const size_t bytes = std::min(64 * requestBytes, size_t{3} << 29);
  if (bytes < 4 * huge) return;
  const auto from = reinterpret_cast<uintptr_t>(sbrk(0));
  void* grow = std::malloc(bytes);
  if (!grow) return;
  std::free(grow);  // kept at the top of the heap, not given back
  const auto to = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t start = (from + huge - 1) & ~(huge - 1);
  if (to > start + huge) madvise(reinterpret_cast<void*>(start), to - start, MADV_HUGEPAGE);
}

// The library's log lines (such as its note on invalid UTF-8 in a request's
// texts) never reach stderr: the run error or the response says what went
// wrong. A fatal one is thrown as well and reported by runPlugin.
void dropLibraryLog(google::protobuf::LogLevel, const char*, int, const std::string&) {}

int runOnce(const char* argv0) {
  std::string input;
  // Never more than the largest request protobuf can decode is held.
  const int got = readAll(0, input, kMaxRequestBytes);
  if (got < 0)
    return fail(argv0, "compiler request too large: more than " + std::to_string(kMaxRequestBytes) +
                           " bytes (2 GiB), the most one protobuf message can hold");
  if (got > 0) return fail(argv0, std::string("read error: ") + std::strerror(got));
  adviseHugePages(input.size());
  google::protobuf::compiler::CodeGeneratorResponse resp;
  std::shared_ptr<Generator> model;
  std::vector<std::string> warnings;
  Status err = respond(input, resp, model, warnings);
  input = std::string();  // the request's bytes are no longer needed
  // The schema model is freed on a thread of its own while the response is
  // written (writing allocates next to nothing).
  std::thread freeing;
  try {
    freeing = std::thread([m = std::move(model)]() mutable { m.reset(); });
  } catch (const std::system_error&) {
    model.reset();
  }
  struct Join {
    std::thread& t;
    ~Join() {
      if (t.joinable()) t.join();
    }
  } join{freeing};
  if (err) return fail(argv0, err->text);
  writeWarnings(warnings);
  // Encoded straight to stdout: the response's bytes are never held whole,
  // the file texts are written from where they are.
  const int written = writeResponse(1, resp);
  if (written < 0) return fail(argv0, "cannot encode the compiler response");
  if (written > 0) return fail(argv0, std::string("write error: ") + std::strerror(written));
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
  // One heap for every thread: the generators and the Go re-printer run on
  // threads of their own, and would otherwise get fresh heaps instead of
  // reusing the memory the descriptors left (peak memory 432 -> 309 MB, fewer
  // page faults, on the L benchmark).
  mallopt(M_ARENA_MAX, 1);
  // Every allocation from that heap, none mapped on its own, and nothing
  // given back before the end: memory freed early (the descriptors) is
  // reused for the output texts, and the heap takes huge pages
  // (adviseHugePages).
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // A reader that has gone away makes a write fail with EPIPE, reported as a
  // run error, instead of ending the process without a word.
  std::signal(SIGPIPE, SIG_IGN);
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
