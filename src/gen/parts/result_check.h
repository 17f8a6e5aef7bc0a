#pragma once

#include <string>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// How a TypeScript client turns the reply `data` of a method into its
// result: error replies pass, OK replies are validated when checkResult is
// set, anything else is an invalid response. indent prefixes every line;
// with toCallback set each result is handed to cb(...) instead of returned.
void writeResultCheck(OutputFile& f, const std::string& indent, const MethodMessage& out,
                      bool toCallback);

// A reply `data` that is no object (null included) is an invalid response.
void writeNonObjectCheck(OutputFile& f, const std::string& indent, bool toCallback);

// An OK batch reply's `responses` must be an array of objects whose status
// is 'OK' or 'ERROR', one per request sent, else the reply is an invalid
// response.
void writeBatchResponsesCheck(OutputFile& f, const std::string& indent);

}  // namespace apikit
