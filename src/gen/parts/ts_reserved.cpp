#include "gen/parts/ts_reserved.h"

#include <string>

namespace apikit {

namespace {

// Reserved words and strict-mode reserved words: not a type or value name.
constexpr const char* kKeywords[] = {
    "break",   "case",      "catch",  "class",  "const",      "continue",   "debugger", "default",
    "delete",  "do",        "else",   "enum",   "export",     "extends",    "false",    "finally",
    "for",     "function",  "if",     "import", "in",         "instanceof", "new",      "null",
    "return",  "super",     "switch", "this",   "throw",      "true",       "try",      "typeof",
    "var",     "void",      "while",  "with",   "implements", "interface",  "let",      "package",
    "private", "protected", "public", "static", "yield",      "await",      "as"};

// Names a type alias cannot take.
constexpr const char* kTypeNames[] = {"any",    "boolean", "never",   "number", "object",
                                      "string", "symbol",  "unknown", "bigint", "undefined"};

// The globals ts/types.ts names: a message or enum of one of these names
// would hide it there. The other files reach the schema's types as
// Types.NAME, so the globals they name stay free (a message Date is fine).
constexpr const char* kGlobals[] = {"Array",   "Error",  "Number", "Object",
                                    "Promise", "Record", "Set",    "String"};

// RequestInfo's, RequestStats' and RequestMetric's own members.
constexpr const char* kMetricMembers[] = {"rpcName",  "batch",   "nostr", "batchSize",
                                          "start",    "startMs", "parse", "guard",
                                          "validate", "handle",  "error"};

}  // namespace

// Reserved names are not declarations of the file: they go into the scope
// without the log.
void reserveTsModuleNames(Scope& module) {
  for (const char* k : kKeywords)
    module.seen.emplace(k, std::string("the TypeScript keyword ") + k);
  for (const char* t : kTypeNames) module.seen.emplace(t, std::string("the TypeScript type ") + t);
  for (const char* g : kGlobals) module.seen.emplace(g, std::string("TypeScript's global ") + g);
}

void reserveMetricMembers(Scope& context) {
  for (const char* m : kMetricMembers) {
    context.seen.emplace(m, std::string("the metric's member ") + m);
  }
}

}  // namespace apikit
