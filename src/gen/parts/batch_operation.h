#pragma once

#include <memory>
#include <string>
#include <vector>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// The most operations one batch runs; the server refuses a longer batch.
inline constexpr int kMaxBatchRequests = 10;

// The methods a batch method runs: the methods of its auth type that are
// neither server-streaming nor batch methods, in method order.
std::vector<const Method*> batchSubMethods(const Method& batch,
                                           const std::vector<std::shared_ptr<Method>>& methods);

// The methods a batch runs over Nostr: those of batchSubMethods that are
// nostr methods themselves.
std::vector<const Method*> nostrBatchSubMethods(
    const Method& batch, const std::vector<std::shared_ptr<Method>>& methods);

// The statement that takes the operation requests[i]. Without sub-methods the
// operations are typed never, so the operation gets a type of its own.
std::string batchOperationLine(const std::vector<const Method*>& subMethods);

// The batch's requests as the Express server and the Nostr transport both
// take them from the body: an array of at most ten objects, each with a
// string rpcName, typed as the inputs of auth's methods; a refusal is an
// ApiError of code invalid_argument. indent prefixes every line.
void writeBatchRequests(OutputFile& f, const std::string& indent, const std::string& auth);

// The dispatch of one operation in the batch's loop, as the Express server
// and the Nostr transport both run it: a switch with a case per sub-method
// (its declared route parameters and query items, its validation, the call
// with the declared members and the operation's metrics) and the
// operation's ERROR answer (caughtAnswer's, internal for any other thrown
// value). indent prefixes every line; a missing implementation is refused
// with the reason `notFoundHead + name + notFoundTail`, code unimplemented.
void writeBatchDispatch(OutputFile& f, const std::string& indent,
                        const std::vector<const Method*>& subMethods,
                        const std::string& notFoundHead, const std::string& notFoundTail);

}  // namespace apikit
