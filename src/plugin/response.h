#pragma once

#include <google/protobuf/compiler/plugin.pb.h>

#include <string>

#include "plugin/output.h"
#include "plugin/params.h"

namespace apikit {

// Re-prints a ".go" output in the canonical Go layout; other texts pass.
Status reprintGoSource(const std::string& fileName, const std::string& text, std::string& out);

// The response for a finished callback: the error alone, or every output
// file in opening order (Go re-printed, module prefix removed, .meta files).
// The files' texts are moved into it, leaving gen's files empty.
google::protobuf::compiler::CodeGeneratorResponse buildResponse(Plugin& gen,
                                                                const Status& callbackError,
                                                                const Params& params);

}  // namespace apikit
