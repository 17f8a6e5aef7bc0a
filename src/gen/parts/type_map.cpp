/*
 * Maps schema kinds to TypeScript and Go type names, and builds the regular expressions for the
 * texts of bytes, timestamps, durations, field masks and integer map keys. A kind or field is
 * first reduced to its KindFamily, then looked up in goTypeOf or jsTypeOf, which fall back to the
 * kind's own name. The numeric limits are spelt digit by digit: upTo bounds whole numbers,
 * fractionUpTo the nanoseconds of a duration. Nothing keeps state, so calls may come in any order.
 */
#include "gen/parts/type_map.h"

#include <vector>

namespace apikit {

namespace {

// The default hands back the caller's own view, so the result lives only as long as the text
// behind kind.
std::string_view goTypeOf(KindFamily family, std::string_view kind) {
  switch (family) {
    case KindFamily::int32:
      return "int32";
    case KindFamily::uint32:
      return "uint32";
    case KindFamily::int64:
      return "int64";
    case KindFamily::uint64:
      return "uint64";
    case KindFamily::float64:
      return "float64";
    case KindFamily::bytes:
      return "[]byte";
    case KindFamily::timestamp:
      return "time.Time";
    case KindFamily::duration:
      return "Duration";
    case KindFamily::fieldMask:
      return "string";
    case KindFamily::string:
      return "string";
    case KindFamily::boolean:
      return "bool";
    case KindFamily::jsonObject:
      return "map[string]any";
    case KindFamily::jsonValue:
      return "any";
    case KindFamily::jsonList:
      return "[]any";
    default:
      return kind;
  }
}

std::string jsTypeOf(KindFamily family, std::string_view kind) {
  switch (family) {
    case KindFamily::int32:
    case KindFamily::uint32:
    case KindFamily::int64:
    case KindFamily::uint64:
    case KindFamily::float64:
      return "number";
    case KindFamily::boolean:
      return "boolean";
    case KindFamily::bytes:
    case KindFamily::timestamp:
    case KindFamily::duration:
    case KindFamily::fieldMask:
    case KindFamily::string:
      return "string";
    case KindFamily::jsonObject:
      return "Record<string, unknown>";
    case KindFamily::jsonValue:
      return "unknown";
    case KindFamily::jsonList:
      return "unknown[]";
    default:
      return std::string(kind);
  }
}

// Both bounds must be single digits with low at most high: 0 and 4 give [0-4], 3 and 3 give a
// plain 3.
std::string digits(int low, int high) {
  if (low == high) return std::string(1, static_cast<char>('0' + low));
  return std::string{'[', static_cast<char>('0' + low), '-', static_cast<char>('0' + high), ']'};
}

// Alternatives matching the canonical decimals 1 to max: the shorter ones,
// then per place a lower digit after max's own, then max.
std::string upTo(std::string_view max) {
  // For 255 the alternatives are [1-9][0-9]{0,1}, 1[0-9]{2}, 2[0-4][0-9], 25[0-4] and 255. They
  // have no group of their own, so the caller must wrap them before adding a sign or suffix.
  const size_t L = max.size();
  std::vector<std::string> alts;
  if (L > 2) alts.push_back("[1-9][0-9]{0," + std::to_string(L - 2) + "}");
  if (L == 2) alts.push_back("[1-9]");
  for (size_t i = 0; i < L; ++i) {
    const int low = i == 0 ? 1 : 0;
    const int d = max[i] - '0';
    // No lower digit exists here: max has a 0 at this place, or a leading 1, since a canonical
    // decimal cannot start with 0.
    if (d - 1 < low) continue;
    std::string alt(max.substr(0, i));
    alt += digits(low, d - 1);
    const size_t rest = L - i - 1;
    if (rest > 0) alt += "[0-9]";
    if (rest > 1) alt += "{" + std::to_string(rest) + "}";
    alts.push_back(alt);
  }
  alts.push_back(std::string(max));
  std::string out;
  for (const auto& alt : alts) out += (out.empty() ? "" : "|") + alt;
  return out;
}

}  // namespace

// Goes by the spelling alone; fieldJsType uses the field's own family instead.
std::string mapJsType(std::string_view kind) { return jsTypeOf(kindFamily(kind), kind); }

std::string_view mapGoType(std::string_view kind) { return goTypeOf(kindFamily(kind), kind); }

bool isInt64Text(const Field& f, bool int64String) {
  const KindFamily family = fieldFamily(f);
  return int64String && (family == KindFamily::int64 || family == KindFamily::uint64);
}

std::string fieldJsType(const Field& f, bool int64String) {
  return isInt64Text(f, int64String) ? "string" : jsTypeOf(fieldFamily(f), f.kind);
}

std::string_view fieldGoType(const Field& f) { return goTypeOf(fieldFamily(f), f.kind); }

std::string goTypePrefix(const Field& f) {
  // The map test comes first, and a map without a recorded key kind is keyed by string.
  if (f.isMap) return "map[" + std::string(f.mapKey.empty() ? "string" : mapGoType(f.mapKey)) + "]";
  if (f.isArray) return "[]";
  // Struct, Value and ListValue are nil when unset.
  if (f.isOptional && jsonKindFamily(f.kind) != KindFamily::none) return "";
  if (f.isMessage || f.isOptional || isNullableWrapper(f)) return "*";
  return "";
}

std::string_view base64Pattern() {
  return "^(?:[A-Za-z0-9+/]{4})*(?:[A-Za-z0-9+/]{2}==|[A-Za-z0-9+/]{3}=)?$";
}

std::string_view timestampPattern() {
  // format: date-time takes a leap second and the year 0000: the validator does not.
  return R"(^(?!0000)\d{4}-\d{2}-\d{2}T\d{2}:\d{2}:[0-5]\d(\.\d{1,9})?(Z|[+-]\d{2}:\d{2})$)";
}

namespace {

// Fractions of one to nine digits that, padded with zeros to nine digits, are
// at most max (nine digits): per place max's digit and what may follow it, or a
// lower digit and any others.
std::string fractionUpTo(std::string_view max) {
  // Built from the last place backwards, each tail nested in the place before it. For 47 the tail
  // is first 7|[0-6], then 4(?:7|[0-6])?|[0-3][0-9]{0,1}; the optional group lets .4 pass, as it
  // means .40.
  std::string tail;
  for (size_t i = max.size(); i-- > 0;) {
    const int d = max[i] - '0';
    std::string alt(1, max[i]);
    if (!tail.empty()) alt += "(?:" + tail + ")?";
    if (d > 0) {
      alt += "|" + digits(0, d - 1);
      if (max.size() - i > 1) alt += "[0-9]{0," + std::to_string(max.size() - i - 1) + "}";
    }
    tail = alt;
  }
  return tail;
}

// Durations of at most maxSeconds.maxNanos seconds.
std::string durationUpTo(std::string_view maxSeconds, std::string_view belowSeconds,
                         std::string_view maxNanos) {
  // Zero stands apart because upTo starts at 1. belowSeconds must be maxSeconds less one: up to it
  // any fraction fits, and only maxSeconds itself needs the bounded one.
  return "0(?:\\.[0-9]{1,9})?|(?:" + upTo(belowSeconds) + ")(?:\\.[0-9]{1,9})?|" +
         std::string(maxSeconds) + "(?:\\.(?:" + fractionUpTo(maxNanos) + "))?";
}

}  // namespace

// The texts of the Go duration range, -9223372036.854775808s to
// 9223372036.854775807s.
std::string durationPattern() {
  // The negative side reaches one nanosecond further, and its own group makes the minus apply to
  // all three alternatives.
  return "^(?:-(?:" + durationUpTo("9223372036", "9223372035", "854775808") + ")|" +
         durationUpTo("9223372036", "9223372035", "854775807") + ")s$";
}

std::string_view fieldMaskPattern() {
  return "^(?:[A-Za-z_][A-Za-z0-9_]*(?:\\.[A-Za-z_][A-Za-z0-9_]*)*(?:,[A-Za-z_][A-Za-z0-9_]*(?:\\.["
         "A-"
         "Za-z_][A-Za-z0-9_]*)*)*)?$";
}

std::string integerKeyPattern(KindFamily keys) {
  switch (keys) {
    case KindFamily::int32:
      // Zero is listed outside the signed branch, so -0 does not match and each key has one
      // spelling.
      return "^(?:0|-(?:" + upTo("2147483648") + ")|" + upTo("2147483647") + ")$";
    case KindFamily::uint32:
      return "^(?:0|" + upTo("4294967295") + ")$";
    case KindFamily::int64:
      return "^(?:0|-(?:" + upTo("9223372036854775808") + ")|" + upTo("9223372036854775807") + ")$";
    case KindFamily::uint64:
      return "^(?:0|" + upTo("18446744073709551615") + ")$";
    default:
      return "";
  }
}

std::string contextTsType(std::string_view type) {
  // int64 is a number here whatever int64String says, unlike in fieldJsType.
  if (type == "number" || type == "int64" || type == "float64") return "number";
  if (type == "boolean" || type == "bool") return "boolean";
  return std::string(type);
}

std::string contextGoType(std::string_view type) {
  if (type == "number") return "float64";
  if (type == "boolean") return "bool";
  return std::string(type);
}

}  // namespace apikit
