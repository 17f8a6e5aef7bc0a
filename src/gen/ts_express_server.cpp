// ts/express_server.ts: the Express HTTP server of the service.
//
// Names below: c the texts of a plain method's handler call
// (gen/parts/server_helpers.h).
#include "gen/outputs.h"
#include "gen/parts/batch_operation.h"
#include "gen/parts/indent.h"
#include "gen/parts/names.h"
#include "gen/parts/params_query_check.h"
#include "gen/parts/route_order.h"
#include "gen/parts/server_helpers.h"
#include "view/generator.h"

namespace apikit {

namespace {

// A route's first lines: the route, its metric records (infoTail ends the
// info record after the method's name) and the auth context of the answer.
void writeRoutePreamble(OutputFile& f, const Method& method, const char* infoTail) {
  f.P("    app.", method.opts->method, "('", method.opts->route.route,
      "', async (req, res, next) => {");
  f.P("        const info: Types.RequestInfo = { rpcName: '", method.name, infoTail);
  // The start stamps the first middleware took.
  f.P("        const stats: Types.RequestStats = { startMs: res.locals['apikitStartMs'] || 0, "
      "start: res.locals['apikitStart'] || 0n, parse: process.hrtime.bigint(), guard: 0n, "
      "validate: 0n, handle: 0n }");
  f.P("        let authCtx: Types.AuthContext = {} as Types.AuthContext");
}

void writePlainRoute(OutputFile& f, const Method& method) {
  const HandlerCall c = handlerCall(method);

  // No start without the implementation, unless allowed.
  f.P("    if (!opts.allowNotImplementedMethods && (", missingHandler(c.name),
      ")) throw new Error('method: ", c.name, " is not implemented')");
  // The route and the request's metric records.
  writeRoutePreamble(f, method, "', batch: false, nostr: false, batchSize: 0}");
  // The implementation and the auth guard.
  f.P("        try {");
  f.P("            if (", missingHandler(c.name), ") ",
      unimplemented("method: " + c.name + " is not implemented"));
  writeGuardCall(f, kIndent3, c.auth + "AuthGuard", "authContext", "req.headers['authorization']");
  f.P("            authCtx = authContext");
  f.P("            stats.guard = process.hrtime.bigint()");
  // The input's validation and the declared query items and route
  // parameters (query items may be anything).
  writeRequestChecks(f, kIndent3, method, "res", "authContext");
  // The call, the OK answer (sendJson: one JSON cannot hold is an ERROR),
  // then the metrics.
  f.P("            ", c.outRes, " await methods.", c.name, "({rpcName:'", c.name,
      "', ctx:authContext ", c.query, c.params, c.in, "})");
  f.P("            stats.handle = process.hrtime.bigint()");
  f.P("            sendJson(res, logger, {status: 'OK'", c.outReturn, "})");
  f.P("            guarded(logger, () => opts.metricsCallback([metricOf(info, stats, "
      "authContext)]))");
  // Any failure: the ERROR answer and its metric.
  writeCatchAndAnswer(f, kIndent2, "} catch (ex) {", "res", "next(ex)");
  f.P("    })");
}

void writeBatchRoute(OutputFile& f, const Method& method,
                     const std::vector<std::shared_ptr<Method>>& methods) {
  const std::string& auth = method.opts->authType->name;
  // The route and the batch's metric records.
  writeRoutePreamble(f, method, "', batch: true, nostr: false, batchSize: 1 }");
  // The body: an array of at most ten objects.
  f.P("        try {");
  writeBatchRequests(f, kIndent3, auth);
  // The auth guard, once for the whole batch.
  writeGuardCall(f, kIndent3, auth + "AuthGuard", "ctx", "req.headers['authorization']");
  f.Block(R"ts(
            stats.guard = process.hrtime.bigint()
            stats.validate = stats.guard
            authCtx = ctx)ts");
  // The operations, one after another, each answered on its own.
  f.Block(R"ts(
            const responses = []
            const callsMetrics: Types.RequestMetric[] = []
            for (let i = 0; i < requests.length; i++) {)ts");
  const std::vector<const Method*> subMethods = batchSubMethods(method, methods);
  f.P("                ", batchOperationLine(subMethods));
  f.Block(R"ts(
                const opInfo: Types.RequestInfo = { rpcName: operation.rpcName, batch: true, nostr: false, batchSize: 0 }
                const opStats: Types.RequestStats = { startMs: stats.startMs, start: stats.start, parse: stats.parse, guard: stats.guard, validate: 0n, handle: 0n })ts");
  writeBatchDispatch(f, kIndent4, subMethods, "method ", " not found");
  f.P("            }");
  // The batch's answer and the metrics, the batch's first.
  f.Block(R"ts(
            stats.handle = process.hrtime.bigint()
            sendJson(res, logger, { status: 'OK', responses })
            guarded(logger, () => opts.metricsCallback([metricOf(info, stats, ctx), ...callsMetrics])))ts");
  // A failure of the whole batch: the ERROR answer and its metric.
  writeCatchAndAnswer(f, kIndent2, "} catch (ex) {", "res", "next(ex)");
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

// What the file holds. Without routes there is no route's ERROR answer and
// no method is read: what only they use is left out or begins with _
// (noUnusedLocals, noUnusedParameters).
struct ServerShape {
  bool routes = false;       // a route of any method (streams have none)
  bool plainRoutes = false;  // a route of a method that is not a batch
  ServerHelpers helpers;
};

ServerShape serverShape(const Generator& g) {
  ServerShape shape;
  for (const auto& m : g.methods) {
    shape.routes = shape.routes || !m->serverStream;
    shape.plainRoutes = shape.plainRoutes || (!m->serverStream && !m->opts->batch);
  }
  shape.helpers = {shape.routes, g.httpStatus, hasPlainDeclaredItems(g.methods)};
  return shape;
}

}  // namespace

Status generateTsExpressServerFile(const Generator& g, OutputFile& f) {
  f.content.reserve(4096 + g.methods.size() * 3072);
  const ServerShape shape = serverShape(g);

  // Header, imports, the error codes and the server's options: one auth
  // guard per auth type.
  f.P("// This file was autogenerated from a .proto file, DO NOT EDIT!");
  f.P();
  f.P("import express, { ", shape.routes ? "type Response, " : "", "json } from 'express'");
  f.Block(R"ts(
import cors from 'cors'
import * as Types from './types.js')ts");
  writeApiError(f);
  f.Block(R"ts(
export type Logger = { log: (v: any) => void, error: (v: any) => void }
export type ServerOptions = {
    allowCors?: true | { origins: readonly string[] }
    staticFiles?: string
    allowNotImplementedMethods?: true
    logger?: Logger
    throwErrors?: true
    logMethod?: true
    logBody?: true
    metricsCallback: (metrics: Types.RequestMetric[]) => void)ts");
  for (const auto& auth : g.supportedAuthTypes) {
    f.P("    ", auth.name, "AuthGuard: (authorizationHeader?: string) => Promise<Types.",
        contextTypeName(auth.name), ">");
  }
  f.P("}");
  // The shared helpers; every ERROR answer goes out unless an answer went
  // out before, with http_status under its code's status.
  writeServerHelpers(f, shape.helpers);
  f.P("const sendError = (res: express.Response, answer: ErrorAnswer) => { if (!res.headersSent) ",
      g.httpStatus ? "res.status(errorStatus[answer.code]).json(answer)" : "res.json(answer)",
      " }");
  // The helper of every ERROR answer of a route: logged, answered, then the
  // metric; none of it throws.
  if (shape.routes) {
    writeErrorAnswerHelper(f, "Response", "sendError(res, answer)");
    // An answer JSON cannot hold (a bigint, a cycle) fails before anything
    // is sent: its cause is logged, the ERROR 'internal error' its answer.
    f.Block(R"ts(
const sendJson = (res: Response, logger: Logger, answer: object) => {
    try { res.json(answer) } catch (e) { reportFailure(logger, e); throw new Error('internal error') }
})ts");
  }
  // The answer of a request Express failed before any route answered it:
  // a fixed text, never the error's own (stack, paths, library text).
  f.Block(R"ts(
const failureAnswer = (err: unknown): ErrorAnswer => {
    try {
        if (err instanceof URIError) return errorAnswer('invalid params or query', 'invalid_argument')
        const type: unknown = typeof err === 'object' && err !== null ? (err as { type?: unknown }).type : undefined
        if (type === 'entity.parse.failed') return errorAnswer('invalid body, not JSON', 'invalid_argument')
        if (type === 'entity.too.large') return errorAnswer('invalid body, too large', 'invalid_argument')
        if (type === 'encoding.unsupported' || type === 'charset.unsupported') return errorAnswer('invalid body, unsupported encoding', 'invalid_argument')
    } catch { }
    return errorAnswer('internal error', 'internal')
})ts");
  // The generated routes and their middleware, in a router that the
  // program's app (below) serves.
  f.P("export default (", shape.plainRoutes ? "" : "_",
      "methods: Types.ServerMethods, opts: ServerOptions) => {");
  f.Block(R"ts(
    const logger = opts.logger || { log: console.log, error: console.error }
    const app = express.Router()
    const readJson = json())ts");
  // One middleware: the start stamps (in the answer's locals: the request
  // keeps Express's shape, a WeakMap costs more), then a body read as JSON
  // only; a body of any other type (a form post, text/plain: no CORS
  // preflight) runs nothing.
  f.Block(R"ts(
    app.use((req, res, next) => {
        res.locals['apikitStart'] = process.hrtime.bigint()
        res.locals['apikitStartMs'] = Date.now()
        if (req.headers['content-type'] !== 'application/json' && (Number(req.headers['content-length']) > 0 || req.headers['transfer-encoding'] !== undefined) && !req.is('application/json')) {
            req.resume()
            guarded(logger, () => logger.error('invalid body, not JSON'))
            return guarded(logger, () => sendError(res, errorAnswer('invalid body, not JSON', 'invalid_argument')))
        }
        readJson(req, res, next)
    }))ts");
  f.P("    if (opts.logMethod) app.use((req, _, next) => { ",
      "guarded(logger, () => logger.log(req.method + ' ' + req.baseUrl + req.path));  ",
      "if (opts.logBody) guarded(logger, () => logger.log(req.body)); next() })");

  // One route per method, a literal segment before a parameter where both
  // match; streaming methods are served over Nostr only.
  for (const Method* method : routeOrder(g.methods)) {
    if (method->serverStream) continue;
    if (method->opts->batch) {
      writeBatchRoute(f, *method, g.methods);
    } else {
      writePlainRoute(f, *method);
    }
  }

  // Static files, index.html for unknown GET paths.
  f.Block(R"ts(
    if (opts.staticFiles) {
            app.use(express.static(opts.staticFiles)))ts");
  // A regular expression: Express 5 refuses the bare '*' path.
  f.P("            app.get(/.*/, function (_, res) {\tres.sendFile('index.html', "
      "{ root: opts.staticFiles })})");
  // The end of the static files, then the last handler: what failed before
  // any answer (the body, the URL) is an ERROR answer; an error handed on
  // after its answer (throwErrors) goes on to Express.
  f.Block(R"ts(
    }
    const answerFailure: express.ErrorRequestHandler = (err, req, res, next) => {
        if (res.headersSent) return next(err)
        req.resume()
        const answer = failureAnswer(err)
        guarded(logger, () => logger.error(errorReason(err)))
        guarded(logger, () => sendError(res, answer))
    }
    app.use(answerFailure))ts");
  // The program's app: CORS first (true: every origin, the defaults of
  // cors; listed origins: only those, compared whole, with the authorization
  // header allowed), then what the program adds to it, then the router
  // above, added at the app's first request: what the program added by then
  // runs before the generated routes.
  f.Block(R"ts(
    const programApp = express()
    programApp.disable('x-powered-by')
    if (typeof opts.allowCors === 'object' && opts.allowCors !== null) {
        const origins: unknown = opts.allowCors.origins
        if (!Array.isArray(origins) || !origins.every((o) => typeof o === 'string')) throw new Error('allowCors: origins is not a list of texts')
        programApp.use(cors({ origin: [...origins], allowedHeaders: ['authorization', 'content-type'] }))
    } else if (opts.allowCors) {
        programApp.use(cors())
    }
    let routed = false
    programApp.use((_req, _res, next) => { if (!routed) { routed = true; programApp.use(app) } next() }))ts");
  // Listen and Close. Every server Listen starts, with its listening: a
  // server error (a port in use) is logged and rejects that listening; each
  // promise has a catch, so one nobody awaits ends nothing. Close closes
  // them all, each once it is listening; before any Listen it throws.
  f.Block(R"ts(
    type Server = ReturnType<typeof programApp.listen>
    const servers = new Map<Server, Promise<number>>()
    let started = false
    const quiet = <T>(p: Promise<T>): Promise<T> => { p.catch(() => { }); return p }
    const closeServer = (server: Server, listening: Promise<number>) => listening.then(
        () => new Promise<void>((resolve, reject) => server.close((err) => err ? reject(err) : resolve())), () => { })
    return {
        app: programApp,
        Close: (): Promise<void> => {
            if (!started) throw new Error('tried closing server before starting')
            const closing = [...servers].map(([server, listening]) => closeServer(server, listening))
            servers.clear()
            return quiet(Promise.all(closing).then(() => { }))
        },
        Listen: (port: number, host?: string): Promise<number> => {
            started = true
            const server = host === undefined ? programApp.listen(port) : programApp.listen(port, host)
            const listening = quiet(new Promise<number>((resolve, reject) => {
                server.on('error', (err) => {
                    if (!server.listening) servers.delete(server)
                    guarded(logger, () => logger.error(errorReason(err)))
                    reject(err)
                })
                server.once('listening', () => {
                    const address = server.address()
                    const bound = typeof address === 'object' && address !== null ? address.port : port)ts");
  f.P("                    guarded(logger, () => logger.log('", g.serviceName,
      " listening on port ' + bound))");
  f.Block(R"ts(
                    resolve(bound)
                })
            }))
            servers.set(server, listening)
            return listening
        },
    }
})ts");
  return std::nullopt;
}

// The module's names in the order of the file. The members of ServerOptions
// are not declared: fixed ones, and the auth guards, whose names follow the
// auth types (declared by ts/types.ts) one to one.
Declared declareTsExpressServerNames(const Generator& g, Scope& top) {
  const ServerShape shape = serverShape(g);
  std::vector<std::string_view> names = {"express"};
  if (shape.routes) names.push_back("Response");
  names.insert(names.end(),
               {"json", "cors", "Types", "ErrorCode", "ApiError", "Logger", "ServerOptions"});
  for (std::string_view name : names) {
    if (auto twice = top.add(std::string(name), ownElement(std::string(name)))) return twice;
  }
  names = serverHelperNames(shape.helpers);
  names.push_back("sendError");
  if (shape.routes)
    names.insert(names.end(), {"metricOf", "logErrorAndReturnResponse", "sendJson"});
  names.push_back("failureAnswer");
  for (std::string_view name : names) {
    if (auto twice = top.add(std::string(name), ownElement(std::string(name)))) return twice;
  }
  return std::nullopt;
}

}  // namespace apikit
