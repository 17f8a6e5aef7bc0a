// apikit-gofmt: Go text on stdin, re-printed text on stdout.
#include <cstdio>
#include <string>

#include "gofmt/gofmt.h"

int main() {
  std::string src;
  char buf[1 << 16];
  size_t n;
  while ((n = std::fread(buf, 1, sizeof buf, stdin)) > 0) src.append(buf, n);
  auto r = apikit::gofmt::format(src);
  if (r.failure != apikit::gofmt::Failure::none) {
    std::fprintf(stderr, "%s\n", r.message.c_str());
    return 1;
  }
  std::fwrite(r.output.data(), 1, r.output.size(), stdout);
  return 0;
}
