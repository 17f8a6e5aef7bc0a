#pragma once

#include "plugin/output.h"

namespace apikit {

// The helpers of the Express server and the Nostr transport: errorReason,
// the reason text of any thrown value; guarded, which calls a callback so
// that its throw or rejection is only reported through logger.error; and,
// with withDeclaredItems, declaredItems, which copies the declared query
// items or route parameters of a request (writeDeclaredItems uses it).
void writeServerHelpers(OutputFile& f, bool withDeclaredItems);

}  // namespace apikit
