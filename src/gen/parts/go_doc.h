// Go doc comments of schema elements: the element's text as line comments
// in the canonical form of Go's doc comments (the form gofmt prints them
// in), and a Deprecated paragraph for a deprecated element.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// The paragraph a deprecated element's comment ends with; staticcheck
// reports the uses of what carries it.
inline constexpr std::string_view kGoDeprecated = "Deprecated: marked deprecated in the schema.";

// An element's comment: its lines, each "//" and its text, none for an
// element without text that is not deprecated. Whatever the text's bytes,
// every line is one line comment that Go's scanner takes: line feeds,
// carriage returns and U+2028/U+2029 break lines; NUL, other control
// characters, a byte order mark and bytes that are not UTF-8 become
// U+FFFD; white space at line ends goes. The text is read as Go reads a doc
// comment (paragraphs, headings, lists, indented code, link definitions)
// and written as gofmt writes it, so that gofmt leaves it as it is above a
// declaration; `settled` is false where gofmt's quotes around a link are
// not known here (the re-printer then writes the comment).
struct GoDoc {
  std::vector<std::string> lines;
  bool settled = true;
};

GoDoc goDoc(const Doc& doc);

// Writes the lines, each after `indent`.
void writeGoDoc(OutputFile& f, std::string_view indent, const std::vector<std::string>& lines);

}  // namespace apikit
