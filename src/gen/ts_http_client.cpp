// ts/http_client.ts: one axios call per method.
//
// Names below: m the method, auth its auth type's name, method its HTTP
// method; in and out the function's parameter list and what its output adds
// to the OK result (tsClientSignature); inSend the body sent ({} without
// input fields); streamOut the stream callback parameter; options the
// per-call options, every function's last parameter.
#include <algorithm>
#include <string>
#include <vector>

#include "gen/outputs.h"
#include "gen/parts/client_params.h"
#include "gen/parts/error_codes.h"
#include "gen/parts/indent.h"
#include "gen/parts/names.h"
#include "gen/parts/result_check.h"
#include "gen/parts/ts_doc.h"
#include "view/generator.h"

namespace apikit {

namespace {

// Every function's last parameter: its signal and deadline.
std::string withOptions(const std::string& in, const std::string& name = "options") {
  return in + (in.empty() ? "" : ", ") + name + "?: CallOptions";
}

// axios.get/delete/head/options take no data argument: the body goes into the
// config object beside the headers.
bool bodyInConfig(const std::string& method) {
  return method == "delete" || method == "head" || method == "options";
}

void writeBatchBlock(OutputFile& f, const Method& m) {
  const std::string& auth = m.opts->authType->name;
  const std::string& method = m.opts->method;
  // The function over the operations, its credential and the call; the
  // blank in "responses:( Types." is part of the output.
  f.P("    ", m.name, ": async (requests:Types.", methodInputsName(auth),
      "[], options?: CallOptions): Promise<ResultError | ({ status: 'OK', responses:( Types.",
      methodOutputsName(auth), ")[] })> => {");
  f.P("        const auth = await params.retrieve", auth, "Auth()");
  f.P("        if (auth === null) throw new Error('retrieve", auth, "Auth() returned null')");
  f.P("        let finalRoute = '", m.opts->route.route, "'");
  if (method == "get" || bodyInConfig(method)) {
    f.P("        const data = await callServer(params, options, (http, config) => http.", method,
        "(params.baseUrl + finalRoute, { ...config, data: {requests}, headers: { 'authorization': "
        "auth } }))");
  } else {
    f.P("        const data = await callServer(params, options, (http, config) => http.", method,
        "(params.baseUrl + finalRoute, {requests}, { ...config, headers: { 'authorization': auth "
        "} }))");
  }
  // The answer: an error reply, the OK answer (its responses checked), else
  // invalid.
  writeNonObjectCheck(f, "        ", false);
  writeErrorAnswerCheck(f, "        ", false);
  f.P("        if (data.status === 'OK') { ");
  writeBatchResponsesCheck(f, "            ");
  // A line of this block ends in a blank: the output has it.
  f.P("            return { status: 'OK', ...data }");
  f.P("        } ");
  f.P("        return ", kInvalidResponse);
  f.P("    },");
}

void writeStreamBlock(OutputFile& f, const Method& m, const std::string& out) {
  // The parameters are never read: their names begin with _ for
  // noUnusedParameters.
  const std::string in =
      clientParamList(m, "_request: Types.", "_query: Types.", "_routeParams: Types.");
  const std::string streamOut = std::string(in.empty() ? "" : ", ") +
                                "_cb: (v:ResultError | ({ status: 'OK' }" + out + ")) => void";
  // A function that always rejects; the doubled blank is part of the output.
  f.P("    ", m.name, ": async (", withOptions(in + streamOut, "_options"),
      "): Promise<void> => { throw  new Error('http streams are not supported')},");
}

void writeRegularBlock(OutputFile& f, const Method& m, const std::string& in,
                       const std::string& out) {
  const std::string& auth = m.opts->authType->name;
  const std::string& method = m.opts->method;
  const std::string inSend = m.in.hasZeroFields ? "{}" : "request";
  // A get sends no body: its input is never read.
  const std::string params =
      method == "get" && !m.in.hasZeroFields
          ? clientParamList(m, "_request: Types.", "query: Types.", "routeParams: Types.")
          : in;
  // The function, its credential, the route with parameters and query.
  f.P("    ", m.name, ": async (", withOptions(params),
      "): Promise<ResultError | ({ status: 'OK' }", out, ")> => {");
  f.P("        const auth = await params.retrieve", auth, "Auth()");
  f.P("        if (auth === null) throw new Error('retrieve", auth, "Auth() returned null')");
  // Each route parameter's value fills its own segment, refused when empty
  // or a dot segment.
  std::string route;
  for (const RoutePiece& piece : routePieces(m.opts->route.route)) {
    if (!route.empty()) route += " + ";
    route += piece.isParam ? "routeSegment('" + m.name + "', '" + piece.text + "', routeParams['" +
                                 piece.text + "'])"
                           : "'" + piece.text + "'";
  }
  f.P("        let finalRoute = ", route);
  if (!m.opts->query.empty()) {
    f.P("        const q = (new URLSearchParams(Object.entries(query).filter(([, v]) => v !== "
        "undefined) as [string, string][])).toString()");
    f.P("        finalRoute = finalRoute + (q === '' ? '' : '?' + q)");
  }
  // The call (no body for get) and the answer's check.
  if (method == "get") {
    f.P("        const data = await callServer(params, options, (http, config) => http.", method,
        "(params.baseUrl + finalRoute, { ...config, headers: { 'authorization': auth } }))");
  } else if (bodyInConfig(method)) {
    f.P("        const data = await callServer(params, options, (http, config) => http.", method,
        "(params.baseUrl + finalRoute, { ...config, data: ", inSend,
        ", headers: { 'authorization': auth } }))");
  } else {
    f.P("        const data = await callServer(params, options, (http, config) => http.", method,
        "(params.baseUrl + finalRoute, ", inSend,
        ", { ...config, headers: { 'authorization': auth } }))");
  }
  writeResultCheck(f, "        ", m.out, false);
  f.P("    },");
}

// Every call through one function and the caller's axios instance (else the
// default one): the reply bounded (by axios in Node, by the bytes counted as
// they arrive elsewhere), the whole call under its deadline (the call's own,
// else the client's) and the caller's signal, all given with the request so
// that no instance default replaces them; the call ends when its signal
// aborts whatever the instance does with it. An aborted signal sends
// nothing. With HTTP statuses a 4XX or 5XX reply is an answer too: its
// ERROR answer, else an ERROR of its status (statusAnswer).
void writeCallServer(OutputFile& f, bool httpStatus) {
  const std::string statuses = httpStatus ? ", validateStatus: (status: number) => boolean" : "";
  f.P("const callServer = async (params: ClientParams, options: CallOptions | undefined, call: "
      "(http: AxiosInstance, config: { maxContentLength: number, signal: AbortSignal, "
      "onDownloadProgress: (e: { loaded: number }) => void",
      statuses, " }) => Promise<{ ", httpStatus ? "status: number, " : "",
      "data: any }>): Promise<any> => {");
  f.Block(R"ts(
    const maxReplyBytes = params.maxReplyBytes ?? 33554432
    const timeoutMs = options?.timeoutMs ?? params.timeoutMs
    const signal = options?.signal
    if (signal?.aborted) throw new Error('call aborted')
    const controller = new AbortController()
    const deadline = timeoutMs === undefined ? undefined : AbortSignal.timeout(timeoutMs)
    deadline?.addEventListener('abort', () => controller.abort())
    const abort = () => controller.abort()
    signal?.addEventListener('abort', abort)
    const ended = new Promise<never>((_, reject) => controller.signal.addEventListener('abort', () => reject(controller.signal.reason)))
    let tooLarge = false
    const onDownloadProgress = (e: { loaded: number }) => {
        if (e.loaded > maxReplyBytes) { tooLarge = true; controller.abort() }
    })ts");
  if (httpStatus) {
    f.P("    const validateStatus = (status: number) => status < 300 || (status >= 400 && status < "
        "600)");
  }
  f.P("    try {");
  f.P("        const reply = await Promise.race([call(params.axios ?? axios, { maxContentLength: "
      "maxReplyBytes, signal: controller.signal, onDownloadProgress",
      httpStatus ? ", validateStatus" : "", " }), ended])");
  if (httpStatus) {
    f.P("        if (!tooLarge) return reply.status < 400 ? reply.data : "
        "statusAnswer(reply.status, reply.data)");
  } else {
    f.P("        if (!tooLarge) return reply.data");
  }
  f.Block(R"ts(
    } catch (e: any) {
        if (signal?.aborted) throw new Error('call aborted')
        if (deadline?.aborted) throw new Error('no reply within ' + timeoutMs + ' ms')
        if (!tooLarge && e?.message !== 'maxContentLength size of ' + maxReplyBytes + ' exceeded') throw e
    } finally {
        signal?.removeEventListener('abort', abort)
    }
    throw new Error('reply larger than ' + maxReplyBytes + ' bytes')
})ts");
  if (!httpStatus) return;
  // The code of a status: its own, else unavailable for a gateway's, else
  // internal or invalid_argument.
  std::vector<ErrorCode> byStatus(errorCodes().begin(), errorCodes().end());
  byStatus.push_back({"unavailable", 502, ""});
  byStatus.push_back({"unavailable", 504, ""});
  std::sort(byStatus.begin(), byStatus.end(),
            [](const ErrorCode& a, const ErrorCode& b) { return a.status < b.status; });
  std::string codes;
  for (const ErrorCode& c : byStatus) {
    codes.append(codes.empty() ? "" : ", ").append(std::to_string(c.status)).append(": '");
    codes.append(c.code).append("'");
  }
  f.Block(R"ts(
const statusAnswer = (status: number, data: any): any => {
    if (typeof data === 'object' && data !== null && data.status === 'ERROR' && typeof data.reason === 'string') return data)ts");
  f.P("    const codes: { [status: number]: ErrorCode | undefined } = { ", codes, " }");
  f.Block(R"ts(
    return { status: 'ERROR', reason: 'HTTP ' + status, code: codes[status] ?? (status >= 500 ? 'internal' : 'invalid_argument') }
})ts");
}

}  // namespace

Status generateTsHttpClientFile(const Generator& g, OutputFile& f) {
  // Header and the client's parameters: one credential source per auth type.
  // What no method uses is left out or begins with _ (noUnusedLocals,
  // noUnusedParameters): axios, params and the helpers without a call over
  // HTTP, Types when no function names a type.
  bool calls = false, types = false, segments = false;
  for (const auto& m : g.methods) {
    calls = calls || !m->serverStream || m->opts->batch;
    types = types || tsClientUsesTypes(*m);
    segments = segments || (!m->serverStream && !m->opts->batch && !m->opts->route.params.empty());
  }
  f.P("// This file was autogenerated from a .proto file, DO NOT EDIT!");
  if (calls) f.P("import axios, { type AxiosInstance } from 'axios'");
  if (types) f.P("import * as Types from './types.js'");
  writeResultErrorTypes(f);
  f.P();
  f.Block(R"ts(
export type ClientParams = {
    baseUrl: string)ts");
  for (const auto& auth : g.supportedAuthTypes) {
    f.P("    retrieve", auth.name, "Auth: () => Promise<string | null>");
  }
  f.Block(R"ts(
    encryptCallback: (plain: any) => Promise<any>
    decryptCallback: (encrypted: any) => Promise<any>
    deviceId: string
    checkResult?: true
    maxReplyBytes?: number
    timeoutMs?: number)ts");
  if (calls) f.P("    axios?: AxiosInstance");
  f.P("}");
  f.P(kTsCallOptions);
  if (calls) {
    writeResultErrorHelpers(f);
    writeCallServer(f, g.httpStatus);
  }
  // A route value that is empty or a dot segment would reach another route.
  if (segments) {
    f.Block(R"ts(
const routeSegment = (method: string, name: string, value: string): string => {
    if (value === '') throw new Error('route parameter ' + name + ' of method ' + method + ' is empty')
    if (value === '.' || value === '..') throw new Error('route parameter ' + name + ' of method ' + method + ' is a dot segment')
    return encodeURIComponent(value)
})ts");
  }
  // One function per method.
  writeTsDoc(f, "", g.serviceDoc);
  f.P("export default (", calls ? "" : "_", "params: ClientParams) => ({");
  for (const auto& mp : g.methods) {
    const Method& m = *mp;
    const auto [in, out] = tsClientSignature(m);
    writeTsDoc(f, kIndent1, m.doc);
    if (m.opts->batch) {
      writeBatchBlock(f, m);
    } else if (m.serverStream) {
      writeStreamBlock(f, m, out);
    } else {
      writeRegularBlock(f, m, in, out);
    }
  }
  f.P("})");
  return std::nullopt;
}

// Every top-level name the file can have, whichever a schema leaves out.
Declared declareTsHttpClientNames(const Generator&, Scope& top) {
  std::vector<std::string_view> names = {"axios", "AxiosInstance", "Types"};
  for (std::string_view name : resultErrorTypeNames()) names.push_back(name);
  names.push_back("ClientParams");
  names.push_back("CallOptions");
  for (std::string_view name : resultErrorHelperNames()) names.push_back(name);
  for (std::string_view name : {"callServer", "statusAnswer", "routeSegment"}) {
    names.push_back(name);
  }
  for (std::string_view name : names) {
    if (auto twice = top.add(std::string(name), ownElement(std::string(name)))) return twice;
  }
  return std::nullopt;
}

}  // namespace apikit
