// The field texts of ts/types.ts. Placeholders: F the field's name, T its
// TypeScript type (mapJsType of its kind), kind the kind itself (an enum's
// or a message's name where it stands alone); G the guard an optional
// primitive field's check starts with, W the indentation of an optional
// message field's checks; V the value under test (o.F, o.F[key] or
// o.F[index]) and AT the path of its error texts after ${path}.
#include "gen/field_checks.h"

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

// The test of one scalar or enum value V, with the error text's place AT;
// LEAD is the indentation inside a loop. An int64 must be a safe integer
// and a float a finite number: JSON.parse rounds digits beyond 2^53 and
// gives Infinity for a number out of range.
void valueCheck(const Field& f, std::string_view LEAD, std::string_view G, std::string_view V,
                std::string_view AT, std::string_view enumReason, const LineSink& line) {
  const std::string& kind = f.kind;
  if (f.isEnum) {
    line({LEAD, "if (", G, "!", enumCheckName(kind), "(", V, ")) return new Error(`${path}.", AT,
          ": ", enumReason, kind, "`)"});
  } else if (kind == "int64") {
    line({LEAD, "if (", G, "!Number.isSafeInteger(", V, ")) return new Error(`${path}.", AT,
          ": is not an integer`)"});
  } else if (kind == "float") {
    line({LEAD, "if (", G, "!Number.isFinite(", V, ")) return new Error(`${path}.", AT,
          ": is not a number`)"});
  } else {
    const std::string T = mapJsType(kind);
    line({LEAD, "if (", G, "typeof ", V, " !== '", T, "') return new Error(`${path}.", AT,
          ": is not a ", T, "`)"});
  }
}

void customCheck(const std::string& F, const LineSink& line) {
  line({"if (opts.", F, "_CustomCheck && !opts.", F, "_CustomCheck(o.", F,
        ")) return new Error(`${path}.", F, ": custom check failed`)\n"});
}

// The loop body of a list or map field: the check of its element o.F + AT,
// named F + PLACE in the error texts; a message element is validated with
// the options opts.F + OPTIONS.
void writeElementCheck(const Field& f, std::string_view AT, std::string_view PLACE,
                       std::string_view OPTIONS, const LineSink& line) {
  const std::string& F = f.name;
  if (f.isMessage) {
    line({"    const ", F, "Err = ", validatorName(f.kind), "(o.", F, AT, ", opts.", F, OPTIONS,
          ", `${path}.", F, PLACE, "`)"});
    line({"    if (", F, "Err !== null) return ", F, "Err"});
  } else {
    valueCheck(f, "    ", "", cat({"o.", F, AT}), cat({F, PLACE}), "is not a ", line);
  }
}

// A map is a plain object: not null, not an array, and without an own
// __proto__ key (JSON.parse makes one, and copying it would set a prototype).
void writeMapFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  line({"if (typeof o.", F, " !== 'object' || o.", F, " === null || Array.isArray(o.", F,
        ")) return new Error(`${path}.", F, ": is not an object or is null`)"});
  line({"if (Object.prototype.hasOwnProperty.call(o.", F,
        ", '__proto__')) return new Error(`${path}.", F, ": has the key __proto__`)"});
  line({"for (const key in o.", F, ") {"});
  writeElementCheck(f, "[key]", "['${key}']", "_EntryOptions", line);
  line({"}"});
  customCheck(F, line);
}

void writeArrayFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  line({"if (!Array.isArray(o.", F, ")) return new Error(`${path}.", F, ": is not an array`)"});
  line({"for (let index = 0; index < o.", F, ".length; index++) {"});
  writeElementCheck(f, "[index]", "[${index}]", "_ItemOptions", line);
  line({"}"});
  customCheck(F, line);
}

// An optional field is checked whenever it is present (null is a wrong
// value like any other), or when the options force it.
std::string optionalGuard(const std::string& F) {
  return cat({"o.", F,
              " !== undefined || opts.allOptionalsAreSet || opts.checkOptionalsAreSet?.includes('",
              F, "')"});
}

void writeMessageFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string T = mapJsType(f.kind);
  const std::string_view W = f.isOptional ? "    " : "";
  if (f.isOptional) line({"if (", optionalGuard(F), ") {"});
  line({W, "const ", F, "Err = ", validatorName(T), "(o.", F, ", opts.", F, "_Options, `${path}.",
        F, "`)"});
  line({W, "if (", F, "Err !== null) return ", F, "Err"});
  if (f.isOptional) line({"}"});
  line({"\n"});
}

void writePrimitiveFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string G = f.isOptional ? cat({"(", optionalGuard(F), ") && "}) : std::string();
  valueCheck(f, "", G, "o." + F, F, "is not a valid ", line);
  customCheck(F, line);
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
