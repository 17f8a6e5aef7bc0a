#pragma once

#include <functional>
#include <string>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// Whether the method takes query items or route parameters, the members that
// writeDeclaredItems copies.
bool hasDeclaredItems(const Method& method);

// The method's declared query items and route parameters copied out of
// holder's `query` and `params` into the constants `query` and `params`
// (only those the method has), then, for each, the statement refusal(name
// of the constant) when it is the Refused of an item that is not a string,
// a missing route parameter, or a holder member that is no object. indent
// prefixes every line.
void writeDeclaredItems(OutputFile& f, const std::string& indent, const Method& method,
                        const std::string& holder,
                        const std::function<std::string(const std::string&)>& refusal);

// The checks of a plain method's request in the Express server and the Nostr
// transport, before its handler runs: the input's validation, then the
// declared items of `req`; a failed check is the ERROR answer (code
// invalid_argument, with the refused place and detail) through `answer`
// (res or answer) with the metric of `info` and `stats` and the context
// ctx. indent prefixes every line.
void writeRequestChecks(OutputFile& f, const std::string& indent, const Method& method,
                        const std::string& answer, const std::string& ctx);

}  // namespace apikit
