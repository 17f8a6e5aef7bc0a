// Mirrors text/tabwriter/tabwriter.go of Go 1.19 (printer's settings); function names match.
// Elastic tabstops: aligns tab-terminated cells of consecutive lines.
//
// Input: cells end with '\t' (hard) or '\v' (soft), lines with '\n' or '\f'
// ('\f' also ends every column block); text between two escape bytes (0xFF)
// is one opaque piece of a cell. Leading empty cells become tab characters,
// other padding is done with blanks; a column of empty soft cells takes no
// room. Escape bytes are dropped from the output; so are blanks and tabs
// before line ends and at the very end, except escaped ones.
#pragma once

#include <string>
#include <string_view>

namespace apikit::gofmt {

constexpr char escapeByte = '\xff';

// Aligns `in` with a tab width of 8 and one blank of padding.
std::string alignColumns(std::string_view in);

}  // namespace apikit::gofmt
