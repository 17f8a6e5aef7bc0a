/*
 * Answers questions about auth lists and about the text of a field's kind, without keeping any
 * state. Kinds are split over three lookups: kindFamily for scalars and three well-known types,
 * wrappedKind for wrappers, jsonKindFamily for JSON of any shape. fieldFamily and isWellKnownKind
 * combine them, so a new kind must go into the right one to be seen by both. Texts are compared
 * whole and case-sensitively.
 */
#include "schema/ops.h"

namespace apikit {

bool contains(const stringArray& list, std::string_view s) {
  for (const auto& item : list) {
    if (item == s) return true;
  }
  return false;
}

// The pointer is into the caller's list and holds only while that list is neither changed nor
// destroyed. With duplicate names the first wins.
const supportedAuth* getItem(const supportedAuths& list, std::string_view name) {
  for (const auto& item : list) {
    if (item.name == name) return &item;
  }
  return nullptr;
}

bool containsName(const supportedAuths& list, std::string_view name) {
  return getItem(list, name) != nullptr;
}

std::vector<std::string> getNamesWithSuffix(const supportedAuths& list, std::string_view suffix) {
  std::vector<std::string> out;
  out.reserve(list.size());
  for (const auto& item : list) out.push_back(item.name + std::string(suffix));
  return out;
}

KindFamily kindFamily(std::string_view kind) {
  if (kind == "string") return KindFamily::string;
  if (kind == "bool") return KindFamily::boolean;
  if (kind == "int32" || kind == "sint32" || kind == "sfixed32") return KindFamily::int32;
  if (kind == "uint32" || kind == "fixed32") return KindFamily::uint32;
  if (kind == "int64" || kind == "sint64" || kind == "sfixed64") return KindFamily::int64;
  if (kind == "uint64" || kind == "fixed64") return KindFamily::uint64;
  if (kind == "float" || kind == "double") return KindFamily::float64;
  if (kind == "bytes") return KindFamily::bytes;
  if (kind == "google.protobuf.Timestamp") return KindFamily::timestamp;
  if (kind == "google.protobuf.Duration") return KindFamily::duration;
  if (kind == "google.protobuf.FieldMask") return KindFamily::fieldMask;
  // Wrappers and the JSON types end here too: "google.protobuf.Int32Value" gives none, while
  // fieldFamily unwraps it to int32.
  return KindFamily::none;
}

KindFamily fieldFamily(const Field& f) {
  if (f.isMessage || f.isEnum) return KindFamily::none;
  if (const KindFamily json = jsonKindFamily(f.kind); json != KindFamily::none) return json;
  // An empty result means no wrapper, so the field's own kind is looked up: Int64Value goes
  // through "int64", a plain "bool" stays "bool".
  const std::string_view wrapped = wrappedKind(f.kind);
  return kindFamily(wrapped.empty() ? std::string_view(f.kind) : wrapped);
}

std::string_view wrappedKind(std::string_view kind) {
  static constexpr std::string_view kWrappers[][2] = {
      {"google.protobuf.DoubleValue", "double"}, {"google.protobuf.FloatValue", "float"},
      {"google.protobuf.Int64Value", "int64"},   {"google.protobuf.UInt64Value", "uint64"},
      {"google.protobuf.Int32Value", "int32"},   {"google.protobuf.UInt32Value", "uint32"},
      {"google.protobuf.BoolValue", "bool"},     {"google.protobuf.StringValue", "string"},
      {"google.protobuf.BytesValue", "bytes"}};
  for (const auto& w : kWrappers) {
    if (w[0] == kind) return w[1];
  }
  return {};
}

KindFamily jsonKindFamily(std::string_view kind) {
  if (kind == "google.protobuf.Struct") return KindFamily::jsonObject;
  if (kind == "google.protobuf.Value") return KindFamily::jsonValue;
  if (kind == "google.protobuf.ListValue") return KindFamily::jsonList;
  return KindFamily::none;
}

bool isWellKnownKind(std::string_view fullName) {
  const KindFamily family = kindFamily(fullName);
  // Comparing with none would not do, as "int32" has a family but is no well-known type.
  return family == KindFamily::timestamp || family == KindFamily::duration ||
         family == KindFamily::fieldMask || !wrappedKind(fullName).empty() ||
         jsonKindFamily(fullName) != KindFamily::none;
}

bool isNullableWrapper(const Field& f) {
  return !f.isMessage && !f.isEnum && !f.isMap && !f.isArray && f.oneOfName.empty() &&
         !wrappedKind(f.kind).empty();
}

KindFamily mapKeyFamily(const Field& f) {
  // A field that is no map also has an empty mapKey and gives string, so check isMap first.
  return f.mapKey.empty() ? KindFamily::string : kindFamily(f.mapKey);
}

bool isContextKeyword(std::string_view type) {
  // Not the kinds of kindFamily: "number" is accepted here, "int32" is not.
  return type == "string" || type == "number" || type == "int64" || type == "float64" ||
         type == "boolean" || type == "bool";
}

}  // namespace apikit
