#include "generator/generator.h"

namespace apikit {

// PLACEHOLDER: replaced by the real generator.
Status Generator::generateClientDocFile(const std::string& prefix, Plugin& gen) const {
  gen.newGeneratedFile(prefix + "client.md", "");
  return std::nullopt;
}

}  // namespace apikit
