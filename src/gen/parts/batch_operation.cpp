#include "gen/parts/batch_operation.h"

namespace apikit {

void writeBatchOperation(OutputFile& f, const std::string& indent, const Method& subMethod,
                         const std::string& notFound) {
  const std::string& sub = subMethod.name;
  const std::string in1 = indent + "    ";
  const std::string in2 = indent + "        ";
  f.P(indent, "case '", sub, "':");
  f.P(in1, "if (!methods.", sub, ") {");
  f.P(in2, notFound);
  f.P(in1, "} else {");
  if (subMethod.in.hasZeroFields) {
    f.P(in2, "opStats.validate = opStats.guard");
  } else {
    f.P(in2, "const error = Types.", subMethod.in.name, "Validate(operation.req)");
    f.P(in2, "opStats.validate = process.hrtime.bigint()");
    f.P(in2, "if (error !== null) throw error");
  }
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
