// Go text through the re-printer: any input ends with a result, and a parse
// failure carries a positioned message. The printed text goes through again
// (like the Go printer's, it need not parse: a rewritten doc comment can
// swallow the package clause).
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "gofmt/gofmt.h"

namespace {

[[noreturn]] void fail(const char* what, std::string_view detail) {
  std::fprintf(stderr, "gofmt_fuzz: %s\n%.*s\n", what, static_cast<int>(detail.size()),
               detail.data());
  std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string_view src(reinterpret_cast<const char*>(data), size);
  auto r = apikit::gofmt::format(src);
  using apikit::gofmt::Failure;
  if (r.failure == Failure::parse) {
    if (r.message.empty()) fail("parse failure without a message", src);
    return 0;
  }
  if (r.failure != Failure::none) return 0;
  auto again = apikit::gofmt::format(r.output);
  if (again.failure == Failure::parse && again.message.empty())
    fail("parse failure without a message", r.output);
  return 0;
}
