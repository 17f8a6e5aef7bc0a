// Raw bytes as the compiler request: the whole run, decoding to response.
#include <cstddef>
#include <cstdint>

#include "check.h"

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  apikit::fuzz::quietLibraryLogs();
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  apikit::fuzz::runAndCheck(std::string(reinterpret_cast<const char*>(data), size));
  return 0;
}
