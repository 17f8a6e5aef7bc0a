#pragma once

#include <string>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// One operation of a batch, as the Express server and the Nostr transport
// both dispatch it: the case of the inner method, its validation, the call
// and the operation's metrics. indent prefixes every line; notFound is the
// statement that refuses a missing implementation.
void writeBatchOperation(OutputFile& f, const std::string& indent, const Method& subMethod,
                         const std::string& notFound);

}  // namespace apikit
