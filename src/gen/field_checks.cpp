// The field texts of ts/types.ts. Placeholders: F the field's name, T its
// TypeScript type (mapJsType of its kind), kind the kind itself (an enum's
// or a message's name where it stands alone); OF the field's value (o.F, or
// its own-member read); G the guard an optional primitive field's check
// starts with, W the indentation of an optional message field's checks; V
// the value under test (OF, OF[key] or OF[index]) and AT the expression of
// its place in a refusal ('.F', `.F['${key}']`, `.F[${index}]`).
// Map keys of an integer family, bytes, the integers of 32 bits and uint64,
// and the decimal texts of 64-bit integers (int64=string) are tested with
// the helpers the file declares once ($int32Key, $isBase64, $isInt32,
// $isInt64Text, ...), which allocate nothing when they pass.
#include "gen/field_checks.h"

#include <array>
#include <set>

#include "gen/parts/names.h"
#include "gen/parts/type_map.h"

namespace apikit {

namespace {

// The parts joined with nothing between them, in one allocation.
std::string cat(LineParts parts) {
  size_t size = 0;
  for (auto p : parts) size += p.size();
  std::string out;
  out.reserve(size);
  for (auto p : parts) out.append(p);
  return out;
}

// The members of Object.prototype. An object that JSON.parse makes inherits
// these and nothing else, so a field of another name reads as o.F, which
// is undefined unless o has it; a field of one of these names is read as
// an own member only ($own), or an absent one would read the inherited
// function.
bool isObjectPrototypeMember(std::string_view name) {
  static constexpr std::array<std::string_view, 12> kMembers = {
      "constructor",      "toString",         "toLocaleString",       "valueOf",
      "hasOwnProperty",   "isPrototypeOf",    "propertyIsEnumerable", "__defineGetter__",
      "__defineSetter__", "__lookupGetter__", "__lookupSetter__",     "__proto__"};
  for (auto member : kMembers) {
    if (member == name) return true;
  }
  return false;
}

// A pattern as the body of a JavaScript regular expression literal.
std::string regexLiteralBody(std::string_view pattern) {
  std::string out;
  for (char c : pattern) {
    if (c == '/') out += '\\';
    out += c;
  }
  return out;
}

std::string fieldValue(const std::string& F) {
  return isObjectPrototypeMember(F) ? cat({"$own(o, '", F, "')"}) : "o." + F;
}

// The walk of a Struct, Value or ListValue V at nesting level D: an own key
// __proto__ at any depth, or a level past 64, is refused at AT.
void jsonCheck(const Field& f, std::string_view LEAD, std::string_view V, std::string_view AT,
               std::string_view D, const LineSink& line) {
  const std::string& F = f.name;
  line({LEAD, "const ", F, "Json = $jsonRefusal(", V, ", ", D, ")"});
  line({LEAD, "if (", F, "Json !== null) return { at: ", AT, ", detail: ", F, "Json }"});
}

// The test of one scalar or enum value V, refused at AT; LEAD is the
// indentation inside a loop. An integer must be an integer of its range (a
// 64-bit one a safe integer: JSON.parse rounds digits beyond 2^53; under
// int64=string a decimal text in its kind's range), a float or double a
// finite number (JSON.parse gives Infinity for a number out of range),
// bytes base64 text.
void valueCheck(const Field& f, bool int64String, std::string_view LEAD, std::string_view G,
                std::string_view V, std::string_view AT, std::string_view enumReason,
                std::string_view D, const LineSink& line) {
  const bool text = isInt64Text(f, int64String);
  const std::string& kind = f.kind;
  auto test = [&](std::initializer_list<std::string_view> refused, std::string_view detail) {
    std::string text = cat({LEAD, "if (", G});
    for (auto part : refused) text += part;
    line({text, ") return { at: ", AT, ", detail: '", detail, "' }"});
  };
  switch (fieldFamily(f)) {
    case KindFamily::none:
      if (f.isEnum) test({"!", enumCheckName(kind), "(", V, ")"}, cat({enumReason, kind}));
      return;
    case KindFamily::int32:
      return test({"!$isInt32(", V, ")"}, "is not an int32");
    case KindFamily::uint32:
      return test({"!$isUint32(", V, ")"}, "is not a uint32");
    case KindFamily::int64:
      if (text) return test({"!$isInt64Text(", V, ")"}, "is not an int64 text");
      return test({"!Number.isSafeInteger(", V, ")"}, "is not an integer");
    case KindFamily::uint64:
      if (text) return test({"!$isUint64Text(", V, ")"}, "is not a uint64 text");
      return test({"!$isUint64(", V, ")"}, "is not a uint64");
    case KindFamily::float64:
      return test({"!Number.isFinite(", V, ")"}, "is not a number");
    case KindFamily::bytes:
      return test({"!$isBase64(", V, ")"}, "is not base64");
    case KindFamily::timestamp:
      return test({"!$isTimestamp(", V, ")"}, "is not an RFC 3339 timestamp");
    case KindFamily::duration:
      return test({"!$isDuration(", V, ")"}, "is not a duration");
    case KindFamily::fieldMask:
      return test({"!$isFieldMask(", V, ")"}, "is not a field mask");
    case KindFamily::string:
    case KindFamily::boolean: {
      const std::string T = fieldJsType(f, int64String);
      return test({"typeof ", V, " !== '", T, "'"}, cat({"is not a ", T}));
    }
    case KindFamily::jsonObject:
      test({G.empty() ? "" : "(", "typeof ", V, " !== 'object' || ", V,
            " === null || Array.isArray(", V, G.empty() ? ")" : "))"},
           "is not an object or is null");
      return jsonCheck(f, LEAD, V, AT, D, line);
    case KindFamily::jsonList:
      test({"!Array.isArray(", V, ")"}, "is not an array");
      return jsonCheck(f, LEAD, V, AT, D, line);
    case KindFamily::jsonValue:
      if (!f.isMap && !f.isArray) test({V, " === undefined"}, "is missing");
      return jsonCheck(f, LEAD, V, AT, D, line);
  }
}

void customCheck(const std::string& F, std::string_view OF, const LineSink& line) {
  line({"if (opts.", F, "_CustomCheck && !opts.", F, "_CustomCheck(", OF, ")) return { at: '.", F,
        "', detail: 'custom check failed' }\n"});
}

// A list or a map is one level below o: refused when that is too deep.
void depthCheck(const std::string& F, const LineSink& line) {
  line({"if (d + 1 > 64) return { at: '.", F, "', detail: 'is nested too deep' }"});
}

// The loop body of a list or map field: the check of its element OF + AT,
// placed at PLACE; a message element, two levels below o, is checked with
// the options opts.F + OPTIONS.
void writeElementCheck(const Field& f, bool int64String, std::string_view OF, std::string_view AT,
                       std::string_view PLACE, std::string_view OPTIONS, const LineSink& line) {
  const std::string& F = f.name;
  if (f.isMessage) {
    line({"    const ", F, "Err = ", checkerName(f.kind), "(", OF, AT, ", opts.", F, OPTIONS,
          " ?? $noOptions, d + 2)"});
    line({"    if (", F, "Err !== null) return $inside(", PLACE, ", ", F, "Err)"});
  } else {
    valueCheck(f, int64String, "    ", "", cat({OF, AT}), PLACE, "is not a ", "d + 2", line);
  }
}

// A map is a plain object: not null, not an array, and without an own
// __proto__ key (JSON.parse makes one, and copying it would set a prototype).
void writeMapFieldCheck(const Field& f, bool int64String, const LineSink& line) {
  const std::string& F = f.name;
  const std::string OF = fieldValue(F);
  line({"if (typeof ", OF, " !== 'object' || ", OF, " === null || Array.isArray(", OF,
        ")) return { at: '.", F, "', detail: 'is not an object or is null' }"});
  line({"if (Object.prototype.hasOwnProperty.call(", OF, ", '__proto__')) return { at: '.", F,
        "', detail: 'has the key __proto__' }"});
  depthCheck(F, line);
  line({"for (const key in ", OF, ") {"});
  if (const KindFamily keys = mapKeyFamily(f); keys != KindFamily::string) {
    line({"    if (!", integerKeyCheckName(keys), ".test(key)) return { at: `.", F,
          "['${key}']`, detail: '", integerKeyReason(keys), "' }"});
  }
  writeElementCheck(f, int64String, OF, "[key]", cat({"`.", F, "['${key}']`"}), "_EntryOptions",
                    line);
  line({"}"});
  customCheck(F, OF, line);
}

void writeArrayFieldCheck(const Field& f, bool int64String, const LineSink& line) {
  const std::string& F = f.name;
  const std::string OF = fieldValue(F);
  line({"if (!Array.isArray(", OF, ")) return { at: '.", F, "', detail: 'is not an array' }"});
  depthCheck(F, line);
  line({"for (let index = 0; index < ", OF, ".length; index++) {"});
  writeElementCheck(f, int64String, OF, "[index]", cat({"`.", F, "[${index}]`"}), "_ItemOptions",
                    line);
  line({"}"});
  customCheck(F, OF, line);
}

// An optional field is checked whenever it is present (null is a wrong
// value like any other), or when the options force it.
std::string optionalGuard(const std::string& F, std::string_view OF) {
  return cat({OF,
              " !== undefined || opts.allOptionalsAreSet || opts.checkOptionalsAreSet?.includes('",
              F, "')"});
}

// A message field, or the field of a oneof group, one level below o.
void writeMessageFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string OF = fieldValue(F);
  const std::string_view W = f.isOptional ? "    " : "";
  if (f.isOptional) line({"if (", optionalGuard(F, OF), ") {"});
  line({W, "const ", F, "Err = ", checkerName(f.kind), "(", OF, ", opts.", F,
        "_Options ?? $noOptions, d + 1)"});
  line({W, "if (", F, "Err !== null) return $inside('.", F, "', ", F, "Err)"});
  if (f.isOptional) line({"}"});
  line({"\n"});
}

void writePrimitiveFieldCheck(const Field& f, bool int64String, const LineSink& line) {
  const std::string& F = f.name;
  const std::string OF = fieldValue(F);
  std::string G = f.isOptional ? cat({"(", optionalGuard(F, OF), ") && "}) : std::string();
  // A wrapper may also be absent or null.
  if (isNullableWrapper(f))
    G += cat({f.isOptional ? "" : cat({OF, " !== undefined && "}), OF, " !== null && "});
  valueCheck(f, int64String, "", G, OF, cat({"'.", F, "'"}), "is not a valid ", "d + 1", line);
  customCheck(F, OF, line);
}

}  // namespace

std::string_view integerKeyCheckName(KindFamily keys) {
  switch (keys) {
    case KindFamily::int32:
      return "$int32Key";
    case KindFamily::uint32:
      return "$uint32Key";
    case KindFamily::int64:
      return "$int64Key";
    case KindFamily::uint64:
      return "$uint64Key";
    default:
      return "";
  }
}

KindFamily kindFamilyOfKey(std::string_view checkName) {
  for (KindFamily k :
       {KindFamily::int32, KindFamily::uint32, KindFamily::int64, KindFamily::uint64}) {
    if (integerKeyCheckName(k) == checkName) return k;
  }
  return KindFamily::none;
}

std::string_view integerKeyReason(KindFamily keys) {
  switch (keys) {
    case KindFamily::int32:
      return "is not an int32 key";
    case KindFamily::uint32:
      return "is not a uint32 key";
    case KindFamily::int64:
      return "is not an int64 key";
    case KindFamily::uint64:
      return "is not a uint64 key";
    default:
      return "";
  }
}

namespace {

// The walk of a Struct, Value or ListValue at level d, without recursion.
constexpr std::string_view kJsonRefusal = R"ts((v: unknown, d: number): string | null => {
    const stack: [unknown, number][] = [[v, d]]
    while (stack.length > 0) {
        const [x, level] = stack.pop()!
        if (typeof x !== 'object' || x === null) continue
        if (level > 64) return 'is nested too deep'
        if (!Array.isArray(x) && Object.prototype.hasOwnProperty.call(x, '__proto__')) return 'has the key __proto__'
        for (const item of Object.values(x)) stack.push([item, level + 1])
    }
    return null
})ts";

// A helper of the kinds the schema uses, with its definition.
struct KindHelper {
  std::string_view name;
  std::string text;
};

// The helpers, in the order of the file: those of bytes, of the integer
// families typeof does not tell apart, and of the integer map keys.
std::vector<KindHelper> kindHelpers(const Generator& g) {
  std::set<KindFamily> values, keys;
  bool int64Texts = false, uint64Texts = false;
  auto look = [&](const Field& f) {
    const bool text = isInt64Text(f, g.int64String);
    int64Texts = int64Texts || (text && fieldFamily(f) == KindFamily::int64);
    uint64Texts = uint64Texts || (text && fieldFamily(f) == KindFamily::uint64);
    if (!text) values.insert(fieldFamily(f));
    if (f.isMap && mapKeyFamily(f) != KindFamily::string) keys.insert(mapKeyFamily(f));
  };
  for (const auto& m : g.messages) {
    for (const auto& f : m->fields) look(*f);
  }
  for (const auto& o : g.oneOfs) {
    for (const auto& f : o->fields) look(*f);
  }
  std::vector<KindHelper> out;
  if (values.count(KindFamily::jsonObject) || values.count(KindFamily::jsonValue) ||
      values.count(KindFamily::jsonList)) {
    out.push_back({"$jsonRefusal", std::string(kJsonRefusal)});
  }
  if (values.count(KindFamily::bytes)) {
    out.push_back({"$base64", cat({"/", regexLiteralBody(base64Pattern()), "/"})});
    out.push_back(
        {"$isBase64", "(v: unknown): boolean => typeof v === 'string' && $base64.test(v)"});
  }
  if (values.count(KindFamily::timestamp)) {
    // The syntax, then a day of its month, hours, minutes and seconds in range.
    out.push_back(
        {"$timestamp",
         "/^(\\d{4})-(\\d{2})-(\\d{2})T(\\d{2}):(\\d{2}):(\\d{2})(?:\\.\\d{1,9})?(?:Z|[+-]("
         "\\d{2}):(\\d{2}))$/"});
    out.push_back(
        {"$isTimestamp",
         "(v: unknown): boolean => { const m = typeof v === 'string' ? $timestamp.exec(v) : null; "
         "if (m === null) return false; const [y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0] = "
         "m.slice(1, 7).map(Number); "
         "const leap = y % 4 === 0 && (y % 100 !== 0 || y % 400 === 0); const days = mo === 2 ? "
         "(leap ? 29 : 28) : mo === 4 || mo === 6 || mo === 9 || mo === 11 ? 30 : 31; return y >= "
         "1 "
         "&& mo >= 1 && mo <= 12 && d >= 1 && d <= days && h <= 23 && mi <= 59 && s <= 59 && (m[7] "
         "=== undefined || (Number(m[7]) <= 23 && Number(m[8]) <= 59)) }"});
  }
  if (values.count(KindFamily::duration)) {
    // The syntax, then the range of Go's time.Duration, compared as digits.
    out.push_back({"$duration", "/^(-?)(0|[1-9][0-9]*)(?:\\.([0-9]{1,9}))?s$/"});
    out.push_back(
        {"$isDuration",
         "(v: unknown): boolean => { const m = typeof v === 'string' ? $duration.exec(v) : null; "
         "if (m === null) return false; const s = (m[2] ?? '').padStart(10, '0'); return s.length "
         "=== 10 "
         "&& (s < '9223372036' || (s === '9223372036' && (m[3] ?? '').padEnd(9, '0') <= (m[1] === "
         "'-' ? '854775808' : '854775807'))) }"});
  }
  if (values.count(KindFamily::fieldMask)) {
    out.push_back({"$fieldMask", cat({"/", regexLiteralBody(fieldMaskPattern()), "/"})});
    out.push_back(
        {"$isFieldMask", "(v: unknown): boolean => typeof v === 'string' && $fieldMask.test(v)"});
  }
  if (values.count(KindFamily::int32)) {
    out.push_back({"$isInt32",
                   "(v: unknown): boolean => typeof v === 'number' && Number.isInteger(v) && v >= "
                   "-2147483648 && v <= 2147483647"});
  }
  if (values.count(KindFamily::uint32)) {
    out.push_back(
        {"$isUint32",
         "(v: unknown): boolean => typeof v === 'number' && Number.isInteger(v) && v >= 0 "
         "&& v <= 4294967295"});
  }
  if (values.count(KindFamily::uint64)) {
    out.push_back({"$isUint64",
                   "(v: unknown): boolean => typeof v === 'number' && Number.isSafeInteger(v) && v "
                   ">= 0"});
  }
  // Canonical decimals (as the keys) of at most 19 or 20 digits, whose
  // range is then a comparison of texts of the same length.
  if (int64Texts) {
    out.push_back({"$int64Text", "/^(?:0|-?[1-9][0-9]{0,18})$/"});
    out.push_back({"$isInt64Text",
                   "(v: unknown): boolean => typeof v === 'string' && $int64Text.test(v) && "
                   "(v.length < 19 || (v.charCodeAt(0) === 45 ? v.length < 20 || v <= "
                   "'-9223372036854775808' : v <= '9223372036854775807'))"});
  }
  if (uint64Texts) {
    out.push_back({"$uint64Text", "/^(?:0|[1-9][0-9]{0,19})$/"});
    out.push_back({"$isUint64Text",
                   "(v: unknown): boolean => typeof v === 'string' && $uint64Text.test(v) && "
                   "(v.length < 20 || v <= '18446744073709551615')"});
  }
  for (KindFamily k : keys) {
    out.push_back({integerKeyCheckName(k), cat({"/", integerKeyPattern(k), "/"})});
  }
  return out;
}

}  // namespace

std::vector<std::string_view> kindPatternNames(const Generator& g) {
  std::vector<std::string_view> names;
  for (const auto& helper : kindHelpers(g)) names.push_back(helper.name);
  return names;
}

bool writeKindPatterns(const Generator& g, const LineSink& line) {
  const std::vector<KindHelper> helpers = kindHelpers(g);
  if (helpers.empty()) return false;
  line({"// The tests of kinds beyond typeof, and the texts of bytes (base64) and of integer map"});
  line({"// keys (canonical decimals in range)."});
  for (const auto& helper : helpers) line({"export const ", helper.name, " = ", helper.text});
  return true;
}

void writeFieldOptions(const Field& f, bool int64String, const LineSink& line) {
  const std::string& F = f.name;
  const std::string T = fieldJsType(f, int64String);
  if (f.isMessage && f.isMap) {
    line({F, "_EntryOptions?: ", optionsTypeName(T)});
    line({F, "_CustomCheck?: (v: Record<string, ", T, ">) => boolean"});
  } else if (f.isMessage && f.isArray) {
    line({F, "_ItemOptions?: ", optionsTypeName(T)});
    line({F, "_CustomCheck?: (v: ", T, "[]) => boolean"});
  } else if (f.isMessage) {
    line({F, "_Options?: ", optionsTypeName(T)});
  } else if (f.isMap) {
    line({F, "_CustomCheck?: (v: Record<string, ", T, ">) => boolean"});
  } else if (f.isArray) {
    line({F, "_CustomCheck?: (v: ", T, "[]) => boolean"});
  } else {
    const bool wrapper = isNullableWrapper(f);
    line({F, "_CustomCheck?: (v", f.isOptional || wrapper ? "?" : "", ": ", T,
          wrapper ? " | null" : "", ") => boolean"});
  }
}

void writeFieldCheck(const Field& f, bool int64String, const LineSink& line) {
  if (f.isMap) return writeMapFieldCheck(f, int64String, line);
  if (f.isArray) return writeArrayFieldCheck(f, int64String, line);
  if (f.isMessage) return writeMessageFieldCheck(f, line);
  writePrimitiveFieldCheck(f, int64String, line);
}

}  // namespace apikit
