#include "generator/generator.h"

namespace apikit {

// PLACEHOLDER: replaced by the real generator.
Status Generator::generateTsExpressServerFile(const std::string& prefix, Plugin& gen) const {
  gen.newGeneratedFile(prefix + "ts/express_server.ts", "");
  return std::nullopt;
}

}  // namespace apikit
