// The TypeScript and Go types of the schema's kinds: a field's kind and an
// auth context item's type; the texts that bytes and integer map keys take.
#pragma once

#include <string>
#include <string_view>

#include "schema/model.h"
#include "schema/ops.h"

namespace apikit {

// TypeScript type of a scalar kind (number for the integer kinds, float
// and double, boolean for bool, string for bytes); any other kind, a
// message's or enum's name, stays as it is.
std::string mapJsType(std::string_view kind);

// Go type of a scalar kind (float64 for float and double, int32 for sint32,
// []byte for bytes, ...); any other kind stays as it is.
std::string_view mapGoType(std::string_view kind);

// Whether a field's (for a map, its value's) integers travel as decimal
// texts: a 64-bit kind or wrapper under the parameter int64=string.
bool isInt64Text(const Field& f, bool int64String);

// The TypeScript and Go type of a field's value (for a map, its value's):
// a message's or enum's name stays as it is even when it is spelt like a
// scalar. A 64-bit integer is a string in TypeScript under int64=string,
// and stays int64 or uint64 in Go.
std::string fieldJsType(const Field& f, bool int64String);
std::string_view fieldGoType(const Field& f);

// What stands before a field's Go type: map[K] (K the key's Go type), []
// or * (a message, or an optional scalar or enum, nil when unset).
std::string goTypePrefix(const Field& f);

// The pattern (anchored, for JavaScript and JSON Schema alike) of base64
// text: the standard alphabet, padded, no line breaks.
std::string_view base64Pattern();
// The patterns of the JSON texts of Timestamp (the syntax; the validator
// checks the date too), Duration (the syntax and the Go range) and
// FieldMask.
std::string_view timestampPattern();
std::string durationPattern();
std::string_view fieldMaskPattern();

// The pattern (anchored) of a map key of an integer family: canonical
// decimal text (0, or an optional - for the signed families, then a digit
// 1-9 and digits) within the family's range. The decimal texts of 64-bit
// values follow the same rule.
std::string integerKeyPattern(KindFamily keys);

// The context type in TypeScript (number for number, int64 and float64,
// boolean for boolean and bool) and in Go (float64 for number, bool for
// boolean); a message or enum name stays as it is.
std::string contextTsType(std::string_view type);
std::string contextGoType(std::string_view type);

}  // namespace apikit
