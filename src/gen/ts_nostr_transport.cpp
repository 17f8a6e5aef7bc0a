// ts/nostr_transport.ts: the handler for requests that arrive over Nostr.
//
// Names below: name and auth are the method's and its auth type's names;
// outRes and outReturn take the handler's result and spread it into the
// answer, outStream is the stream callback's parameters (without output
// fields: err alone); query, params and in are the handler argument's
// members for the query items, the route parameters and the input (each
// empty when the method has none).
#include "gen/parts/batch_operation.h"
#include "gen/parts/nostr_auths.h"
#include "gen/parts/params_query_check.h"
#include "view/generator.h"

namespace apikit {

namespace {

void writePlainCase(OutputFile& f, const Method& method) {
  const std::string& name = method.name;
  const std::string& auth = method.opts->authType->name;
  const std::string outRes = method.out.hasZeroFields ? "" : "const response = ";
  const std::string outReturn = method.out.hasZeroFields ? "" : ", ...response";
  const std::string outStream = method.out.hasZeroFields ? "err" : "response, err";
  const std::string query = method.opts->query.empty() ? "" : ",query: req.query||{}";
  const std::string params = method.opts->route.params.empty()
                                 ? ""
                                 : ",params: (req.params||{}) as Types." + name + "_RouteParams";
  const std::string in = method.in.hasZeroFields ? "" : ", req: request";

  // The case, the implementation and the Nostr auth guard.
  f.P("            case '", name, "':");
  f.P("                try {");
  f.P("                    if (!methods.", name, ") throw new Error('method: ", name,
      " is not implemented')");
  f.P("                    const authContext = await opts.Nostr", auth,
      "AuthGuard(req.appId, req.authIdentifier)");
  f.P("                    stats.guard = process.hrtime.bigint()");
  f.P("                    authCtx = authContext");
  // The input's validation and the check of route parameters and query.
  writeRequestChecks(f, std::string(20, ' '), method, true, "authCtx");
  // The call: a stream answers once per event, any other method once.
  if (method.serverStream) {
    f.P("                    methods.", name, "({rpcName:'", name, "', ctx:authContext ", query,
        params, in, " ,cb: (", outStream, ") => {");
    f.P("                    stats.handle = process.hrtime.bigint()");
    f.P("                    if (err) { logErrorAndReturnResponse(err, err.message, res, logger, "
        "{ ...info, ...stats, ...authContext }, opts.metricsCallback)} else { res({status: 'OK'",
        outReturn, "});opts.metricsCallback([{ ...info, ...stats, ...authContext }])}");
    // The handler is not awaited: its rejection becomes the ERROR answer.
    f.P("                    }}).catch((ex: any) => logErrorAndReturnResponse(ex, ",
        "ex.message || ex, res, logger, { ...info, ...stats, ...authContext }, ",
        "opts.metricsCallback))");
  } else {
    f.P("                    ", outRes, "await methods.", name, "({rpcName:'", name,
        "', ctx:authContext ", query, params, in, "})");
    f.P("                    stats.handle = process.hrtime.bigint()");
    f.P("                    res({status: 'OK'", outReturn, "})");
    f.P("                    opts.metricsCallback([{ ...info, ...stats, ...authContext }])");
  }
  // Any failure: the ERROR answer and its metric.
  f.P("                }catch(ex){ const e = ex as any; "
      "logErrorAndReturnResponse(e, e.message || e, res, logger, { ...info, ...stats, "
      "...authCtx }, opts.metricsCallback); if (opts.throwErrors) throw e }");
  f.P("                break");
}

void writeBatchCase(OutputFile& f, const Method& method,
                    const std::vector<std::shared_ptr<Method>>& methods) {
  const std::string& auth = method.opts->authType->name;
  // The case and the body: an array of at most ten objects.
  f.P("            case '", method.name, "':");
  f.P("                try {");
  f.P("                    info.batch = true");
  writeBatchRequests(f, std::string(20, ' '), auth);
  // The Nostr auth guard, once for the whole batch.
  f.P("                    const ctx = await opts.Nostr", auth,
      "AuthGuard(req.appId, req.authIdentifier)");
  f.P("                    stats.guard = process.hrtime.bigint()");
  f.P("                    authCtx = ctx");
  f.P("                    stats.validate = stats.guard");
  // The operations, one after another, each answered on its own.
  f.P("                    const responses = []");
  f.P("                    const callsMetrics: Types.RequestMetric[] = []");
  f.P("                    for (let i = 0; i < requests.length; i++) {");
  // Every plain method of the auth type is an inner case, nostr or not.
  const std::vector<const Method*> subMethods = batchSubMethods(method, methods);
  f.P("                        ", batchOperationLine(subMethods));
  f.P("                        const opInfo: Types.RequestInfo = { rpcName: operation.rpcName, "
      "batch: true, nostr: true, batchSize: 0 }");
  f.P("                        const opStats: Types.RequestStats = { startMs, start: startTime, "
      "parse: stats.parse, guard: stats.guard, validate: 0n, handle: 0n }");
  writeBatchDispatch(f, std::string(24, ' '), subMethods,
                     "throw new Error('method not defined: ", "')");
  f.P("                    }");
  // The batch's answer and the metrics, the batch's first; a failure of the
  // whole batch is one ERROR answer.
  f.P("                    stats.handle = process.hrtime.bigint()");
  f.P("                    res({ status: 'OK', responses })");
  f.P("                    opts.metricsCallback([{ ...info, ...stats, ...ctx }, ...callsMetrics])");
  f.P("                }catch(ex){ const e = ex as any; "
      "logErrorAndReturnResponse(e, e.message || e, res, logger, { ...info, ...stats, "
      "...authCtx }, opts.metricsCallback); if (opts.throwErrors) throw e }");
  f.P("                break");
}

}  // namespace

Status Generator::generateTsNostrTransportFile(const std::string& prefix, Plugin& gen) const {
  OutputFile& f = gen.newGeneratedFile(prefix + "ts/nostr_transport.ts", "");
  const std::vector<std::string> nostrAuths = findNostrAuthTypes(methods);
  f.content.reserve(2048 + methods.size() * 3072);

  // Header, the request and the options: one Nostr auth guard per auth type
  // that has a Nostr method.
  f.P("// This file was autogenerated from a .proto file, DO NOT EDIT!");
  f.P();
  f.P("import * as Types from './types.js'");
  f.P("export type Logger = { log: (v: any) => void, error: (v: any) => void }");
  f.P("type NostrResponse = (message: object) => void");
  f.P("export type NostrRequest = {");
  f.P("    rpcName?: string");
  f.P("    params?: Record<string, string>");
  f.P("    query?: Record<string, string>");
  f.P("    body?: any");
  f.P("    authIdentifier?: string");
  f.P("    requestId?: string");
  f.P("    appId?: string");
  f.P("}");
  f.P("export type NostrOptions = {");
  f.P("    logger?: Logger");
  f.P("    throwErrors?: true");
  f.P("    metricsCallback: (metrics: Types.RequestMetric[]) => void");
  for (const auto& auth : nostrAuths) {
    f.P("    Nostr", auth, "AuthGuard: (appId?:string, identifier?: string) => Promise<Types.",
        auth, "Context>");
  }
  f.P("}");
  // The helper of every ERROR answer.
  f.P("const logErrorAndReturnResponse = (error: Error, response: string, res: NostrResponse, "
      "logger: Logger, metric: Types.RequestMetric, "
      "metricsCallback: (metrics: Types.RequestMetric[]) => void) => { ");
  f.P("    logger.error(error.message || error); "
      "metricsCallback([{ ...metric, error: response }]); "
      "res({ status: 'ERROR', reason: response })");
  f.P("}");
  // The handler and its records; 'unkown' for a request without rpcName: the
  // spelling is part of the output.
  f.P("export default (methods: Types.ServerMethods, opts: NostrOptions) => {");
  f.P("    const logger = opts.logger || { log: console.log, error: console.error }");
  f.P("    return async (req: NostrRequest, res: NostrResponse, startString: string, "
      "startMs: number) => {");
  f.P("        const startTime = BigInt(startString)");
  f.P("        const info: Types.RequestInfo = { rpcName: req.rpcName || 'unkown', batch: false, "
      "nostr: true, batchSize: 0 }");
  f.P("        const stats: Types.RequestStats = { startMs, start: startTime, "
      "parse: process.hrtime.bigint(), guard: 0n, validate: 0n, handle: 0n }");
  f.P("        let authCtx: Types.AuthContext = {} as Types.AuthContext");
  f.P("        switch (req.rpcName) {");

  // One case per Nostr method; any other rpcName is only logged.
  for (const auto& method : methods) {
    if (!method->opts->nostr) continue;
    if (method->opts->batch) {
      writeBatchCase(f, *method, methods);
    } else {
      writePlainCase(f, *method);
    }
  }

  f.P("            default: logger.error('unknown rpc call name from nostr event:'+req.rpcName) ");
  f.P("        }");
  f.P("    }");
  f.P("}");
  return std::nullopt;
}

}  // namespace apikit
