/*
 * Holds the error codes with their HTTP statuses and descriptions in one constant table and offers
 * it in two forms. errorCodes gives the whole rows, tsErrorCodes only the quoted code names joined
 * into one string. Both read the same table in its order, so a row added, removed or moved changes
 * both results.
 */
#include "gen/parts/error_codes.h"

namespace apikit {

namespace {

// The limit of 10 entries in the first description is plain text, repeated from kMaxBatchRequests;
// change the two together.
constexpr ErrorCode kCodes[] = {
    {"invalid_argument", 400,
     "the request is refused: its body by the input's validator (`field` and `detail` say where "
     "and why), a route parameter or a query item (`field` names it); a body that is not JSON, "
     "too large or in an unsupported encoding; a batch that is malformed or has more than 10 "
     "entries, or a batch entry whose rpcName names no method the batch can run."},
    {"unauthenticated", 401, "the credential is refused: the auth guard threw a plain error."},
    {"permission_denied", 403,
     "the caller may not do this (a handler or an auth guard chose the code)."},
    {"not_found", 404,
     "what the request names does not exist (a handler or an auth guard chose the code)."},
    {"already_exists", 409,
     "what the request would create exists already (a handler or an auth guard chose the code)."},
    {"failed_precondition", 412,
     "the state of what the request names does not allow it (a handler or an auth guard chose "
     "the code)."},
    {"resource_exhausted", 429,
     "a quota or rate limit is spent (a handler or an auth guard chose the code)."},
    {"unimplemented", 501, "the method has no handler."},
    {"unavailable", 503,
     "the service cannot answer now and a later call may succeed (a handler or an auth guard "
     "chose the code)."},
    {"internal", 500,
     "a handler threw something other than an `ApiError`, the server was given no auth guard "
     "for the method's auth type, or the server failed otherwise."},
};

}  // namespace

// The span views static storage, so it stays valid for the whole run and copies nothing.
std::span<const ErrorCode> errorCodes() { return kCodes; }

std::string tsErrorCodes(std::string_view separator) {
  std::string codes;
  for (const ErrorCode& c : kCodes) {
    if (!codes.empty()) codes += separator;
    // Names are quoted without escaping, so a code must hold no quote or backslash. With " | " the
    // result begins 'invalid_argument' | 'unauthenticated'.
    codes.append("'").append(c.code).append("'");
  }
  return codes;
}

}  // namespace apikit
