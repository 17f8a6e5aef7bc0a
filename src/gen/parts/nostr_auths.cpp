/*
 * Collects the auth type names of nostr methods as map keys, which drops repeats, then sorts them
 * so that method order doesn't matter.
 */
#include "gen/parts/nostr_auths.h"

#include <algorithm>
#include <map>

#include "schema/ops.h"

namespace apikit {

std::vector<std::string> findNostrAuthTypes(const std::vector<std::shared_ptr<Method>>& methods) {
  std::map<std::string, bool> names;
  for (const auto& m : methods) {
    if (m->opts->nostr) names[m->opts->authType->name] = true;
  }
  auto out = MapToArrayKeys(names);
  std::sort(out.begin(), out.end());
  return out;
}

}  // namespace apikit
