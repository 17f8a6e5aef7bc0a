#include "generator/generator.h"

namespace apikit {

// PLACEHOLDER: replaced by the real generator.
Status Generator::generateGoTypesFile(const std::string& prefix, Plugin& gen) const {
  gen.newGeneratedFile(prefix + "go/types.go", goImportPath);
  return std::nullopt;
}

}  // namespace apikit
