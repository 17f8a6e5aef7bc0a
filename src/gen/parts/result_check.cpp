#include "gen/parts/result_check.h"

#include "gen/parts/indent.h"
#include "gen/parts/names.h"

namespace apikit {

void writeResultCheck(OutputFile& f, const std::string& indent, const MethodMessage& out,
                      bool toCallback) {
  // ret: how a result leaves, returned or handed to cb; in1 one step deeper.
  auto ret = [&](const std::string& v) { return "return " + (toCallback ? "cb(" + v + ")" : v); };
  const std::string in1 = indent + kIndent1;
  writeNonObjectCheck(f, indent, toCallback);
  // An error reply passes as it is.
  f.P(indent, "if (data.status === 'ERROR' && typeof data.reason === 'string') ", ret("data"));
  // An OK reply, validated when checkResult is set.
  f.P(indent, "if (data.status === 'OK') { ");
  if (out.hasZeroFields) {
    f.P(in1, ret("data"));
  } else {
    f.P(in1, "const result = data");
    f.P(in1, "if(!params.checkResult) ", ret("{ status: 'OK', ...result }"));
    f.P(in1, "const error = Types.", validatorName(out.name), "(result)");
    f.P(in1, "if (error === null) { ", ret("{ status: 'OK', ...result }"), " } else ",
        ret("{ status: 'ERROR', reason: error.message }"));
  }
  f.P(indent, "}");
  // Anything else.
  f.P(indent, ret("{ status: 'ERROR', reason: 'invalid response' }"));
}

void writeNonObjectCheck(OutputFile& f, const std::string& indent, bool toCallback) {
  const std::string invalid = "{ status: 'ERROR', reason: 'invalid response' }";
  f.P(indent, "if (typeof data !== 'object' || data === null) return ",
      toCallback ? "cb(" + invalid + ")" : invalid);
}

void writeBatchResponsesCheck(OutputFile& f, const std::string& indent) {
  f.P(indent,
      "if (!(Array.isArray(data.responses) && data.responses.length === requests.length && "
      "data.responses.every((r: any) => typeof r === 'object' && r !== null && (r.status === "
      "'OK' || r.status === 'ERROR')))) return { status: 'ERROR', reason: 'invalid response' }");
}

}  // namespace apikit
