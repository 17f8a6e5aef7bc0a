#pragma once

#include <string>
#include <vector>

#include "base/error.h"

namespace apikit {

// One run on the bytes of a compiler request: the encoded compiler response
// (which may carry a schema error), or a run error (nothing to answer).
// The warnings of an accepted schema go to `warnings` when given.
Status runRequest(const std::string& request, std::string& response,
                  std::vector<std::string>* warnings = nullptr);

// The whole plug-in run on stdin/stdout; returns the exit status.
int runPlugin(int argc, char** argv);

}  // namespace apikit
