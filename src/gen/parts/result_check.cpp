#include "gen/parts/result_check.h"

#include "gen/parts/error_codes.h"
#include "gen/parts/indent.h"
#include "gen/parts/names.h"

namespace apikit {

namespace {

constexpr std::string_view kTypeNames[] = {"ErrorCode", "ResultError"};
constexpr std::string_view kHelperNames[] = {"errorCodes", "resultError"};

}  // namespace

const std::string kInvalidResponse =
    "{ status: 'ERROR', reason: 'invalid response', code: 'internal' }";

std::span<const std::string_view> resultErrorTypeNames() { return kTypeNames; }
std::span<const std::string_view> resultErrorHelperNames() { return kHelperNames; }

void writeResultErrorTypes(OutputFile& f) {
  f.P("export type ErrorCode = ", tsErrorCodes(" | "));
  f.P("export type ResultError = { status: 'ERROR', reason: string, code: ErrorCode, field?: "
      "string, detail?: string }");
}

void writeResultErrorHelpers(OutputFile& f) {
  f.P("const errorCodes: ReadonlySet<string> = new Set([", tsErrorCodes(", "), "])");
  f.Block(R"ts(
const resultError = (data: any): ResultError => {
    const error: ResultError = { status: 'ERROR', reason: data.reason, code: errorCodes.has(data.code) ? data.code : 'internal' }
    if (typeof data.field === 'string') error.field = data.field
    if (typeof data.detail === 'string') error.detail = data.detail
    return error
})ts");
}

void writeResultCheck(OutputFile& f, const std::string& indent, const MethodMessage& out,
                      bool toCallback) {
  // ret: how a result leaves, returned or handed to cb; in1 one step deeper.
  auto ret = [&](const std::string& v) { return "return " + (toCallback ? "cb(" + v + ")" : v); };
  const std::string in1 = indent + kIndent1;
  writeNonObjectCheck(f, indent, toCallback);
  writeErrorAnswerCheck(f, indent, toCallback);
  // An OK reply, validated when checkResult is set.
  f.P(indent, "if (data.status === 'OK') { ");
  if (out.hasZeroFields) {
    f.P(in1, ret("data"));
  } else {
    f.P(in1, "const result = data");
    f.P(in1, "if(!params.checkResult) ", ret("{ status: 'OK', ...result }"));
    f.P(in1, "const error = Types.", validatorName(out.name), "(result)");
    f.P(in1, "if (error === null) { ", ret("{ status: 'OK', ...result }"), " } else ",
        ret("{ status: 'ERROR', reason: error.message, code: 'internal' }"));
  }
  f.P(indent, "}");
  // Anything else.
  f.P(indent, ret(kInvalidResponse));
}

void writeNonObjectCheck(OutputFile& f, const std::string& indent, bool toCallback) {
  f.P(indent, "if (typeof data !== 'object' || data === null) return ",
      toCallback ? "cb(" + kInvalidResponse + ")" : kInvalidResponse);
}

void writeErrorAnswerCheck(OutputFile& f, const std::string& indent, bool toCallback) {
  f.P(indent, "if (data.status === 'ERROR' && typeof data.reason === 'string') return ",
      toCallback ? "cb(resultError(data))" : "resultError(data)");
}

void writeBatchResponsesCheck(OutputFile& f, const std::string& indent) {
  f.P(indent,
      "if (!(Array.isArray(data.responses) && data.responses.length === requests.length && "
      "data.responses.every((r: any) => typeof r === 'object' && r !== null && (r.status === "
      "'OK' || r.status === 'ERROR')))) return ",
      kInvalidResponse);
  // An ERROR entry as an ERROR answer: a missing or unknown code is internal.
  f.P(indent,
      "data.responses = data.responses.map((r: any) => r.status === 'ERROR' ? resultError(r) : "
      "r)");
}

}  // namespace apikit
