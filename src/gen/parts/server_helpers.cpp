#include "gen/parts/server_helpers.h"

#include "gen/parts/error_codes.h"

namespace apikit {

void writeApiError(OutputFile& f) {
  f.P("export type ErrorCode = ", tsErrorCodes(" | "));
  // The message is the reason, as for any Error.
  f.Block(R"ts(
export class ApiError extends Error {
    readonly code: ErrorCode
    readonly reason: string
    constructor(code: ErrorCode, reason: string) {
        super(reason)
        this.name = 'ApiError'
        this.code = code
        this.reason = reason
    }
})ts");
}

void writeServerHelpers(OutputFile& f, const ServerHelpers& with) {
  // A thrown value may be anything: a non-empty message, a non-empty
  // string, else a fixed text; reading the message may throw too.
  f.Block(R"ts(
const errorReason = (e: unknown): string => {
    try {
        if (typeof e === 'string' && e !== '') return e
        const message: unknown = typeof e === 'object' && e !== null ? (e as { message?: unknown }).message : undefined
        if (typeof message === 'string' && message !== '') return message
    } catch { }
    return 'internal error'
})ts");
  // The application's callbacks: a failure is reported once, never passed
  // on; the report is built only on a failure.
  f.Block(R"ts(
const reportFailure = (logger: Logger, e: unknown) => {
    try { const r: unknown = logger.error(errorReason(e)); if (r instanceof Promise) r.catch(() => { }) } catch { }
}
const guarded = (logger: Logger, call: () => unknown) => {
    try { const r = call(); if (r instanceof Promise) r.catch((e: unknown) => reportFailure(logger, e)) } catch (e) { reportFailure(logger, e) }
})ts");
  // Handlers and guards are the application's own members, never
  // inherited ones (constructor, toString).
  if (with.calls) {
    f.Block(R"ts(
const own = (o: object, name: string): boolean => Object.prototype.hasOwnProperty.call(o, name))ts");
  }
  // The codes' statuses, which also tell a code from any other value.
  if (with.calls || with.statuses) {
    std::string statuses;
    for (const ErrorCode& c : errorCodes()) {
      if (!statuses.empty()) statuses += ", ";
      statuses.append(c.code).append(": ").append(std::to_string(c.status));
    }
    f.P("const errorStatus: Record<ErrorCode, number> = { ", statuses, " }");
  }
  // An ERROR answer's members in their order: field and detail only for a
  // refused input.
  f.Block(R"ts(
type ErrorAnswer = { status: 'ERROR', reason: string, code: ErrorCode, field?: string, detail?: string }
const errorAnswer = (reason: string, code: ErrorCode): ErrorAnswer => ({ status: 'ERROR', reason, code }))ts");
  if (with.calls) {
    // A refused input, thrown by a batch operation to its catch: no Error,
    // whose stack trace costs more than the checks.
    f.Block(R"ts(
class Refused {
    readonly message: string
    readonly field: string
    readonly detail: string
    constructor(message: string, field: string, detail: string) {
        this.message = message
        this.field = field
        this.detail = detail
    }
}
const refusalAnswer = (reason: string, r: { field: string, detail: string }): ErrorAnswer => ({ status: 'ERROR', reason, code: 'invalid_argument', field: r.field, detail: r.detail }))ts");
    // What was thrown: a refusal, an ApiError of a known code, else
    // `otherwise`; reading the value may throw too.
    f.Block(R"ts(
const caughtAnswer = (e: unknown, otherwise: ErrorCode): ErrorAnswer => {
    const reason = errorReason(e)
    try {
        if (e instanceof Refused) return refusalAnswer(reason, e)
        const code: unknown = e instanceof ApiError ? e.code : undefined
        if (typeof code === 'string' && Object.prototype.hasOwnProperty.call(errorStatus, code)) return errorAnswer(reason, code as ErrorCode)
    } catch { }
    return errorAnswer(reason, otherwise)
})ts");
  }
  if (!with.declaredItems) return;
  // Only own string members of the declared names reach a handler; an
  // absent query or parameter object is empty; a route parameter is
  // required. A refusal names the item.
  f.Block(R"ts(
const declaredItems = <T>(from: unknown, names: string[], member: 'params' | 'query'): T | Refused => {
    if (from === undefined || from === null) from = {}
    if (typeof from !== 'object' || from === null || Array.isArray(from)) return new Refused('invalid params or query', member, 'is not an object')
    const items: Record<string, string> = {}
    for (const name of names) {
        const value: unknown = Object.prototype.hasOwnProperty.call(from, name) ? (from as Record<string, unknown>)[name] : undefined
        if (typeof value === 'string') items[name] = value
        else if (value !== undefined) return new Refused('invalid params or query', name, 'is not a string')
        else if (member === 'params') return new Refused('invalid params or query', name, 'is missing')
    }
    return items as T
})ts");
}

std::vector<std::string_view> serverHelperNames(const ServerHelpers& with) {
  std::vector<std::string_view> names = {"errorReason", "reportFailure", "guarded"};
  if (with.calls) names.push_back("own");
  if (with.calls || with.statuses) names.push_back("errorStatus");
  names.insert(names.end(), {"ErrorAnswer", "errorAnswer"});
  if (with.calls) names.insert(names.end(), {"Refused", "refusalAnswer", "caughtAnswer"});
  if (with.declaredItems) names.push_back("declaredItems");
  return names;
}

void writeErrorAnswerHelper(OutputFile& f, const char* resType, const char* answer) {
  // The opening line ends in a blank: the output has it.
  // A metric as one object literal: V8 builds it several times faster than
  // Object.assign of the three, and many times faster than three spreads.
  f.Block(R"ts(
const metricOf = (info: Types.RequestInfo, stats: Types.RequestStats, ctx: Types.AuthContext): Types.RequestMetric => ({
    rpcName: info.rpcName, batch: info.batch, nostr: info.nostr, batchSize: info.batchSize,
    startMs: stats.startMs, start: stats.start, parse: stats.parse, guard: stats.guard, validate: stats.validate, handle: stats.handle, ...ctx,
}))ts");
  // The metric is built once, as the OK answers build theirs.
  f.P("const logErrorAndReturnResponse = (error: unknown, answer: ErrorAnswer, res: ", resType,
      ", logger: Logger, info: Types.RequestInfo, stats: Types.RequestStats, ctx: "
      "Types.AuthContext, metricsCallback: (metrics: Types.RequestMetric[]) => void) => { ");
  f.P("    guarded(logger, () => logger.error(errorReason(error)))");
  f.P("    guarded(logger, () => ", answer, ")");
  f.Block(R"ts(
    guarded(logger, () => metricsCallback([Object.assign(metricOf(info, stats, ctx), { error: answer.reason })]))
})ts");
}

HandlerCall handlerCall(const Method& method) {
  const bool out = !method.out.hasZeroFields;
  return HandlerCall{
      method.name,
      method.opts->authType->name,
      out ? "const response = " : "",
      out ? ", ...response" : "",
      method.opts->query.empty() ? "" : ",query",
      method.opts->route.params.empty() ? "" : ",params",
      method.in.hasZeroFields ? "" : ", req: request",
  };
}

std::string missingHandler(const std::string& name) {
  return "!own(methods, '" + name + "') || !methods." + name;
}

std::string unimplemented(const std::string& reason) {
  return "throw new ApiError('unimplemented', '" + reason + "')";
}

void writeGuardCall(OutputFile& f, const std::string& indent, const std::string& guard,
                    const char* target, const char* args) {
  f.P(indent, "if (!own(opts, '", guard, "')) throw new ApiError('internal', 'auth guard: ", guard,
      " is not given')");
  f.P(indent, "const ", target, " = await opts.", guard, "(", args, ")");
}

void writeCatchAndAnswer(OutputFile& f, const std::string& indent, const char* open,
                         const char* answer, const char* rethrow) {
  f.P(indent, open,
      " logErrorAndReturnResponse(ex, caughtAnswer(ex, stats.guard === 0n ? 'unauthenticated' : "
      "'internal'), ",
      answer, ", logger, info, stats, authCtx, opts.metricsCallback); if (opts.throwErrors) ",
      rethrow, " }");
}

}  // namespace apikit
