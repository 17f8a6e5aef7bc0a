// The field texts of ts/types.ts. Placeholders: F the field's name, T its
// TypeScript type (mapJsType of its kind), kind the kind itself (an enum's
// or a message's name where it stands alone); G the guard an optional
// primitive field's check starts with, W the indentation of an optional
// message field's checks.
#include "gen/parts/field_checks.h"

#include "schema/ops.h"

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

// The lines a writer gives, as a list.
std::vector<std::string> collect(const std::function<void(const LineSink&)>& write) {
  std::vector<std::string> out;
  // Each call of the sink becomes one entry, joined at once, since the parts may be views of
  // strings that live only for that call.
  write([&out](LineParts parts) { out.push_back(cat(parts)); });
  return out;
}

// Written after the type checks, so in the generated code the callback runs only when none of them
// has returned an error. The text ends in a line feed of its own, which closes the field's block
// of checks.
void customCheck(const std::string& F, const LineSink& line) {
  line({"if (opts.", F, "_CustomCheck && !opts.", F, "_CustomCheck(o.", F,
        ")) return new Error(`${path}.", F, ": custom check failed`)\n"});
}

void writeMapFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string& kind = f.kind;
  const std::string T = mapJsType(kind);
  // typeof null is 'object' in JavaScript, so null needs a test of its own.
  line({"if (typeof o.", F, " !== 'object' || o.", F, " === null) return new Error(`${path}.", F,
        ": is not an object or is null`)"});
  line({"for (const key in o.", F, ") {"});
  if (f.isMessage) {
    // The entry's own validator gets the path extended by the key, so an error deep inside names
    // the whole way to it. ${path} and ${key} stay in the output, for TypeScript to fill in at run
    // time.
    line({"    const ", F, "Err = ", kind, "Validate(o.", F, "[key], opts.", F,
          "_EntryOptions, `${path}.", F, "['${key}']`)"});
    line({"    if (", F, "Err !== null) return ", F, "Err"});
  } else if (f.isEnum) {
    line({"    if (!enumCheck", kind, "(o.", F, "[key])) return new Error(`${path}.", F,
          "['${key}']: is not a ", kind, "`)"});
  } else {
    line({"    if (typeof o.", F, "[key] !== '", T, "') return new Error(`${path}.", F,
          "['${key}']: is not a ", T, "`)"});
  }
  line({"}"});
  customCheck(F, line);
}

void writeArrayFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string& kind = f.kind;
  const std::string T = mapJsType(kind);
  line({"if (!Array.isArray(o.", F, ")) return new Error(`${path}.", F, ": is not an array`)"});
  // The first bad item ends the validation. For an enum field tags of kind Color, the loop tests
  // enumCheckColor(o.tags[index]) and a failure at index 2 is reported under ${path}.tags[2].
  line({"for (let index = 0; index < o.", F, ".length; index++) {"});
  if (f.isMessage) {
    line({"    const ", F, "Err = ", kind, "Validate(o.", F, "[index], opts.", F,
          "_ItemOptions, `${path}.", F, "[${index}]`)"});
    line({"    if (", F, "Err !== null) return ", F, "Err"});
  } else if (f.isEnum) {
    line({"    if (!enumCheck", kind, "(o.", F, "[index])) return new Error(`${path}.", F,
          "[${index}]: is not a ", kind, "`)"});
  } else {
    line({"    if (typeof o.", F, "[index] !== '", T, "') return new Error(`${path}.", F,
          "[${index}]: is not a ", T, "`)"});
  }
  line({"}"});
  customCheck(F, line);
}

// The checks of an optional message are wrapped in a condition: they run when the value is an
// object, null included, or when an option demands the field; otherwise the field is skipped.
void writeMessageFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string T = mapJsType(f.kind);
  const std::string_view W = f.isOptional ? "    " : "";
  if (f.isOptional) {
    line({"if (typeof o.", F,
          " === 'object' || opts.allOptionalsAreSet || opts.checkOptionalsAreSet?.includes('", F,
          "')) {"});
  }
  line({W, "const ", F, "Err = ", T, "Validate(o.", F, ", opts.", F, "_Options, `${path}.", F,
        "`)"});
  line({W, "if (", F, "Err !== null) return ", F, "Err"});
  if (f.isOptional) line({"}"});
  // No custom check is written for a single message, so the line feed that closes the block is
  // added here.
  line({"\n"});
}

void writePrimitiveFieldCheck(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string& kind = f.kind;
  const std::string T = mapJsType(kind);
  // For an optional field the guard stands before the type test, so an unset value passes unless
  // allOptionalsAreSet or checkOptionalsAreSet asks for it. Its outer parentheses are needed
  // because && binds tighter than ||.
  const std::string G =
      f.isOptional
          ? cat({"(o.", F, " || opts.allOptionalsAreSet || opts.checkOptionalsAreSet?.includes('",
                 F, "')) && "})
          : std::string();
  if (f.isEnum) {
    line({"if (", G, "!enumCheck", kind, "(o.", F, ")) return new Error(`${path}.", F,
          ": is not a valid ", kind, "`)"});
  } else {
    line({"if (", G, "typeof o.", F, " !== '", T, "') return new Error(`${path}.", F, ": is not a ",
          T, "`)"});
  }
  customCheck(F, line);
}

}  // namespace

void writeFieldOptions(const Field& f, const LineSink& line) {
  const std::string& F = f.name;
  const std::string T = mapJsType(f.kind);
  // The combined tests come first: a map or array of messages has isMessage set too, and the plain
  // isMessage branch would declare _Options where the checks read _EntryOptions or _ItemOptions.
  if (f.isMessage && f.isMap) {
    line({F, "_EntryOptions?: ", T, "Options"});
    line({F, "_CustomCheck?: (v: Record<string, ", T, ">) => boolean"});
  } else if (f.isMessage && f.isArray) {
    line({F, "_ItemOptions?: ", T, "Options"});
    line({F, "_CustomCheck?: (v: ", T, "[]) => boolean"});
  } else if (f.isMessage) {
    line({F, "_Options?: ", T, "Options"});
  } else if (f.isMap) {
    line({F, "_CustomCheck?: (v: Record<string, ", T, ">) => boolean"});
  } else if (f.isArray) {
    line({F, "_CustomCheck?: (v: ", T, "[]) => boolean"});
  } else {
    // The custom check also runs for an optional field that is unset, so the callback's parameter
    // is optional as well.
    line({F, "_CustomCheck?: (v", f.isOptional ? "?" : "", ": ", T, ") => boolean"});
  }
}

// Map and array are tested before isMessage because either may hold messages. With isOneOf set, a
// field that is neither is checked through its type's Validate function.
void writeFieldCheck(const Field& f, bool isOneOf, const LineSink& line) {
  if (f.isMap) return writeMapFieldCheck(f, line);
  if (f.isArray) return writeArrayFieldCheck(f, line);
  if (f.isMessage || isOneOf) return writeMessageFieldCheck(f, line);
  writePrimitiveFieldCheck(f, line);
}

std::vector<std::string> generateFieldOptions(const Field& f) {
  return collect([&](const LineSink& line) { writeFieldOptions(f, line); });
}

// Uses the same writer as the direct form, so both give the same lines.
std::vector<std::string> generateFieldCheck(const Field& f, bool isOneOf) {
  return collect([&](const LineSink& line) { writeFieldCheck(f, isOneOf, line); });
}

}  // namespace apikit
