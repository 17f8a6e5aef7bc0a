#include "gen/parts/server_helpers.h"

namespace apikit {

void writeServerHelpers(OutputFile& f, bool withOwn, bool withDeclaredItems) {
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
  if (withOwn) {
    f.Block(R"ts(
const own = (o: object, name: string): boolean => Object.prototype.hasOwnProperty.call(o, name))ts");
  }
  if (!withDeclaredItems) return;
  // Only own string members of the declared names reach a handler; an
  // absent query or parameter object is empty.
  f.Block(R"ts(
const declaredItems = <T>(from: unknown, names: string[], required: boolean): T | null => {
    if (from === undefined || from === null) from = {}
    if (typeof from !== 'object' || from === null || Array.isArray(from)) return null
    const items: Record<string, string> = {}
    for (const name of names) {
        const value: unknown = Object.prototype.hasOwnProperty.call(from, name) ? (from as Record<string, unknown>)[name] : undefined
        if (typeof value === 'string') items[name] = value
        else if (value !== undefined || required) return null
    }
    return items as T
})ts");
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
  f.P("const logErrorAndReturnResponse = (error: unknown, response: string, res: ", resType,
      ", logger: Logger, info: Types.RequestInfo, stats: Types.RequestStats, ctx: "
      "Types.AuthContext, metricsCallback: (metrics: Types.RequestMetric[]) => void) => { ");
  f.P("    guarded(logger, () => logger.error(errorReason(error)))");
  f.P("    guarded(logger, () => ", answer, ")");
  f.Block(R"ts(
    guarded(logger, () => metricsCallback([Object.assign(metricOf(info, stats, ctx), { error: response })]))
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

void writeGuardCall(OutputFile& f, const std::string& indent, const std::string& guard,
                    const char* target, const char* args) {
  f.P(indent, "if (!own(opts, '", guard, "')) throw new Error('auth guard: ", guard,
      " is not given')");
  f.P(indent, "const ", target, " = await opts.", guard, "(", args, ")");
}

void writeCatchAndAnswer(OutputFile& f, const std::string& indent, const char* open,
                         const char* answer, const char* rethrow) {
  f.P(indent, open, " logErrorAndReturnResponse(ex, errorReason(ex), ", answer,
      ", logger, info, stats, authCtx, opts.metricsCallback); if (opts.throwErrors) ", rethrow,
      " }");
}

}  // namespace apikit
