#include "generator/generator.h"

namespace apikit {

// PLACEHOLDER: replaced by the real generator.
Status Generator::generateGoHttpClientFile(const std::string& prefix, Plugin& gen) const {
  gen.newGeneratedFile(prefix + "go/http_client.go", goImportPath);
  return std::nullopt;
}

}  // namespace apikit
