// The JSDoc block of a schema element in the TypeScript outputs.
#pragma once

#include <string>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// Writes the element's JSDoc block at the indentation: "/**", a " * " line
// per line of its text, " * @deprecated" for a deprecated element, " */".
// Nothing for an element without text that is not deprecated. Whatever the
// text's bytes, the block stays one comment and holds no tag but that one:
// "*/" is written "*\/", an "@" that could begin a tag "\@" (after a blank,
// at the start of a line, after "{"); CR, CR LF, U+2028 and U+2029 end a
// line; NUL, the other control characters (tab aside) and every byte that
// is not part of valid UTF-8 become U+FFFD.
void writeTsDoc(OutputFile& f, const std::string& indent, const Doc& doc);

}  // namespace apikit
