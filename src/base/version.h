// The version both programs answer --version with: the CMake project's,
// written into version.cpp when the build is configured.
#pragma once

namespace apikit {

extern const char* const kVersion;

}  // namespace apikit
