#include "generator/generator.h"

namespace apikit {

// PLACEHOLDER: replaced by the real generator.
Status Generator::generateTsHttpClientFile(const std::string& prefix, Plugin& gen) const {
  gen.newGeneratedFile(prefix + "ts/http_client.ts", "");
  return std::nullopt;
}

}  // namespace apikit
