#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

// The exported error codes and error class of the Express server: the type
// ErrorCode, the union of the codes, and ApiError, which a handler or guard
// throws to answer with one of them.
void writeApiError(OutputFile& f);

// Which of the helpers of the Express server and the Nostr transport a file
// writes (writeServerHelpers).
struct ServerHelpers {
  bool calls = false;          // it calls handlers and guards
  bool statuses = false;       // errorStatus even without calls (http_status)
  bool declaredItems = false;  // it copies declared query items or route parameters
};

// The helpers of the Express server and the Nostr transport: errorReason,
// the reason text of any thrown value; guarded, which calls a callback so
// that its throw or rejection is only reported through logger.error
// (reportFailure); with calls, own, whether a member is an object's own;
// errorStatus, the HTTP status of every code; ErrorAnswer and errorAnswer,
// an ERROR answer; with calls, Refused (a refused input: its reason, the
// place and what is wrong with it), refusalAnswer and caughtAnswer, the
// ERROR answer of a refusal and of any thrown value; and with
// declaredItems, declaredItems, which copies the declared query items or
// route parameters of a request (writeDeclaredItems uses it).
void writeServerHelpers(OutputFile& f, const ServerHelpers& with);

// The names writeServerHelpers declares, in the order of the file.
std::vector<std::string_view> serverHelperNames(const ServerHelpers& with);

// metricOf, which builds a metric of its info, stats and auth context, and
// logErrorAndReturnResponse, the helper of every ERROR answer: logged,
// answered through `res` (of type `resType`) by the statement `answer`
// (which sends the ErrorAnswer `answer`), then the metric; none of it
// throws.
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

// The statement that refuses a call of the missing handler with `reason`:
// the code unimplemented.
std::string unimplemented(const std::string& reason);

// The call of the auth guard `guard` (an own member of opts, else the
// thrown "auth guard: G is not given", code internal) with `args`, its
// result in the constant `target`. indent prefixes every line.
void writeGuardCall(OutputFile& f, const std::string& indent, const std::string& guard,
                    const char* target, const char* args);

// The catch of a route or case: the ERROR answer through `answer` with its
// metric, then, with throwErrors, `rethrow` (the server's "next(ex)", the
// transport's "throw ex"). `open` is the catch's own spelling. What the
// auth guard throws (stats.guard is not stamped yet) is unauthenticated,
// what comes after it internal, unless it is an ApiError.
void writeCatchAndAnswer(OutputFile& f, const std::string& indent, const char* open,
                         const char* answer, const char* rethrow);

}  // namespace apikit
