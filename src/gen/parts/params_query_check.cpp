#include "gen/parts/params_query_check.h"

namespace apikit {

std::string paramsQueryCheck(const std::string& holder, const Method& method, bool withParams) {
  std::string terms;
  auto add = [&terms](const std::string& term) {
    if (!terms.empty()) terms += " || ";
    terms += term;
  };
  if (withParams) {
    for (const auto& p : method.opts->route.params) {
      add("typeof " + holder + ".params?.['" + p + "'] !== 'string'");
    }
  }
  for (const auto& q : method.opts->query) {
    const std::string item = holder + ".query?.['" + q + "']";
    add("(" + item + " !== undefined && typeof " + item + " !== 'string')");
  }
  return terms;
}

}  // namespace apikit
