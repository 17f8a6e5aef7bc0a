// Small list operations on the schema records.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "schema/model.h"

namespace apikit {

// The scalar kinds a field may have, in this order.
extern const std::vector<std::string> supportedKinds;

bool contains(const stringArray& list, std::string_view s);
// The auth type of that name, or null.
const supportedAuth* getItem(const supportedAuths& list, std::string_view name);
bool containsName(const supportedAuths& list, std::string_view name);
std::vector<std::string> getNamesWithSuffix(const supportedAuths& list, std::string_view suffix);
bool isSupportedKind(std::string_view kind);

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
// A well-known type carried as its JSON text: the kind of such a field is
// its full name.
bool isWellKnownKind(std::string_view fullName);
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
// A library type that is a kind of a field, named in full: a wrapper,
// Struct, Value or ListValue.
bool isKindOfLibraryType(std::string_view fullName);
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
