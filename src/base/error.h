// Errors as values: an operation returns a Status, nullopt on success.
#pragma once

#include <optional>
#include <string>

namespace apikit {

// An error value: a text.
struct Error {
  std::string text;
};
using Status = std::optional<Error>;

}  // namespace apikit
