#include "gofmt/gofmt.h"

namespace apikit::gofmt {

// PLACEHOLDER: passes text through until the re-printer lands.
Result format(std::string_view source) {
  Result r;
  r.output = std::string(source);
  return r;
}

}  // namespace apikit::gofmt
