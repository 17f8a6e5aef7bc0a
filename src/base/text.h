// Small text helpers for names.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace apikit {

// English title-casing of one name: first letter of each word upper, the
// rest lower (user_id -> User_id, userId -> Userid, ID -> Id).
std::string titleCase(std::string_view name);

// Every letter upper-cased.
std::string upperCase(std::string_view name);

// An ASCII letter, digit or '_'.
bool isAsciiWordChar(char c);

// [A-Za-z_][A-Za-z0-9_]*: an identifier of TypeScript and Go alike (keywords
// not excluded).
bool isAsciiIdentifier(std::string_view s);

// The segments of a route between its slashes, empty ones included
// ("/a/:b" gives "", "a", ":b"); a segment that begins with ':' is a route
// parameter.
std::vector<std::string_view> routeSegments(std::string_view route);

// The segments Express matches a request's path against: routeSegments
// without the empty one before the first '/' and without one empty last
// segment ("/a/" and "/a" give "a"; "/" gives none).
std::vector<std::string_view> matchedSegments(std::string_view route);

// The route as Express tells routes apart: every parameter a ':' ("/a/:b"
// and "/a/:c" give "/a/:").
std::string routeShape(std::string_view route);

// Texts joined with sep between neighbours.
std::string join(const std::vector<std::string>& items, std::string_view sep);

}  // namespace apikit
