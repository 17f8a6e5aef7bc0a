#include "cmd/protoc-gen-apikit/driver.h"

#include <google/protobuf/io/zero_copy_stream_impl.h>
#include <malloc.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <system_error>
#include <thread>

#include "base/quote.h"
#include "cmd/protoc-gen-apikit/run.h"
#include "parser/parser.h"
#include "plugin/params.h"
#include "plugin/request.h"
#include "plugin/response.h"
#include "view/generator.h"

namespace apikit {

namespace {

bool readAll(int fd, std::string& out) {
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    out.append(buf, static_cast<size_t>(n));
  }
}

bool writeAll(int fd, const std::string& data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    done += static_cast<size_t>(n);
  }
  return true;
}

int fail(const char* argv0, const std::string& text) {
  std::string base = argv0 ? argv0 : "protoc-gen-apikit";
  auto slash = base.rfind('/');
  if (slash != std::string::npos) base = base.substr(slash + 1);
  std::string line = base + ": " + text + "\n";
  writeAll(2, line);
  return 1;
}

// The plug-in callback: parse every file to generate, then run the
// generators. The schema model is left in `g` for the caller to free.
Status generate(Request& req, Plugin& gen, std::shared_ptr<Generator>& g) {
  gen.supportedFeatures = 1;  // proto3 optional
  gen.finishFile = finishGoFile;
  {
    Parser parser;
    for (const auto& file : req.files) {
      if (!file.generate) continue;
      if (auto err = parser.parseFile(file)) return err;
    }
    g = newGenerator(parser);  // shares the parser's records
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
// a run error. The schema model, if one was built, is left in `model`.
Status respond(const std::string& request, google::protobuf::compiler::CodeGeneratorResponse& resp,
               std::shared_ptr<Generator>& model) {
  Request req;
  if (auto err = loadRequest(request, req)) return err;
  Plugin gen;
  Status err = generate(req, gen, model);
  resp = buildResponse(gen, err, req.params);
  return std::nullopt;
}

}  // namespace

Status runRequest(const std::string& request, std::string& response) {
  response.clear();
  google::protobuf::compiler::CodeGeneratorResponse resp;
  std::shared_ptr<Generator> model;
  if (auto err = respond(request, resp, model)) return err;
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
  const char* argv0 = argc > 0 ? argv[0] : nullptr;
  if (argc > 1) {
    return fail(argv0, "unknown argument " + quote(argv[1]) +
                           " (this program should be run by protoc, not directly)");
  }
  std::string input;
  if (!readAll(0, input)) return fail(argv0, std::string("read error: ") + std::strerror(errno));
  google::protobuf::compiler::CodeGeneratorResponse resp;
  std::shared_ptr<Generator> model;
  Status err = respond(input, resp, model);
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
  // Encoded straight to stdout: the response's bytes are never held whole.
  google::protobuf::io::FileOutputStream out(1, 1 << 20);
  if (!resp.SerializeToZeroCopyStream(&out) || !out.Flush()) {
    if (out.GetErrno() == 0) return fail(argv0, "cannot encode the compiler response");
    return fail(argv0, std::string("write error: ") + std::strerror(out.GetErrno()));
  }
  return 0;
}

}  // namespace apikit
