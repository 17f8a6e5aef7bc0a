// The order in which the Express server registers its routes.
#pragma once

#include <memory>
#include <vector>

#include "schema/model.h"

namespace apikit {

// Every method, in the order its route registers. Express tries routes in
// that order, so of two routes of one HTTP method (get and head count as
// one: a get route answers HEAD requests too) that can match one path, the
// one with a literal segment at the first place where the other has a
// parameter goes first, and of a head and a get route of one shape the head
// route. Otherwise methods keep their (name) order: the routes are sorted
// topologically, ties in method order. Streaming methods, which have no
// route, keep their place among the others.
std::vector<const Method*> routeOrder(const std::vector<std::shared_ptr<Method>>& methods);

}  // namespace apikit
