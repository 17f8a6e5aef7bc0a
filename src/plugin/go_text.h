// Checks for the texts a Go generator inserts into the canonical layout it
// writes itself: a text that passes stands in the re-printed file exactly as
// inserted, so a file whose every inserted text passes is already what the
// re-printer would make of it (OutputFile::canonicalGo).
#pragma once

#include <string_view>

namespace apikit {

// An ASCII Go identifier that is no keyword: a letter or "_", then letters,
// digits and "_".
bool isPlainGoName(std::string_view s);

// Printable ASCII without '"', '\' and '`': the same bytes inside a Go
// string literal, a raw string or a line comment.
bool isPlainGoText(std::string_view s);

}  // namespace apikit
