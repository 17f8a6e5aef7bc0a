// The codes of an ERROR answer: each with the HTTP status it is answered
// with under http_status and when the server answers it (one text, for
// openapi.json and client.md alike, a sentence without its capital).
#pragma once

#include <span>
#include <string_view>

namespace apikit {

struct ErrorCode {
  std::string_view code;
  std::string_view httpStatus;
  std::string_view when;
};

// In the order of the TypeScript union ErrorCode.
std::span<const ErrorCode> errorCodes();

}  // namespace apikit
