#pragma once

#include <string>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// Whether the method takes query items or route parameters, the members that
// writeDeclaredItems copies.
bool hasDeclaredItems(const Method& method);

// The method's declared query items and route parameters copied out of
// holder's `query` and `params` into the constants `query` and `params`
// (only those the method has), then `refusal` when one is not a string or a
// route parameter is missing. indent prefixes every line.
void writeDeclaredItems(OutputFile& f, const std::string& indent, const Method& method,
                        const std::string& holder, const std::string& refusal);

// The checks of a plain method's request in the Express server and the Nostr
// transport, before its handler runs: the input's validation, then the
// declared items of `req`; a failed check is the ERROR answer through
// `answer` (res or answer) with the metric of `info` and `stats` and
// the context ctx. indent prefixes every line.
void writeRequestChecks(OutputFile& f, const std::string& indent, const Method& method,
                        const std::string& answer, const std::string& ctx);

}  // namespace apikit
