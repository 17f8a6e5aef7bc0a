#pragma once

#include <string>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// The condition under which a request for the method must not reach its
// handler: a route parameter that is not a string, or a query item that is
// present but not a string. holder names the object with `params` and
// `query`; withParams false leaves the route parameters out. Empty when
// nothing is to be checked.
std::string paramsQueryCheck(const std::string& holder, const Method& method, bool withParams);

// The checks of a plain method's request in the Express server and the Nostr
// transport, before its handler runs: the input's validation, then the route
// parameters (withParams) and query items of `req`; a failed check is the
// ERROR answer with the metric `{ ...info, ...stats, ...ctx }`. indent
// prefixes every line.
void writeRequestChecks(OutputFile& f, const std::string& indent, const Method& method,
                        bool withParams, const std::string& ctx);

}  // namespace apikit
