// Mirrors go/format/format.go of Go 1.19 (format is its Source); the re-printer's public face.
// Go source re-printer: parses a Go source file (comments kept) and prints
// it in the canonical layout (tab indentation, alignment with spaces at tab
// width 8), keeping import order and number literals as written.
#pragma once

#include <string>
#include <string_view>

namespace apikit::gofmt {

enum class Failure { none, parse, print };

struct Result {
  Failure failure = Failure::none;
  std::string output;   // the re-printed source when failure == none
  std::string message;  // parse: "LINE:COL: msg" (Go style); print: the reason
};

Result format(std::string_view source);

// Whether word is one of Go's keywords (break ... var).
bool isGoKeyword(std::string_view word);

}  // namespace apikit::gofmt
