#pragma once

#include <string>

#include "plugin/output.h"

namespace apikit {

// The helpers of the Express server and the Nostr transport: errorReason,
// the reason text of any thrown value; guarded, which calls a callback so
// that its throw or rejection is only reported through logger.error; and,
// with withDeclaredItems, declaredItems, which copies the declared query
// items or route parameters of a request (writeDeclaredItems uses it).
void writeServerHelpers(OutputFile& f, bool withDeclaredItems);

// The catch of a route or case: the ERROR answer through `answer` with its
// metric, then, with throwErrors, `rethrow` (the server's "next(ex)", the
// transport's "throw ex"). `open` is the catch's own spelling.
void writeCatchAndAnswer(OutputFile& f, const std::string& indent, const char* open,
                         const char* answer, const char* rethrow);

}  // namespace apikit
