#include "gen/parts/params_query_check.h"

#include "gen/parts/names.h"

namespace apikit {

namespace {

// The names as a TypeScript array literal: ['a', 'b'].
std::string nameList(const std::vector<std::string>& names) {
  std::string list = "[";
  for (const auto& n : names) {
    if (list.size() > 1) list += ", ";
    list += "'" + n + "'";
  }
  return list + "]";
}

}  // namespace

bool hasDeclaredItems(const Method& method) {
  return !method.opts->query.empty() || !method.opts->route.params.empty();
}

void writeDeclaredItems(OutputFile& f, const std::string& indent, const Method& method,
                        const std::string& holder,
                        const std::function<std::string(const std::string&)>& refusal) {
  const auto& query = method.opts->query;
  const auto& params = method.opts->route.params;
  if (!query.empty()) {
    f.P(indent, "const query = declaredItems<Types.", queryTypeName(method), ">(", holder,
        ".query, ", nameList(query), ", 'query')");
  }
  if (!params.empty()) {
    f.P(indent, "const params = declaredItems<Types.", routeParamsTypeName(method), ">(", holder,
        ".params, ", nameList(params), ", 'params')");
  }
  if (!query.empty()) f.P(indent, "if (query instanceof Refused) ", refusal("query"));
  if (!params.empty()) f.P(indent, "if (params instanceof Refused) ", refusal("params"));
}

void writeRequestChecks(OutputFile& f, const std::string& indent, const Method& method,
                        const std::string& answer, const std::string& ctx) {
  const std::string tail = answer + ", logger, info, stats, " + ctx + ", opts.metricsCallback)";
  if (method.in.hasZeroFields) {
    f.P(indent, "stats.validate = stats.guard");
  } else {
    // A GET request carries no body (Express 5 leaves req.body unset): an
    // absent one is the empty input.
    if (method.opts->method == "get") {
      f.P(indent, "const request = req.body === undefined ? {} : req.body");
    } else {
      f.P(indent, "const request = req.body");
    }
    f.P(indent, "const error = Types.", validatorName(method.in.name), "(request)");
    f.P(indent, "stats.validate = process.hrtime.bigint()");
    f.P(indent, "if (error !== null) return logErrorAndReturnResponse(error, ",
        "refusalAnswer('invalid request body', error), ", tail);
  }
  writeDeclaredItems(f, indent, method, "req", [&tail](const std::string& item) {
    return "return logErrorAndReturnResponse(" + item +
           ", refusalAnswer('invalid params or query', " + item + "), " + tail;
  });
}

}  // namespace apikit
