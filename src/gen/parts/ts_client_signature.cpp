/*
 * Builds a client function's signature from a Method, putting a comma before a part only when one
 * precedes it: with just a query, the list starts at "query: Types.".
 */
#include "gen/parts/ts_client_signature.h"

namespace apikit {

TsClientSignature tsClientSignature(const Method& m) {
  TsClientSignature s;
  if (!m.in.hasZeroFields) s.in = "request: Types." + m.in.name;
  if (!m.opts->query.empty()) {
    s.in += (s.in.empty() ? "query: Types." : ", query: Types.") + m.name + "_Query";
  }
  if (!m.opts->route.params.empty()) {
    s.in +=
        (s.in.empty() ? "routeParams: Types." : ", routeParams: Types.") + m.name + "_RouteParams";
  }
  s.out = m.out.hasZeroFields ? "" : "& Types." + m.out.name;
  return s;
}

}  // namespace apikit
