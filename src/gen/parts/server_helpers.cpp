#include "gen/parts/server_helpers.h"

namespace apikit {

void writeServerHelpers(OutputFile& f, bool withDeclaredItems) {
  // A thrown value may be anything: a non-empty message, a non-empty
  // string, else a fixed text; reading the message may throw too.
  f.P("const errorReason = (e: unknown): string => {");
  f.P("    try {");
  f.P("        if (typeof e === 'string' && e !== '') return e");
  f.P("        const message: unknown = typeof e === 'object' && e !== null ? "
      "(e as { message?: unknown }).message : undefined");
  f.P("        if (typeof message === 'string' && message !== '') return message");
  f.P("    } catch { }");
  f.P("    return 'internal error'");
  f.P("}");
  // The application's callbacks: a failure is reported once, never passed on.
  f.P("const guarded = (logger: Logger, call: () => unknown) => {");
  f.P("    const report = (e: unknown) => { try { const r: unknown = "
      "logger.error(errorReason(e)); if (r instanceof Promise) r.catch(() => { }) } catch { } }");
  f.P("    try { const r = call(); if (r instanceof Promise) r.catch(report) } "
      "catch (e) { report(e) }");
  f.P("}");
  if (!withDeclaredItems) return;
  // Only own string members of the declared names reach a handler; an
  // absent query or parameter object is empty.
  f.P("const declaredItems = <T>(from: unknown, names: string[], required: boolean): T | null "
      "=> {");
  f.P("    if (from === undefined || from === null) from = {}");
  f.P("    if (typeof from !== 'object' || from === null || Array.isArray(from)) return null");
  f.P("    const items: Record<string, string> = {}");
  f.P("    for (const name of names) {");
  f.P("        const value: unknown = Object.prototype.hasOwnProperty.call(from, name) ? "
      "(from as Record<string, unknown>)[name] : undefined");
  f.P("        if (typeof value === 'string') items[name] = value");
  f.P("        else if (value !== undefined || required) return null");
  f.P("    }");
  f.P("    return items as T");
  f.P("}");
}

void writeCatchAndAnswer(OutputFile& f, const std::string& indent, const char* open,
                         const char* answer, const char* rethrow) {
  f.P(indent, open, " logErrorAndReturnResponse(ex, errorReason(ex), ", answer,
      ", logger, { ...info, ...stats }, authCtx, opts.metricsCallback); if (opts.throwErrors) ",
      rethrow, " }");
}

}  // namespace apikit
