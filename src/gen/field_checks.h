// Per-field texts of "ts/types.ts": option entries and validator checks.
// Every text is one emitted line without its indentation prefix; a text that
// ends in a line feed leaves an empty line after it.
#pragma once

#include <functional>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "schema/model.h"
#include "schema/ops.h"
#include "view/generator.h"

namespace apikit {

// Receives the texts one line at a time, as parts to be joined with nothing
// between them (the generator writes them straight into its file).
using LineParts = std::initializer_list<std::string_view>;
using LineSink = std::function<void(LineParts)>;

// The field's members of an options type (one or two entries); with
// int64String (the parameter int64=string) 64-bit integers are texts.
void writeFieldOptions(const Field& f, bool int64String, const LineSink& line);

// The field's checks inside a message's or oneof group's check function,
// where o is the value (an object), opts its options and d its nesting
// level. A failing check returns a refusal: at, the place of the failing
// value below o ('.F', `.F[${index}]`, ...), and detail, the reason.
void writeFieldCheck(const Field& f, bool int64String, const LineSink& line);

// The helpers the checks of bytes, integers, 64-bit decimal texts and
// integer map keys use, declared once before the messages, only those the
// schema needs: their names, and their lines (false when there are none).
std::vector<std::string_view> kindPatternNames(const Generator& g);
bool writeKindPatterns(const Generator& g, const LineSink& line);

// The name of the regular expression of an integer family's map keys
// ($int32Key, ...), and the reason a key is refused with.
std::string_view integerKeyCheckName(KindFamily keys);
std::string_view integerKeyReason(KindFamily keys);
KindFamily kindFamilyOfKey(std::string_view checkName);

}  // namespace apikit
