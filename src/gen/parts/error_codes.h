// The codes of an ERROR answer, one table for every output: each with the
// HTTP status it is answered with under http_status and when the server
// answers it (a sentence without its capital, for openapi.json and
// client.md).
#pragma once

#include <span>
#include <string>
#include <string_view>

namespace apikit {

struct ErrorCode {
  std::string_view code;
  int status;  // under http_status
  std::string_view when;
};

// In the order of the TypeScript union ErrorCode.
std::span<const ErrorCode> errorCodes();

// The codes as TypeScript string literals between `separator`s:
// "'invalid_argument' | 'unauthenticated' | ...".
std::string tsErrorCodes(std::string_view separator);

}  // namespace apikit
