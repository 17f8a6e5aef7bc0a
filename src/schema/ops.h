// Small list operations on the schema records.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schema/model.h"

namespace apikit {

bool contains(const stringArray& list, std::string_view s);
// The auth type of that name, or null.
const supportedAuth* getItem(const supportedAuths& list, std::string_view name);
bool containsName(const supportedAuths& list, std::string_view name);
std::vector<std::string> getNamesWithSuffix(const supportedAuths& list, std::string_view suffix);

// What a scalar kind is in TypeScript, Go, JSON and the validators: the
// kinds of a family share all of them. A message or enum has none, whatever
// its name: decide by isMessage and isEnum first.
// jsonObject, jsonValue and jsonList are google.protobuf.Struct, Value and
// ListValue: JSON of any shape.
enum class KindFamily {
  none,
  string,
  boolean,
  int32,
  uint32,
  int64,
  uint64,
  float64,
  bytes,
  timestamp,
  duration,
  fieldMask,
  jsonObject,
  jsonValue,
  jsonList
};
KindFamily kindFamily(std::string_view kind);
// The field's (for a map, its value's) family, a wrapper's that of the kind
// it wraps; none for a message or enum.
KindFamily fieldFamily(const Field& f);
// The scalar kind a wrapper type (google.protobuf.Int32Value, ...) holds;
// empty for any other kind.
std::string_view wrappedKind(std::string_view kind);
// A wrapper field outside a list, map or oneof: it may be absent or null.
bool isNullableWrapper(const Field& f);
// The family of google.protobuf.Struct, Value and ListValue; none for any
// other kind.
KindFamily jsonKindFamily(std::string_view kind);
// A well-known type carried as its JSON form, whose field's kind is its
// full name: Timestamp, Duration, FieldMask, a wrapper, Struct, Value or
// ListValue.
bool isWellKnownKind(std::string_view fullName);
// The family of a map's keys: string, or an integer family.
KindFamily mapKeyFamily(const Field& f);

template <typename K, typename V>
std::vector<K> MapToArrayKeys(const std::map<K, V>& m) {
  std::vector<K> out;
  out.reserve(m.size());
  for (const auto& [k, v] : m) out.push_back(k);
  return out;
}

template <typename K, typename V>
std::vector<V> MapToArrayValues(const std::map<K, V>& m) {
  std::vector<V> out;
  out.reserve(m.size());
  for (const auto& [k, v] : m) out.push_back(v);
  return out;
}

// An auth context type by its spelling: one of these, or the name of a
// message or enum of the schema.
bool isContextKeyword(std::string_view type);

}  // namespace apikit
