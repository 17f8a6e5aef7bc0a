// Per-field texts of "ts/types.ts": option entries and validator checks.
// Every text is one emitted line without its indentation prefix; a text that
// ends in a line feed leaves an empty line after it.
#pragma once

#include <string>
#include <vector>

#include "schema/model.h"

namespace apikit {

// The field's members of an options type (one or two entries).
std::vector<std::string> generateFieldOptions(const Field& f);

// The field's checks inside a validator; isOneOf marks a field that stands
// for a oneof group.
std::vector<std::string> generateFieldCheck(const Field& f, bool isOneOf);

std::vector<std::string> generateMapFieldCheck(const Field& f);
std::vector<std::string> generateArrayFieldCheck(const Field& f);
std::vector<std::string> generateMessageFieldCheck(const Field& f);
std::vector<std::string> generatePrimitiveFieldCheck(const Field& f);

}  // namespace apikit
