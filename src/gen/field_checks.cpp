#include "gen/field_checks.h"

#include <initializer_list>
#include <string_view>

#include "schema/ops.h"

namespace apikit {

namespace {

// The parts joined with nothing between them, in one allocation.
std::string cat(std::initializer_list<std::string_view> parts) {
  size_t size = 0;
  for (auto p : parts) size += p.size();
  std::string out;
  out.reserve(size);
  for (auto p : parts) out.append(p);
  return out;
}

std::string customCheck(const std::string& F) {
  return cat({"if (opts.", F, "_CustomCheck && !opts.", F, "_CustomCheck(o.", F,
              ")) return new Error(`${path}.", F, ": custom check failed`)\n"});
}

}  // namespace

std::vector<std::string> generateFieldOptions(const Field& f) {
  const std::string& F = f.name;
  const std::string T = mapJsType(f.kind);
  if (f.isMessage && f.isMap) {
    return {cat({F, "_EntryOptions?: ", T, "Options"}),
            cat({F, "_CustomCheck?: (v: Record<string, ", T, ">) => boolean"})};
  }
  if (f.isMessage && f.isArray) {
    return {cat({F, "_ItemOptions?: ", T, "Options"}),
            cat({F, "_CustomCheck?: (v: ", T, "[]) => boolean"})};
  }
  if (f.isMessage) return {cat({F, "_Options?: ", T, "Options"})};
  if (f.isMap) return {cat({F, "_CustomCheck?: (v: Record<string, ", T, ">) => boolean"})};
  if (f.isArray) return {cat({F, "_CustomCheck?: (v: ", T, "[]) => boolean"})};
  return {cat({F, "_CustomCheck?: (v", f.isOptional ? "?" : "", ": ", T, ") => boolean"})};
}

std::vector<std::string> generateFieldCheck(const Field& f, bool isOneOf) {
  if (f.isMap) return generateMapFieldCheck(f);
  if (f.isArray) return generateArrayFieldCheck(f);
  if (f.isMessage || isOneOf) return generateMessageFieldCheck(f);
  return generatePrimitiveFieldCheck(f);
}

std::vector<std::string> generateMapFieldCheck(const Field& f) {
  const std::string& F = f.name;
  const std::string& kind = f.kind;
  const std::string T = mapJsType(kind);
  std::vector<std::string> out;
  out.reserve(6);
  out.push_back(
      cat({"if (typeof o.", F, " !== 'object' || o.", F, " === null) return new Error(`${path}.", F,
           ": is not an object or is null`)"}));
  out.push_back(cat({"for (const key in o.", F, ") {"}));
  if (f.isMessage) {
    out.push_back(cat({"    const ", F, "Err = ", kind, "Validate(o.", F, "[key], opts.", F,
                       "_EntryOptions, `${path}.", F, "['${key}']`)"}));
    out.push_back(cat({"    if (", F, "Err !== null) return ", F, "Err"}));
  } else if (f.isEnum) {
    out.push_back(cat({"    if (!enumCheck", kind, "(o.", F, "[key])) return new Error(`${path}.",
                       F, "['${key}']: is not a ", kind, "`)"}));
  } else {
    out.push_back(cat({"    if (typeof o.", F, "[key] !== '", T, "') return new Error(`${path}.", F,
                       "['${key}']: is not a ", T, "`)"}));
  }
  out.push_back("}");
  out.push_back(customCheck(F));
  return out;
}

std::vector<std::string> generateArrayFieldCheck(const Field& f) {
  const std::string& F = f.name;
  const std::string& kind = f.kind;
  const std::string T = mapJsType(kind);
  std::vector<std::string> out;
  out.reserve(6);
  out.push_back(
      cat({"if (!Array.isArray(o.", F, ")) return new Error(`${path}.", F, ": is not an array`)"}));
  out.push_back(cat({"for (let index = 0; index < o.", F, ".length; index++) {"}));
  if (f.isMessage) {
    out.push_back(cat({"    const ", F, "Err = ", kind, "Validate(o.", F, "[index], opts.", F,
                       "_ItemOptions, `${path}.", F, "[${index}]`)"}));
    out.push_back(cat({"    if (", F, "Err !== null) return ", F, "Err"}));
  } else if (f.isEnum) {
    out.push_back(cat({"    if (!enumCheck", kind, "(o.", F, "[index])) return new Error(`${path}.",
                       F, "[${index}]: is not a ", kind, "`)"}));
  } else {
    out.push_back(cat({"    if (typeof o.", F, "[index] !== '", T, "') return new Error(`${path}.",
                       F, "[${index}]: is not a ", T, "`)"}));
  }
  out.push_back("}");
  out.push_back(customCheck(F));
  return out;
}

std::vector<std::string> generateMessageFieldCheck(const Field& f) {
  const std::string& F = f.name;
  const std::string T = mapJsType(f.kind);
  const std::string_view W = f.isOptional ? "    " : "";
  std::vector<std::string> out;
  out.reserve(5);
  if (f.isOptional) {
    out.push_back(
        cat({"if (typeof o.", F,
             " === 'object' || opts.allOptionalsAreSet || opts.checkOptionalsAreSet?.includes('", F,
             "')) {"}));
  }
  out.push_back(cat({W, "const ", F, "Err = ", T, "Validate(o.", F, ", opts.", F,
                     "_Options, `${path}.", F, "`)"}));
  out.push_back(cat({W, "if (", F, "Err !== null) return ", F, "Err"}));
  if (f.isOptional) out.push_back("}");
  out.push_back("\n");
  return out;
}

std::vector<std::string> generatePrimitiveFieldCheck(const Field& f) {
  const std::string& F = f.name;
  const std::string& kind = f.kind;
  const std::string T = mapJsType(kind);
  const std::string G =
      f.isOptional
          ? cat({"(o.", F, " || opts.allOptionalsAreSet || opts.checkOptionalsAreSet?.includes('",
                 F, "')) && "})
          : std::string();
  std::vector<std::string> out;
  out.reserve(2);
  if (f.isEnum) {
    out.push_back(cat({"if (", G, "!enumCheck", kind, "(o.", F, ")) return new Error(`${path}.", F,
                       ": is not a valid ", kind, "`)"}));
  } else {
    out.push_back(cat({"if (", G, "typeof o.", F, " !== '", T, "') return new Error(`${path}.", F,
                       ": is not a ", T, "`)"}));
  }
  out.push_back(customCheck(F));
  return out;
}

}  // namespace apikit
