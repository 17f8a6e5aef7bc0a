// ts/express_server.ts: the Express HTTP server of the service.
//
// Names below: name and auth are the method's and its auth type's names;
// outRes and outReturn take the handler's result and spread it into the
// answer (empty when the output has no fields); query, params and in are
// the handler argument's members for the query items, the route parameters
// and the input (each empty when the method has none).
#include "gen/outputs.h"
#include "gen/parts/batch_operation.h"
#include "gen/parts/params_query_check.h"
#include "gen/parts/server_helpers.h"
#include "view/generator.h"

namespace apikit {

namespace {

void writePlainRoute(OutputFile& f, const Method& method) {
  const std::string& name = method.name;
  const std::string& auth = method.opts->authType->name;
  const std::string outRes = method.out.hasZeroFields ? "" : "const response = ";
  const std::string outReturn = method.out.hasZeroFields ? "" : ", ...response";
  const std::string query = method.opts->query.empty() ? "" : ",query";
  const std::string params = method.opts->route.params.empty() ? "" : ",params";
  const std::string in = method.in.hasZeroFields ? "" : ", req: request";

  // No start without the implementation, unless allowed.
  f.P("    if (!opts.allowNotImplementedMethods && !methods.", name,
      ") throw new Error('method: ", name, " is not implemented')");
  // The route and the request's metric records.
  f.P("    app.", method.opts->method, "('", method.opts->route.route,
      "', async (req, res, next) => {");
  f.P("        const info: Types.RequestInfo = { rpcName: '", name,
      "', batch: false, nostr: false, batchSize: 0}");
  f.P("        const stats: Types.RequestStats = { startMs:req.startTimeMs || 0, "
      "start:req.startTime || 0n, parse: process.hrtime.bigint(), guard: 0n, validate: 0n, "
      "handle: 0n }");
  f.P("        let authCtx: Types.AuthContext = {} as Types.AuthContext");
  // The implementation and the auth guard.
  f.P("        try {");
  f.P("            if (!methods.", name, ") throw new Error('method: ", name,
      " is not implemented')");
  f.P("            const authContext = await opts.", auth,
      "AuthGuard(req.headers['authorization'])");
  f.P("            authCtx = authContext");
  f.P("            stats.guard = process.hrtime.bigint()");
  // The input's validation and the declared query items and route
  // parameters (query items may be anything).
  writeRequestChecks(f, std::string(12, ' '), method, "res", "authContext");
  // The call, the OK answer, then the metrics (Object.assign: V8 spreads
  // three objects many times slower).
  f.P("            ", outRes, " await methods.", name, "({rpcName:'", name, "', ctx:authContext ",
      query, params, in, "})");
  f.P("            stats.handle = process.hrtime.bigint()");
  f.P("            res.json({status: 'OK'", outReturn, "})");
  f.P("            guarded(logger, () => opts.metricsCallback([Object.assign({}, info, stats, "
      "authContext)]))");
  // Any failure: the ERROR answer and its metric.
  f.P("        } catch (ex) { logErrorAndReturnResponse(ex, errorReason(ex), res, logger, "
      "{ ...info, ...stats }, authCtx, opts.metricsCallback); if (opts.throwErrors) next(ex) }");
  f.P("    })");
}

void writeBatchRoute(OutputFile& f, const Method& method,
                     const std::vector<std::shared_ptr<Method>>& methods) {
  const std::string& auth = method.opts->authType->name;
  // The route and the batch's metric records.
  f.P("    app.", method.opts->method, "('", method.opts->route.route,
      "', async (req, res, next) => {");
  f.P("        const info: Types.RequestInfo = { rpcName: '", method.name,
      "', batch: true, nostr: false, batchSize: 1 }");
  f.P("        const stats: Types.RequestStats = { startMs:req.startTimeMs || 0, "
      "start:req.startTime || 0n, parse: process.hrtime.bigint(), guard: 0n, validate: 0n, "
      "handle: 0n }");
  f.P("        let authCtx: Types.AuthContext = {} as Types.AuthContext");
  // The body: an array of at most ten objects.
  f.P("        try {");
  writeBatchRequests(f, std::string(12, ' '), auth);
  // The auth guard, once for the whole batch.
  f.P("            const ctx = await opts.", auth, "AuthGuard(req.headers['authorization'])");
  f.P("            stats.guard = process.hrtime.bigint()");
  f.P("            stats.validate = stats.guard");
  f.P("            authCtx = ctx");
  // The operations, one after another, each answered on its own.
  f.P("            const responses = []");
  f.P("            const callsMetrics: Types.RequestMetric[] = []");
  f.P("            for (let i = 0; i < requests.length; i++) {");
  const std::vector<const Method*> subMethods = batchSubMethods(method, methods);
  f.P("                ", batchOperationLine(subMethods));
  f.P("                const opInfo: Types.RequestInfo = { rpcName: operation.rpcName, "
      "batch: true, nostr: false, batchSize: 0 }");
  f.P("                const opStats: Types.RequestStats = { startMs:req.startTimeMs || 0, "
      "start:req.startTime || 0n, parse: stats.parse, guard: stats.guard, validate: 0n, "
      "handle: 0n }");
  // The blank before ')': the spelling is part of the output.
  writeBatchDispatch(f, std::string(16, ' '), subMethods, "throw new Error('method ",
                     " not found' )");
  f.P("            }");
  // The batch's answer and the metrics, the batch's first.
  f.P("            stats.handle = process.hrtime.bigint()");
  f.P("            res.json({ status: 'OK', responses })");
  f.P("            guarded(logger, () => opts.metricsCallback([Object.assign({}, info, stats, "
      "ctx), "
      "...callsMetrics]))");
  // A failure of the whole batch: the ERROR answer and its metric.
  f.P("        } catch (ex) { logErrorAndReturnResponse(ex, errorReason(ex), res, logger, "
      "{ ...info, ...stats }, authCtx, opts.metricsCallback); if (opts.throwErrors) next(ex) }");
  f.P("    })");
}

// Whether a route takes query items or route parameters: the plain routes
// and the batch operations, which run the same methods.
bool hasPlainDeclaredItems(const std::vector<std::shared_ptr<Method>>& methods) {
  for (const auto& m : methods) {
    if (!m->serverStream && !m->opts->batch && hasDeclaredItems(*m)) return true;
  }
  return false;
}

}  // namespace

Status generateTsExpressServerFile(const Generator& g, OutputFile& f) {
  f.content.reserve(4096 + g.methods.size() * 3072);

  // Header, imports and the server's options: one auth guard per auth type.
  f.P("// This file was autogenerated from a .proto file, DO NOT EDIT!");
  f.P();
  // Without routes there is no ERROR answer and no method is read: what
  // only they use is left out or begins with _ (noUnusedLocals,
  // noUnusedParameters).
  bool routes = false, plainRoutes = false;
  for (const auto& m : g.methods) {
    routes = routes || !m->serverStream;
    plainRoutes = plainRoutes || (!m->serverStream && !m->opts->batch);
  }
  f.P("import express, { ", routes ? "type Response, " : "", "json, urlencoded } from 'express'");
  f.P("import cors from 'cors'");
  f.P("import * as Types from './types.js'");
  f.P("export type Logger = { log: (v: any) => void, error: (v: any) => void }");
  f.P("export type ServerOptions = {");
  f.P("    allowCors?: true");
  f.P("    staticFiles?: string");
  f.P("    allowNotImplementedMethods?: true");
  f.P("    logger?: Logger");
  f.P("    throwErrors?: true");
  f.P("    logMethod?: true");
  f.P("    logBody?: true");
  f.P("    metricsCallback: (metrics: Types.RequestMetric[]) => void");
  for (const auto& auth : g.supportedAuthTypes) {
    f.P("    ", auth.name, "AuthGuard: (authorizationHeader?: string) => Promise<Types.", auth.name,
        "Context>");
  }
  f.P("}");
  // The request's timing members, the shared helpers and the helper of
  // every ERROR answer: logged, answered unless an answer went out, then
  // the metric; none of it throws.
  f.P("declare module 'express-serve-static-core' { interface Request { startTime?: bigint, "
      "bodySize?: number, startTimeMs: number } }");
  writeServerHelpers(f, hasPlainDeclaredItems(g.methods));
  if (routes) {
    f.P("const logErrorAndReturnResponse = (error: unknown, response: string, res: Response, "
        "logger: Logger, metric: Types.RequestInfo & Types.RequestStats, ctx: Types.AuthContext, "
        "metricsCallback: (metrics: Types.RequestMetric[]) => void) => { ");
    f.P("    guarded(logger, () => logger.error(errorReason(error)))");
    f.P("    guarded(logger, () => { if (!res.headersSent) res.json({ status: 'ERROR', reason: "
        "response }) })");
    f.P("    guarded(logger, () => metricsCallback([{ ...metric, ...ctx, error: response }]))");
    f.P("}");
  }
  // The app and its middleware.
  f.P("export default (", plainRoutes ? "" : "_",
      "methods: Types.ServerMethods, opts: ServerOptions) => {");
  f.P("    const logger = opts.logger || { log: console.log, error: console.error }");
  f.P("    const app = express()");
  f.P("    if (opts.allowCors) {");
  f.P("            app.use(cors())");
  f.P("    }");
  f.P("    app.use((req, _, next) => { req.startTime = process.hrtime.bigint(); "
      "req.startTimeMs = Date.now(); next() })");
  f.P("    app.use(json())");
  f.P("    app.use(urlencoded({ extended: true }))");
  f.P("    if (opts.logMethod) app.use((req, _, next) => { ",
      "guarded(logger, () => logger.log(req.method + ' ' + req.path));  ",
      "if (opts.logBody) guarded(logger, () => logger.log(req.body)); next() })");

  // One route per method; streaming methods are served over Nostr only.
  for (const auto& method : g.methods) {
    if (method->serverStream) continue;
    if (method->opts->batch) {
      writeBatchRoute(f, *method, g.methods);
    } else {
      writePlainRoute(f, *method);
    }
  }

  // Static files, index.html for unknown GET paths.
  f.P("    if (opts.staticFiles) {");
  f.P("            app.use(express.static(opts.staticFiles))");
  // A regular expression: Express 5 refuses the bare '*' path.
  f.P("            app.get(/.*/, function (_, res) {\tres.sendFile('index.html', "
      "{ root: opts.staticFiles })})");
  f.P("    }");
  // Close and Listen.
  f.P("    var server: { close: () => void } | undefined");
  f.P("    return {");
  f.P("        Close: () => { ",
      "if (!server) { throw new Error('tried closing server before starting') } ",
      "else server.close() },");
  f.P("        Listen: (port: number) => { server = app.listen(port, () => guarded(logger, () => "
      "logger.log('",
      g.serviceName, " listening on port ' + port))) }");
  f.P("    }");
  f.P("}");
  return std::nullopt;
}

}  // namespace apikit
