// Go text through the re-printer: any input ends with a result, and a parse
// failure carries a positioned message. The printed text goes through again
// (like the Go printer's, it need not parse: a rewritten doc comment can
// swallow the package clause).
//
// With APIKIT_GOFMT_FUZZ_MODE=relayout the Go printer (the test oracle, path
// in APIKIT_GO_ORACLE) answers every input too: what either side accepts must
// be printed byte for byte alike, and an accepted file is re-laid out twice
// (its tokens with line breaks, indentation and blanks moved, see
// gofmt_relayout.h) and held against the oracle again. A difference aborts;
// the text that differs is written to APIKIT_GOFMT_FINDINGS (a folder) when
// that is set, ready for tests/gofmt/corpus/.
#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>

#include "gofmt/gofmt.h"
#include "gofmt_relayout.h"

extern char** environ;

namespace {

using apikit::gofmt::Failure;
using apikit::gofmt::Result;

[[noreturn]] void fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "gofmt_fuzz: %s\n%.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

// The oracle in its -serve mode, started once per fuzzing process. Reads
// and writes go straight to the pipes and start again when libFuzzer's
// timer signal breaks in.
struct Oracle {
  pid_t pid = 0;
  int to = -1;
  int from = -1;
  std::string buffered;  // read from the pipe, not yet used

  const char* path = nullptr;

  bool start(const char* program) {
    path = program;
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return false;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_adddup2(&fa, in[0], 0);
    posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    posix_spawn_file_actions_addclose(&fa, in[1]);
    posix_spawn_file_actions_addclose(&fa, out[0]);
    char* argv[] = {const_cast<char*>(path), const_cast<char*>("-serve"), nullptr};
    int rc = posix_spawn(&pid, path, &fa, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&fa);
    close(in[0]);
    close(out[1]);
    if (rc != 0) return false;
    to = in[1];
    from = out[0];
    fcntl(to, F_SETFD, FD_CLOEXEC);
    fcntl(from, F_SETFD, FD_CLOEXEC);
    return true;
  }

  void restart() {
    close(to);
    close(from);
    int status;
    waitpid(pid, &status, 0);
    buffered.clear();
    std::fprintf(stderr, "gofmt_fuzz: the oracle died; started again\n");
    if (!start(path)) fail("cannot start the oracle again", path);
  }

  bool writeAll(std::string_view s) {
    while (!s.empty()) {
      ssize_t n = write(to, s.data(), s.size());
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) return false;
      s.remove_prefix(static_cast<size_t>(n));
    }
    return true;
  }

  // Reads until `buffered` holds at least n bytes.
  bool fill(size_t n) {
    char buf[1 << 16];
    while (buffered.size() < n) {
      ssize_t got = read(from, buf, sizeof buf);
      if (got < 0 && errno == EINTR) continue;
      if (got <= 0) return false;
      buffered.append(buf, static_cast<size_t>(got));
    }
    return true;
  }

  // status 0: printed text; 1: parse error; 3: print error; -1: the oracle
  // died on it (Go's stack has a limit too), and was started again.
  int ask(std::string_view src, std::string& text) {
    if (!writeAll(std::to_string(src.size()) + "\n") || !writeAll(src)) {
      restart();
      return -1;
    }
    size_t nl;
    while ((nl = buffered.find('\n')) == std::string::npos) {
      if (!fill(buffered.size() + 1)) {
        restart();
        return -1;
      }
    }
    int status;
    size_t len;
    if (std::sscanf(buffered.c_str(), "%d\t%zu", &status, &len) != 2)
      fail("the oracle's answer broke", src);
    buffered.erase(0, nl + 1);
    if (!fill(len)) fail("the oracle's answer broke", src);
    text = buffered.substr(0, len);
    buffered.erase(0, len);
    return status;
  }
};

bool relayoutMode = false;
Oracle oracle;
const char* findings = nullptr;

std::string firstDifference(const std::string& want, const std::string& got) {
  size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) i++;
  size_t from = want.rfind('\n', i == 0 ? 0 : i - 1);
  from = from == std::string::npos ? 0 : from + 1;
  auto line = [&](const std::string& s) {
    size_t end = s.find('\n', i);
    return s.substr(from, (end == std::string::npos ? s.size() : end) - from);
  };
  return "want: " + line(want) + "\ngot:  " + line(got);
}

// Aborts unless the re-printer gives the oracle's answer for src.
void compare(std::string_view src, const Result& got, int status, const std::string& want,
             const char* what) {
  bool same = false;
  if (status == 0) {
    same = got.failure == Failure::none && got.output == want;
  } else if (status == 1) {
    same = got.failure == Failure::parse && got.message == want;
  } else {
    same = got.failure == Failure::print;
  }
  if (same) return;
  if (findings) {
    std::string path = std::string(findings) + "/" + what + "-" +
                       std::to_string(apikit::gofmt::relayout::hashBytes(src)) + ".go";
    if (FILE* f = std::fopen(path.c_str(), "wb")) {
      std::fwrite(src.data(), 1, src.size(), f);
      std::fclose(f);
    }
  }
  std::string detail = std::string(src) + "\n----\n";
  if (got.failure != Failure::none) detail += "we refuse: " + got.message + "\n";
  if (status != 0) detail += "the oracle refuses: " + want + "\n";
  if (got.failure == Failure::none && status == 0) detail += firstDifference(want, got.output);
  fail(what, detail);
}

// Refused for the stack or memory this build has (the sanitizers' frames are
// large), where Go may accept.
bool refusedForResources(const Result& r) {
  return r.failure != Failure::none &&
         (r.message.find("nested too deeply for the stack available (") != std::string::npos ||
          r.message == "out of memory");
}

void checkAgainstOracle(std::string_view src, const Result& r) {
  if (refusedForResources(r)) return;
  std::string want;
  int status = oracle.ask(src, want);
  if (status < 0) return;
  compare(src, r, status, want, "differs");
  if (status != 0) return;
  for (uint64_t k = 0; k < 2; k++) {
    std::string moved;
    if (!apikit::gofmt::relayout::relayout(src, apikit::gofmt::relayout::hashBytes(src) + k, moved))
      return;
    Result again = apikit::gofmt::format(moved);
    if (refusedForResources(again)) return;
    status = oracle.ask(moved, want);
    if (status < 0) return;
    if (status == 1 && again.failure == Failure::parse)
      fail("the re-layout made text that does not parse", moved + "\n----\n" + want);
    compare(moved, again, status, want, "relayout");
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  const char* mode = std::getenv("APIKIT_GOFMT_FUZZ_MODE");
  if (mode && std::strcmp(mode, "relayout") == 0) {
    relayoutMode = true;
    std::signal(SIGPIPE, SIG_IGN);  // a dying oracle is started again
    const char* path = std::getenv("APIKIT_GO_ORACLE");
    if (!path || !*path) fail("the relayout mode needs APIKIT_GO_ORACLE", "");
    if (!oracle.start(path)) fail("cannot start the oracle", path);
    findings = std::getenv("APIKIT_GOFMT_FINDINGS");
  }
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view src(reinterpret_cast<const char*>(data), size);
  auto r = apikit::gofmt::format(src);
  if (r.failure == Failure::parse && r.message.empty())
    fail("parse failure without a message", src);
  if (relayoutMode) checkAgainstOracle(src, r);
  if (r.failure != Failure::none) return 0;
  auto again = apikit::gofmt::format(r.output);
  if (again.failure == Failure::parse && again.message.empty())
    fail("parse failure without a message", r.output);
  return 0;
}
