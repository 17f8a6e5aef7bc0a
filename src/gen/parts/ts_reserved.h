// The names ts/types.ts cannot give a schema element: TypeScript's reserved
// words and type names, the globals the generated TypeScript uses, and the
// members of the request metric, which every auth type's context joins.
#pragma once

#include "gen/parts/scope.h"

namespace apikit {

// Takes, in the module's scope, every name no message or enum may have.
void reserveTsModuleNames(Scope& module);
// Takes, in a context type's scope, the metric's members (RequestMetric
// intersects each context with them).
void reserveMetricMembers(Scope& context);

}  // namespace apikit
