#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "schema/model.h"

namespace apikit {

// The parameter list of a method's client function, as the TypeScript and
// the Go clients declare it: request + the input's name, query + M
// "_Query", routeParams + M "_RouteParams", each one only when the method
// has an input with fields, query items, route parameters; separated by
// ", ", empty when the method has none of them.
std::string clientParamList(const Method& m, std::string_view request, std::string_view query,
                            std::string_view routeParams);

// The type of every TypeScript client function's last parameter, the
// per-call options, as both clients declare it.
inline constexpr std::string_view kTsCallOptions =
    "export type CallOptions = { signal?: AbortSignal | undefined, "
    "timeoutMs?: number | undefined }";

// What a TypeScript client function of a method takes and gives.
struct TsClientSignature {
  std::string in;   // "request: Types.<input>, query: Types.<M>_Query, ..."
  std::string out;  // "& Types.<output>", empty when the output has no fields
};

TsClientSignature tsClientSignature(const Method& m);

// One piece of a route as the HTTP clients build the path: a route
// parameter (a whole segment that begins with ":", name without it) or the
// text between parameters.
struct RoutePiece {
  bool isParam = false;
  std::string text;
};

// The route in pieces, so that each parameter's value fills its own segment
// whatever it holds and whatever the names are: "/pairs/:id2/:id" gives
// "/pairs/", id2, "/", id. A route without parameters is one text.
std::vector<RoutePiece> routePieces(const std::string& route);

// Whether a TypeScript client function of the method names a type of
// types.ts: a batch, or a method with input or output fields, query items or
// route parameters.
bool tsClientUsesTypes(const Method& m);

}  // namespace apikit
