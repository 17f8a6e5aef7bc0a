#pragma once

#include <string>

#include "schema/model.h"

namespace apikit {

// The condition under which a request for the method must not reach its
// handler: a route parameter that is not a string, or a query item that is
// present but not a string. holder names the object with `params` and
// `query`; withParams false leaves the route parameters out. Empty when
// nothing is to be checked.
std::string paramsQueryCheck(const std::string& holder, const Method& method, bool withParams);

}  // namespace apikit
