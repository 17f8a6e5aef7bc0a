#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// The methods a batch method runs: the methods of its auth type that are
// neither server-streaming nor batch methods, in method order.
std::vector<const Method*> batchSubMethods(const Method& batch,
                                           const std::vector<std::shared_ptr<Method>>& methods);

// The statement that takes the operation requests[i]. Without sub-methods the
// operations are typed never, so the operation gets a type of its own.
std::string batchOperationLine(const std::vector<const Method*>& subMethods);

// One operation of a batch, as the Express server and the Nostr transport
// both dispatch it: the case of the inner method, the check of its route
// parameters and query items, its validation, the call and the operation's
// metrics. indent prefixes every line; notFound is the statement that
// refuses a missing implementation.
void writeBatchOperation(OutputFile& f, const std::string& indent, const Method& subMethod,
                         const std::string& notFound);

}  // namespace apikit
