#include "generator/generator.h"

namespace apikit {

Status Generator::generateDebugFile(const std::string& prefix, Plugin& gen) const {
  gen.newGeneratedFile(prefix + "debug.txt", "");
  return std::nullopt;
}

}  // namespace apikit
