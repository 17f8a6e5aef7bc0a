// ts/nostr_transport.ts: the handler for requests that arrive over Nostr.
//
// Names below: c the texts of a plain method's handler call
// (gen/parts/server_helpers.h); outStream the stream callback's parameters
// (without output fields: err alone).
#include "gen/outputs.h"
#include "gen/parts/batch_operation.h"
#include "gen/parts/indent.h"
#include "gen/parts/names.h"
#include "gen/parts/nostr_auths.h"
#include "gen/parts/params_query_check.h"
#include "gen/parts/server_helpers.h"
#include "view/generator.h"

namespace apikit {

namespace {

void writePlainCase(OutputFile& f, const Method& method) {
  const HandlerCall c = handlerCall(method);
  const std::string outStream = method.out.hasZeroFields ? "err" : "response, err";

  // The case, the implementation and the Nostr auth guard.
  f.P("            case '", c.name, "':");
  f.P("                try {");
  f.P("                    if (", missingHandler(c.name), ") ",
      unimplemented("method: " + c.name + " is not implemented"));
  writeGuardCall(f, kIndent5, "Nostr" + c.auth + "AuthGuard", "authContext",
                 "req.appId, req.authIdentifier");
  f.P("                    stats.guard = process.hrtime.bigint()");
  f.P("                    authCtx = authContext");
  // The input's validation and the declared route parameters and query.
  writeRequestChecks(f, kIndent5, method, "answer", "authCtx");
  // The call: a stream answers once per event until its ERROR end, any
  // other method once; the metrics after the answer.
  if (method.serverStream) {
    const std::string fail =
        "answer, logger, info, stats, authContext, "
        "opts.metricsCallback)";
    f.P("                    Promise.resolve(methods.", c.name, "({rpcName:'", c.name,
        "', ctx:authContext ", c.query, c.params, c.in, " ,cb: (", outStream, ") => {");
    f.P("                    if (ended) return");
    f.P("                    stats.handle = process.hrtime.bigint()");
    // An error of any value but null and undefined ends the stream; an
    // event its output's validator refuses ends it too.
    f.P("                    if (err !== null && err !== undefined) return "
        "logErrorAndReturnResponse(err, caughtAnswer(err, 'internal'), ",
        fail);
    if (!method.out.hasZeroFields) {
      f.P("                    const invalid = Types.", validatorName(method.out.name),
          "(response)");
      f.P("                    if (invalid !== null) return logErrorAndReturnResponse(invalid, "
          "errorAnswer('internal error', 'internal'), ",
          fail);
    }
    f.P("                    answer({status: 'OK'", c.outReturn,
        "}, false); guarded(logger, () => opts.metricsCallback([metricOf(info, stats, "
        "authContext)]))");
    // The handler is not awaited: its rejection becomes the ERROR end.
    f.P("                    }})).catch((ex: unknown) => logErrorAndReturnResponse(ex, ",
        "caughtAnswer(ex, 'internal'), ", fail, ")");
  } else {
    f.P("                    ", c.outRes, "await methods.", c.name, "({rpcName:'", c.name,
        "', ctx:authContext ", c.query, c.params, c.in, "})");
    f.P("                    stats.handle = process.hrtime.bigint()");
    f.P("                    answer({status: 'OK'", c.outReturn, "})");
    f.P("                    guarded(logger, () => opts.metricsCallback([metricOf(info, "
        "stats, authContext)]))");
  }
  // Any failure: the ERROR answer and its metric.
  writeCatchAndAnswer(f, kIndent4, "}catch(ex){", "answer", "throw ex");
  f.P("                break");
}

void writeBatchCase(OutputFile& f, const Method& method,
                    const std::vector<std::shared_ptr<Method>>& methods) {
  const std::string& auth = method.opts->authType->name;
  // The case and the body: an array of at most ten objects.
  f.P("            case '", method.name, "':");
  f.P("                try {");
  f.P("                    info.batch = true");
  writeBatchRequests(f, kIndent5, auth);
  // The Nostr auth guard, once for the whole batch.
  writeGuardCall(f, kIndent5, "Nostr" + auth + "AuthGuard", "ctx", "req.appId, req.authIdentifier");
  f.Block(R"ts(
                    stats.guard = process.hrtime.bigint()
                    authCtx = ctx
                    stats.validate = stats.guard)ts");
  // The operations, one after another, each answered on its own.
  f.Block(R"ts(
                    const responses = []
                    const callsMetrics: Types.RequestMetric[] = []
                    for (let i = 0; i < requests.length; i++) {)ts");
  // The nostr plain methods of the auth type are its inner cases.
  const std::vector<const Method*> subMethods = nostrBatchSubMethods(method, methods);
  f.P("                        ", batchOperationLine(subMethods));
  f.P("                        const opInfo: Types.RequestInfo = { rpcName: operation.rpcName, "
      "batch: true, nostr: true, batchSize: 0 }");
  f.P("                        const opStats: Types.RequestStats = { startMs, start: startTime, "
      "parse: stats.parse, guard: stats.guard, validate: 0n, handle: 0n }");
  writeBatchDispatch(f, kIndent6, subMethods, "method not defined: ", "");
  f.P("                    }");
  // The batch's answer and the metrics, the batch's first; a failure of the
  // whole batch is one ERROR answer.
  f.Block(R"ts(
                    stats.handle = process.hrtime.bigint()
                    answer({ status: 'OK', responses })
                    guarded(logger, () => opts.metricsCallback([metricOf(info, stats, ctx), ...callsMetrics])))ts");
  writeCatchAndAnswer(f, kIndent4, "}catch(ex){", "answer", "throw ex");
  f.P("                break");
}

// Whether a case takes query items or route parameters: a plain Nostr
// method, or a batch operation.
bool hasNostrDeclaredItems(const std::vector<std::shared_ptr<Method>>& methods) {
  for (const auto& m : methods) {
    if (!m->opts->nostr) continue;
    if (!m->opts->batch && hasDeclaredItems(*m)) return true;
    if (m->opts->batch) {
      for (const Method* sub : nostrBatchSubMethods(*m, methods)) {
        if (hasDeclaredItems(*sub)) return true;
      }
    }
  }
  return false;
}

}  // namespace

Status generateTsNostrTransportFile(const Generator& g, OutputFile& f) {
  const std::vector<std::string> nostrAuths = findNostrAuthTypes(g.methods);
  f.content.reserve(2048 + g.methods.size() * 3072);

  // Header, the request and the options: one Nostr auth guard per auth type
  // that has a Nostr method.
  f.Block(R"ts(
// This file was autogenerated from a .proto file, DO NOT EDIT!

import * as Types from './types.js')ts");
  // The error codes and ApiError are the server's.
  f.P(nostrAuths.empty() ? "import type { ErrorCode }" : "import { ApiError, type ErrorCode }",
      " from './express_server.js'");
  f.Block(R"ts(
export type Logger = { log: (v: any) => void, error: (v: any) => void }
type NostrResponse = (message: object) => void
export type NostrRequest = Types.NostrRequest
export type NostrOptions = {
    logger?: Logger
    throwErrors?: true
    metricsCallback: (metrics: Types.RequestMetric[]) => void)ts");
  for (const auto& auth : nostrAuths) {
    f.P("    Nostr", auth, "AuthGuard: (appId?:string, identifier?: string) => Promise<Types.",
        contextTypeName(auth), ">");
  }
  f.P("}");
  // The shared helpers and the helper of every ERROR answer.
  writeServerHelpers(f, {!nostrAuths.empty(), false, hasNostrDeclaredItems(g.methods)});
  writeErrorAnswerHelper(f, "NostrResponse", "res(answer)");
  // The handler and its records: a start time BigInt refuses is now;
  // answer sends nothing after the last answer (an ERROR, or the only
  // answer of a method that does not stream); 'unkown' for a request
  // without rpcName: the spelling is part of the output.
  // No case reads methods without a plain case or a batch operation.
  bool readsMethods = false;
  for (const auto& m : g.methods) {
    if (m->opts->nostr && (!m->opts->batch || !nostrBatchSubMethods(*m, g.methods).empty())) {
      readsMethods = true;
    }
  }
  f.P("export default (", readsMethods ? "" : "_",
      "methods: Types.ServerMethods, opts: NostrOptions) => {");
  f.Block(R"ts(
    const logger = opts.logger || { log: console.log, error: console.error }
    return async (req: NostrRequest, res: NostrResponse, startString: string, startMs: number) => {
        let startTime = 0n
        try { startTime = BigInt(startString) } catch { startTime = process.hrtime.bigint() }
        let ended = false
        const answer = (message: object, last = true) => { if (!ended) { ended = last; guarded(logger, () => res(message)) } }
        const rpcName: unknown = typeof req === 'object' && req !== null ? req.rpcName : undefined
        const info: Types.RequestInfo = { rpcName: typeof rpcName === 'string' && rpcName !== '' ? rpcName : 'unkown', batch: false, nostr: true, batchSize: 0 }
        const stats: Types.RequestStats = { startMs, start: startTime, parse: process.hrtime.bigint(), guard: 0n, validate: 0n, handle: 0n }
        let authCtx: Types.AuthContext = {} as Types.AuthContext
        if (typeof req !== 'object' || req === null) return logErrorAndReturnResponse(new Error('invalid request, is not an object'), errorAnswer('invalid request, is not an object', 'invalid_argument'), answer, logger, info, stats, authCtx, opts.metricsCallback)
        switch (rpcName) {)ts");

  // One case per Nostr method; any other rpcName is answered as a batch
  // answers an unknown operation.
  for (const auto& method : g.methods) {
    if (!method->opts->nostr) continue;
    if (method->opts->batch) {
      writeBatchCase(f, *method, g.methods);
    } else {
      writePlainCase(f, *method);
    }
  }

  // 'unkown': the batch's spelling.
  f.Block(R"ts(
            default: logErrorAndReturnResponse(new Error('unkown rpcName'), errorAnswer('unkown rpcName', 'invalid_argument'), answer, logger, info, stats, authCtx, opts.metricsCallback)
        }
    }
})ts");
  return std::nullopt;
}

}  // namespace apikit
