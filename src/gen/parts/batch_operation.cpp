#include "gen/parts/batch_operation.h"

#include "gen/parts/indent.h"
#include "gen/parts/names.h"
#include "gen/parts/params_query_check.h"
#include "gen/parts/server_helpers.h"

namespace apikit {

namespace {

// One operation: the case of the inner method, the refusal of a missing
// implementation (notFound), the checks (a refusal thrown as Refused, the
// validator's message its reason), the call and the metrics.
void writeBatchOperation(OutputFile& f, const std::string& indent, const Method& subMethod,
                         const std::string& notFound) {
  // sub the inner method's name; in1 and in2 one and two steps deeper.
  const std::string& sub = subMethod.name;
  const std::string in1 = indent + kIndent1;
  const std::string in2 = indent + kIndent2;
  // The case and the refusal of a missing implementation.
  f.P(indent, "case '", sub, "':");
  f.P(in1, "if (", missingHandler(sub), ") {");
  f.P(in2, unimplemented(notFound));
  f.P(in1, "} else {");
  // The checks: route parameters and query, then the input.
  writeDeclaredItems(f, in2, subMethod, "operation",
                     [](const std::string& item) { return "throw " + item; });
  if (subMethod.in.hasZeroFields) {
    f.P(in2, "opStats.validate = opStats.guard");
  } else {
    f.P(in2, "const error = Types.", validatorName(subMethod.in.name), "(operation.req)");
    f.P(in2, "opStats.validate = process.hrtime.bigint()");
    f.P(in2, "if (error !== null) throw new Refused(error.message, error.field, error.detail)");
  }
  // The call with the declared members only, its answer entry and its
  // metric; the doubled blank after ...res is part of the output.
  const std::string call = "methods." + sub + "({rpcName:'" + sub + "', ctx" +
                           (subMethod.opts->query.empty() ? "" : ",query") +
                           (subMethod.opts->route.params.empty() ? "" : ",params") +
                           (subMethod.in.hasZeroFields ? "" : ", req: operation.req") + "})";
  if (subMethod.out.hasZeroFields) {
    f.P(in2, "await ", call, "; responses.push({ status: 'OK' })");
  } else {
    f.P(in2, "const res = await ", call, "; responses.push({ status: 'OK', ...res  })");
  }
  f.P(in2, "opStats.handle = process.hrtime.bigint()");
  f.P(in2, "callsMetrics.push(metricOf(opInfo, opStats, ctx))");
  f.P(in1, "}");
  f.P(in1, "break");
}

}  // namespace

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

std::vector<const Method*> nostrBatchSubMethods(
    const Method& batch, const std::vector<std::shared_ptr<Method>>& methods) {
  std::vector<const Method*> subs;
  for (const Method* m : batchSubMethods(batch, methods)) {
    if (m->opts->nostr) subs.push_back(m);
  }
  return subs;
}

std::string batchOperationLine(const std::vector<const Method*>& subMethods) {
  if (subMethods.empty()) return "const operation = requests[i]! as { rpcName: string }";
  return "const operation = requests[i]!";
}

void writeBatchRequests(OutputFile& f, const std::string& indent, const std::string& auth) {
  f.P(indent, "const requests = req.body?.requests as Types.", methodInputsName(auth), "[]");
  f.P(indent,
      "if (!Array.isArray(requests))throw new ApiError('invalid_argument', 'invalid body, is not "
      "an array')");
  f.P(indent, "info.batchSize = requests.length");
  f.P(indent, "if (requests.length > ", kMaxBatchRequests,
      ") throw new ApiError('invalid_argument', 'too many requests in the batch')");
  f.P(indent,
      "if (requests.some((r) => typeof r !== 'object' || r === null)) "
      "throw new ApiError('invalid_argument', 'invalid body, an entry is not an object')");
  f.P(indent,
      "if (requests.some((r) => typeof (r as { rpcName?: unknown }).rpcName !== 'string')) "
      "throw new ApiError('invalid_argument', 'invalid body, an entry has no rpcName')");
}

void writeBatchDispatch(OutputFile& f, const std::string& indent,
                        const std::vector<const Method*>& subMethods,
                        const std::string& notFoundHead, const std::string& notFoundTail) {
  const std::string in1 = indent + kIndent1;
  const std::string in2 = indent + kIndent2;
  f.P(indent, "try {");
  f.P(in1, "switch(operation.rpcName) {");
  for (const Method* sub : subMethods) {
    writeBatchOperation(f, in2, *sub, notFoundHead + sub->name + notFoundTail);
  }
  // 'unkown': the spelling is part of the output.
  f.P(in2, "default:");
  f.P(in2, "throw new ApiError('invalid_argument', 'unkown rpcName')");
  f.P(in1, "}");
  f.P(indent,
      "} catch(ex) {const answer = caughtAnswer(ex, 'internal'); guarded(logger, () => "
      "logger.error(answer.reason)); "
      "callsMetrics.push(Object.assign(metricOf(opInfo, opStats, ctx), { error: answer.reason "
      "})); responses.push(answer)}");
}

}  // namespace apikit
