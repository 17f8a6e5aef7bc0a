#pragma once

#include <memory>
#include <string>
#include <vector>

#include "schema/model.h"

namespace apikit {

// Distinct auth type names of the nostr methods, sorted ascending.
std::vector<std::string> findNostrAuthTypes(const std::vector<std::shared_ptr<Method>>& methods);

}  // namespace apikit
