#include "generator/generator.h"

namespace apikit {

// PLACEHOLDER: replaced by the real generator.
Status Generator::generateTsTypesFile(const std::string& prefix, Plugin& gen) const {
  gen.newGeneratedFile(prefix + "ts/types.ts", "");
  return std::nullopt;
}

}  // namespace apikit
