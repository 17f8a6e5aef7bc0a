#include "gen/parts/batch_operation.h"

#include "gen/parts/params_query_check.h"

namespace apikit {

std::vector<const Method*> batchSubMethods(const Method& batch,
                                           const std::vector<std::shared_ptr<Method>>& methods) {
  std::vector<const Method*> subs;
  for (const auto& m : methods) {
    if (m->opts->authType->name == batch.opts->authType->name && !m->serverStream &&
        !m->opts->batch) {
      subs.push_back(m.get());
    }
  }
  return subs;
}

std::string batchOperationLine(const std::vector<const Method*>& subMethods) {
  if (subMethods.empty()) return "const operation = requests[i]! as { rpcName: string }";
  return "const operation = requests[i]!";
}

void writeBatchOperation(OutputFile& f, const std::string& indent, const Method& subMethod,
                         const std::string& notFound) {
  // sub the inner method's name; in1 and in2 one and two steps deeper.
  const std::string& sub = subMethod.name;
  const std::string in1 = indent + "    ";
  const std::string in2 = indent + "        ";
  // The case and the refusal of a missing implementation.
  f.P(indent, "case '", sub, "':");
  f.P(in1, "if (!methods.", sub, ") {");
  f.P(in2, notFound);
  f.P(in1, "} else {");
  // The checks: route parameters and query, then the input.
  const std::string check = paramsQueryCheck("operation", subMethod, true);
  if (!check.empty()) f.P(in2, "if (", check, ") throw new Error('invalid params or query')");
  if (subMethod.in.hasZeroFields) {
    f.P(in2, "opStats.validate = opStats.guard");
  } else {
    f.P(in2, "const error = Types.", subMethod.in.name, "Validate(operation.req)");
    f.P(in2, "opStats.validate = process.hrtime.bigint()");
    f.P(in2, "if (error !== null) throw error");
  }
  // The call, its answer entry and its metric; the doubled blank after
  // ...res is part of the output.
  if (subMethod.out.hasZeroFields) {
    f.P(in2, "await methods.", sub, "({...operation, ctx}); responses.push({ status: 'OK' })");
  } else {
    f.P(in2, "const res = await methods.", sub,
        "({...operation, ctx}); responses.push({ status: 'OK', ...res  })");
  }
  f.P(in2, "opStats.handle = process.hrtime.bigint()");
  f.P(in2, "callsMetrics.push({ ...opInfo, ...opStats, ...ctx })");
  f.P(in1, "}");
  f.P(in1, "break");
}

}  // namespace apikit
