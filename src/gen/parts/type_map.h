// The TypeScript and Go types of the schema's kinds: a field's kind and an
// auth context item's type.
#pragma once

#include <string>
#include <string_view>

#include "schema/model.h"

namespace apikit {

// TypeScript type of a field kind: int64/float -> number, bool -> boolean.
std::string mapJsType(std::string_view kind);

// Go type of a field kind: only "float" changes (float64).
std::string_view mapGoType(std::string_view kind);

// What stands before a field's Go type: map[string], [] or * (a message,
// or an optional scalar or enum, nil when unset).
std::string_view goTypePrefix(const Field& f);

// The context type in TypeScript (number for number, int64 and float64,
// boolean for boolean and bool) and in Go (float64 for number, bool for
// boolean); a message or enum name stays as it is.
std::string contextTsType(std::string_view type);
std::string contextGoType(std::string_view type);

}  // namespace apikit
