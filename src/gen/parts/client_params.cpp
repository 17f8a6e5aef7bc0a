/*
 * Derives from a method's schema the pieces its generated clients need: parameter list, TypeScript
 * signature and split route. The parameter list and tsClientUsesTypes test the same conditions on
 * input, query and route parameters, so a new kind of parameter has to go into both.
 */
#include "gen/parts/client_params.h"

#include "base/text.h"
#include "gen/parts/names.h"

namespace apikit {

std::string clientParamList(const Method& m, std::string_view request, std::string_view query,
                            std::string_view routeParams) {
  std::string list;
  auto add = [&list](std::string_view param, const std::string& type) {
    if (!list.empty()) list += ", ";
    list.append(param).append(type);
  };
  if (!m.in.hasZeroFields) add(request, m.in.name);
  if (!m.opts->query.empty()) add(query, queryTypeName(m));
  if (!m.opts->route.params.empty()) add(routeParams, routeParamsTypeName(m));
  return list;
}

TsClientSignature tsClientSignature(const Method& m) {
  return {clientParamList(m, "request: Types.", "query: Types.", "routeParams: Types."),
          m.out.hasZeroFields ? "" : "& Types." + m.out.name};
}

std::vector<RoutePiece> routePieces(const std::string& route) {
  const std::vector<std::string_view> segments = routeSegments(route);
  std::vector<RoutePiece> pieces;
  std::string text;
  for (size_t i = 0; i < segments.size(); ++i) {
    // The slash joins the pending text before the segment is examined, so a parameter's piece
    // never carries one.
    if (i) text += '/';
    const std::string_view segment = segments[i];
    if (!segment.empty() && segment[0] == ':') {
      if (!text.empty()) pieces.push_back({false, std::move(text)});
      // A moved-from string has no guaranteed content, so it is emptied before reuse.
      text.clear();
      pieces.push_back({true, std::string(segment.substr(1))});
    } else {
      text += segment;
    }
  }
  // An empty route still yields one empty text, so callers always get a piece.
  if (!text.empty() || pieces.empty()) pieces.push_back({false, std::move(text)});
  return pieces;
}

bool tsClientUsesTypes(const Method& m) {
  return m.opts->batch || !m.in.hasZeroFields || !m.out.hasZeroFields || !m.opts->query.empty() ||
         !m.opts->route.params.empty();
}

}  // namespace apikit
