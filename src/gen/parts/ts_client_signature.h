#pragma once

#include <string>

#include "schema/model.h"

namespace apikit {

// What a TypeScript client function of a method takes and gives, as the
// HTTP and the Nostr client both declare it.
struct TsClientSignature {
  // The parameter list: "request: Types.<input>", "query: Types.<M>_Query",
  // "routeParams: Types.<M>_RouteParams", each one only when the method has
  // it, separated by ", "; empty when it has none of them.
  std::string in;
  // What the output adds to the OK result: "& Types.<output>", or empty
  // when the output has no fields.
  std::string out;
};

TsClientSignature tsClientSignature(const Method& m);

}  // namespace apikit
