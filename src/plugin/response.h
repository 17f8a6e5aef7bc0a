#pragma once

#include <google/protobuf/compiler/plugin.pb.h>

#include <string>
#include <string_view>

#include "plugin/output.h"
#include "plugin/params.h"

namespace apikit {

// Re-prints Go source in the canonical Go layout; fileName names the file
// in the error.
Status reprintGoSource(const std::string& fileName, const std::string& text, std::string& out);

// Whether Go files their generator marked canonical are re-printed all the
// same and checked against the text as written: set by the environment
// variable APIKIT_CHECK_GO_LAYOUT (any value but empty or "0"), which the
// test suite sets.
bool checkGoLayout();

// What the error of a marked Go file whose re-printed text differs says,
// after the file name; the fuzzers look for it.
inline constexpr std::string_view goLayoutMismatch = "generated Go layout differs from gofmt's";

// Re-prints a ".go" file in place, or keeps the error in the file; other
// files pass, and so do Go files their generator marked canonical unless
// checkGoLayout(), when a difference is the file's error. The driver's
// finishing step for every output file.
void finishGoFile(OutputFile& f);

// The response for a finished callback: the error alone, or every output
// file in opening order (module prefix removed, .meta files); a file's
// finishing error, in that order, stands for the whole response.
// The files' texts are moved into it, leaving gen's files empty.
google::protobuf::compiler::CodeGeneratorResponse buildResponse(Plugin& gen,
                                                                const Status& callbackError,
                                                                const Params& params);

// Writes the response's encoding to fd, the same bytes as protobuf's
// SerializeToString, with the file texts written straight from their
// strings (writev): no copy of the output and no pass over its bytes.
// Returns 0, the errno of a failed write, or -1 for a response of more than
// 2 GiB, which protobuf does not encode.
int writeResponse(int fd, const google::protobuf::compiler::CodeGeneratorResponse& resp);

}  // namespace apikit
