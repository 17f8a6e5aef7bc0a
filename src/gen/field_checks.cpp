// The field texts of ts/types.ts. Placeholders: F the field's name, T its
// TypeScript type (mapJsType of its kind), kind the kind itself (an enum's
// or a message's name where it stands alone); OF the field's value (o.F, or
// its own-member read); G the guard an optional primitive field's check
// starts with, W the indentation of an optional message field's checks; V
// the value under test (OF, OF[key] or OF[index]) and AT the expression of
// its place in a refusal ('.F', `.F['${key}']`, `.F[${index}]`).
#include "gen/field_checks.h"

#include <array>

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

std::string fieldValue(const std::string& F) {
  return isObjectPrototypeMember(F) ? cat({"$own(o, '", F, "')"}) : "o." + F;
}

// The test of one scalar or enum value V, refused at AT; LEAD is the
// indentation inside a loop. An int64 must be a safe integer and a float a
// finite number: JSON.parse rounds digits beyond 2^53 and gives Infinity
// for a number out of range.
void valueCheck(const Field& f, std::string_view LEAD, std::string_view G, std::string_view V,
                std::string_view AT, std::string_view enumReason, const LineSink& line) {
  const std::string& kind = f.kind;
  if (f.isEnum) {
    line({LEAD, "if (", G, "!", enumCheckName(kind), "(", V, ")) return { at: ", AT, ", detail: '",
          enumReason, kind, "' }"});
  } else if (kind == "int64") {
    line({LEAD, "if (", G, "!Number.isSafeInteger(", V, ")) return { at: ", AT,
          ", detail: 'is not an integer' }"});
  } else if (kind == "float") {
    line({LEAD, "if (", G, "!Number.isFinite(", V, ")) return { at: ", AT,
          ", detail: 'is not a number' }"});
  } else {
    const std::string T = mapJsType(kind);
    line({LEAD, "if (", G, "typeof ", V, " !== '", T, "') return { at: ", AT,
          ", detail: 'is not a ", T, "' }"});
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
void writeElementCheck(const Field& f, std::string_view OF, std::string_view AT,
                       std::string_view PLACE, std::string_view OPTIONS, const LineSink& line) {
  const std::string& F = f.name;
  if (f.isMessage) {
    line({"    const ", F, "Err = ", checkerName(f.kind), "(", OF, AT, ", opts.", F, OPTIONS,
          " ?? $noOptions, d + 2)"});
    line({"    if (", F, "Err !== null) return $inside(", PLACE, ", ", F, "Err)"});
  } else {
    valueCheck(f, "    ", "", cat({OF, AT}), PLACE, "is not a ", line);
  }
}

// A map is a plain object: not null, not an array, and without an own
// __proto__ key (JSON.parse makes one, and copying it would set a prototype).
void writeMapFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string OF = fieldValue(F);
  line({"if (typeof ", OF, " !== 'object' || ", OF, " === null || Array.isArray(", OF,
        ")) return { at: '.", F, "', detail: 'is not an object or is null' }"});
  line({"if (Object.prototype.hasOwnProperty.call(", OF, ", '__proto__')) return { at: '.", F,
        "', detail: 'has the key __proto__' }"});
  depthCheck(F, line);
  line({"for (const key in ", OF, ") {"});
  writeElementCheck(f, OF, "[key]", cat({"`.", F, "['${key}']`"}), "_EntryOptions", line);
  line({"}"});
  customCheck(F, OF, line);
}

void writeArrayFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string OF = fieldValue(F);
  line({"if (!Array.isArray(", OF, ")) return { at: '.", F, "', detail: 'is not an array' }"});
  depthCheck(F, line);
  line({"for (let index = 0; index < ", OF, ".length; index++) {"});
  writeElementCheck(f, OF, "[index]", cat({"`.", F, "[${index}]`"}), "_ItemOptions", line);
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
  line({W, "const ", F, "Err = ", checkerName(mapJsType(f.kind)), "(", OF, ", opts.", F,
        "_Options ?? $noOptions, d + 1)"});
  line({W, "if (", F, "Err !== null) return $inside('.", F, "', ", F, "Err)"});
  if (f.isOptional) line({"}"});
  line({"\n"});
}

void writePrimitiveFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string OF = fieldValue(F);
  const std::string G = f.isOptional ? cat({"(", optionalGuard(F, OF), ") && "}) : std::string();
  valueCheck(f, "", G, OF, cat({"'.", F, "'"}), "is not a valid ", line);
  customCheck(F, OF, line);
}

}  // namespace

void writeFieldOptions(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string T = mapJsType(f.kind);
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
    line({F, "_CustomCheck?: (v", f.isOptional ? "?" : "", ": ", T, ") => boolean"});
  }
}

void writeFieldCheck(const Field& f, const LineSink& line) {
  if (f.isMap) return writeMapFieldCheck(f, line);
  if (f.isArray) return writeArrayFieldCheck(f, line);
  if (f.isMessage) return writeMessageFieldCheck(f, line);
  writePrimitiveFieldCheck(f, line);
}

}  // namespace apikit
