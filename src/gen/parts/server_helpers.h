#pragma once

#include <string>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// The helpers of the Express server and the Nostr transport: errorReason,
// the reason text of any thrown value; guarded, which calls a callback so
// that its throw or rejection is only reported through logger.error
// (reportFailure); with withOwn, own, whether a member is an object's own;
// and, with withDeclaredItems, declaredItems, which copies the declared
// query items or route parameters of a request (writeDeclaredItems uses it).
void writeServerHelpers(OutputFile& f, bool withOwn, bool withDeclaredItems);

// metricOf, which builds a metric of its info, stats and auth context, and
// logErrorAndReturnResponse, the helper of every ERROR answer: logged,
// answered through `res` (of type `resType`) by the statement `answer`,
// then the metric; none of it throws.
void writeErrorAnswerHelper(OutputFile& f, const char* resType, const char* answer);

// The texts of a plain method's handler call in the server and the
// transport.
struct HandlerCall {
  std::string name;       // the method's name
  std::string auth;       // its auth type's name
  std::string outRes;     // takes the handler's result; empty without output fields
  std::string outReturn;  // spreads it into the answer; empty without output fields
  std::string query;      // the argument's member for the query items, or empty
  std::string params;     // ... for the route parameters, or empty
  std::string in;         // ... for the input, or empty without input fields
};

HandlerCall handlerCall(const Method& method);

// The condition under which the handler `name` is missing: no own member of
// methods of that name (an inherited one, such as constructor, is none), or
// an empty one. TypeScript narrows methods.name by it.
std::string missingHandler(const std::string& name);

// The call of the auth guard `guard` (an own member of opts, else the
// thrown "auth guard: G is not given") with `args`, its result in the
// constant `target`. indent prefixes every line.
void writeGuardCall(OutputFile& f, const std::string& indent, const std::string& guard,
                    const char* target, const char* args);

// The catch of a route or case: the ERROR answer through `answer` with its
// metric, then, with throwErrors, `rethrow` (the server's "next(ex)", the
// transport's "throw ex"). `open` is the catch's own spelling.
void writeCatchAndAnswer(OutputFile& f, const std::string& indent, const char* open,
                         const char* answer, const char* rethrow);

}  // namespace apikit
