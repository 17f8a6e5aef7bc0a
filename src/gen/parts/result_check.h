#pragma once

#include <span>
#include <string>
#include <string_view>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// A TypeScript client's ErrorCode union and its ResultError type, which
// carries the answer's code and, for refused input, its field and detail.
void writeResultErrorTypes(OutputFile& f);

// The helpers of writeResultCheck: the set of known codes and resultError,
// which turns an ERROR answer into a ResultError (a missing or unknown code
// read as internal, field and detail only when they are texts).
void writeResultErrorHelpers(OutputFile& f);

// The module-level names of the two writers above, in the order they
// declare them.
std::span<const std::string_view> resultErrorTypeNames();
std::span<const std::string_view> resultErrorHelperNames();

// How a TypeScript client turns the reply `data` of a method into its
// result: error replies pass through resultError, OK replies are validated
// when checkResult is set, anything else is an invalid response. Results the
// client makes itself carry the code internal. indent prefixes every line;
// with toCallback set each result is handed to cb(...) instead of returned.
void writeResultCheck(OutputFile& f, const std::string& indent, const MethodMessage& out,
                      bool toCallback);

// A reply `data` that is no object (null included) is an invalid response.
void writeNonObjectCheck(OutputFile& f, const std::string& indent, bool toCallback);

// An ERROR reply passes through resultError.
void writeErrorAnswerCheck(OutputFile& f, const std::string& indent, bool toCallback);

// An OK batch reply's `responses` must be an array of objects whose status
// is 'OK' or 'ERROR', one per request sent, else the reply is an invalid
// response. Each ERROR entry is read as an ERROR answer (a missing or
// unknown code: internal).
void writeBatchResponsesCheck(OutputFile& f, const std::string& indent);

// The invalid response result: "{ status: 'ERROR', ... }".
extern const std::string kInvalidResponse;

}  // namespace apikit
