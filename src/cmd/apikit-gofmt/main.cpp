// apikit-gofmt: Go text on stdin, re-printed text on stdout. Exit status 0
// when printed, 1 when the text is refused (the parser's message on stderr),
// 2 when standard input or output fails, with gofmt's message for it.
// --version prints the program's name and version.
#include <cstdio>
#include <cstring>
#include <new>
#include <string>

#include "base/fd.h"
#include "base/version.h"
#include "gofmt/gofmt.h"

namespace {

// The system's text for an error number as Go spells it ("no space left on
// device").
std::string errorText(int err) {
  std::string s = std::strerror(err);
  if (!s.empty() && s[0] >= 'A' && s[0] <= 'Z' && (s.size() < 2 || s[1] < 'A' || s[1] > 'Z'))
    s[0] = static_cast<char>(s[0] - 'A' + 'a');
  return s;
}

int ioFailure(const char* what, int err) {
  std::fprintf(stderr, "%s: %s\n", what, errorText(err).c_str());
  return 2;
}

int run() {
  std::string src;
  if (int err = apikit::readAll(0, src)) return ioFailure("read /dev/stdin", err);
  auto r = apikit::gofmt::format(src);
  if (r.failure != apikit::gofmt::Failure::none) {
    std::fprintf(stderr, "%s\n", r.message.c_str());
    return 1;
  }
  if (int err = apikit::writeAll(1, r.output)) return ioFailure("write /dev/stdout", err);
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::printf("apikit-gofmt %s\n", apikit::kVersion);
    return 0;
  }
  try {
    return run();
  } catch (const std::bad_alloc&) {
    std::fprintf(stderr, "out of memory\n");
    return 2;
  }
}
