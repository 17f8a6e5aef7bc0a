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

void writeRequestChecks(OutputFile& f, const std::string& indent, const Method& method,
                        bool withParams, const std::string& ctx) {
  const std::string metric = "{ ...info, ...stats, ..." + ctx + " }";
  if (method.in.hasZeroFields) {
    f.P(indent, "stats.validate = stats.guard");
  } else {
    f.P(indent, "const request = req.body");
    f.P(indent, "const error = Types.", method.in.name, "Validate(request)");
    f.P(indent, "stats.validate = process.hrtime.bigint()");
    f.P(indent,
        "if (error !== null) return logErrorAndReturnResponse(error, "
        "'invalid request body', res, logger, ",
        metric, ", opts.metricsCallback)");
  }
  const std::string check = paramsQueryCheck("req", method, withParams);
  if (!check.empty()) {
    f.P(indent, "if (", check,
        ") return logErrorAndReturnResponse(new Error('invalid params or query'), "
        "'invalid params or query', res, logger, ",
        metric, ", opts.metricsCallback)");
  }
}

}  // namespace apikit
