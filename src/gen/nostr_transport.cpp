#include "generator/generator.h"

namespace apikit {

// PLACEHOLDER: replaced by the real generator.
Status Generator::generateTsNostrTransportFile(const std::string& prefix, Plugin& gen) const {
  gen.newGeneratedFile(prefix + "ts/nostr_transport.ts", "");
  return std::nullopt;
}

}  // namespace apikit
