// apikit-gofmt: Go text on stdin, re-printed text on stdout.
#include <cstdio>
#include <iostream>
#include <iterator>
#include <string>

#include "gofmt/gofmt.h"

int main() {
  std::string src((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  auto r = apikit::gofmt::format(src);
  if (r.failure != apikit::gofmt::Failure::none) {
    std::cerr << r.message << "\n";
    return 1;
  }
  std::fwrite(r.output.data(), 1, r.output.size(), stdout);
  return 0;
}
