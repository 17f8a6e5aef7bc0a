// The checks after the last file: what one file alone cannot show, then
// the routes' segments and the routes that differ only in case or a
// trailing slash, after every other refusal.
#include "base/text.h"
#include "parser/errors.h"
#include "parser/parser.h"
#include "schema/ops.h"

namespace apikit {

namespace {

// Letters, digits and the unreserved marks of a URL: what Express 4 and 5
// match as themselves in a route.
bool isRouteCharacter(char c) { return isAsciiWordChar(c) || c == '-' || c == '.' || c == '~'; }

// The whole UTF-8 character that begins at text[at].
std::string characterAt(std::string_view text, size_t at) {
  size_t end = at + 1;
  if (static_cast<unsigned char>(text[at]) >= 0xc0) {
    while (end < text.size() && end < at + 4 &&
           (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
      ++end;
    }
  }
  return std::string(text.substr(at, end - at));
}

// Literal segments hold route characters only, and neither "." nor "..";
// only the last segment may be empty. Parameters are checked by name.
Status checkRouteSegments(const std::string& route, const std::string& method) {
  const std::vector<std::string_view> segments = routeSegments(route);
  for (size_t i = 1; i < segments.size(); ++i) {
    const std::string_view s = segments[i];
    if (!s.empty() && s[0] == ':') continue;
    if (s.empty() ? i + 1 < segments.size() : s == "." || s == "..") {
      return errors::routeSegmentNotAllowed(route, method, std::string(s));
    }
    for (size_t at = 0; at < s.size(); ++at) {
      if (!isRouteCharacter(s[at])) {
        return errors::routeCharacterNotAllowed(route, method, characterAt(s, at));
      }
    }
  }
  return std::nullopt;
}

// The route as Express tells routes apart: ASCII case and one trailing
// slash ignored, every parameter a placeholder.
std::string matchedShape(const std::string& route) {
  std::string out;
  for (std::string_view piece : matchedSegments(route)) {
    out += '/';
    out += !piece.empty() && piece[0] == ':' ? std::string(":") : upperCase(piece);
  }
  return out;
}

// A message or enum of a structure file, by its short name.
bool isSchemaType(const Parser& p, const std::string& name) {
  if (p.messages.count(name)) return true;
  for (const auto& e : p.enums) {
    if (e->name == name) return true;
  }
  return false;
}

}  // namespace

Status Parser::finish() const {
  for (const auto& use : fieldTypes) {
    if (declaredTypes.count(use.type)) continue;
    return errors::fieldTypeNotDeclared(use.field, use.owner, use.type);
  }
  for (const auto& use : methodTypes) {
    if (declaredTypes.count(use.type)) continue;
    if (use.output) return errors::outputNotDeclared(use.type, use.owner);
    return errors::inputNotDeclared(use.type, use.owner);
  }
  for (const auto& use : contextTypes) {
    if (isSchemaType(*this, use.type)) continue;
    return errors::contextTypeUnsupported(use.type, use.item, use.authType);
  }
  for (const auto& m : methods) {
    const std::string& auth = m->opts->authType->name;
    if (containsName(supportedAuthTypes, auth)) continue;
    return errors::authNotInLastFileOptions(m->name, auth, lastServiceFile);
  }
  std::map<std::pair<std::string, std::string>, const Method*> routes;
  for (const auto& m : methods) {
    auto key = std::make_pair(m->opts->method, routeShape(m->opts->route.route));
    auto [it, added] = routes.emplace(key, m.get());
    if (added) continue;
    const Method& first = *it->second;
    return errors::sameRoute(m->name, first.name, first.opts->method, first.opts->route.route);
  }
  for (const auto& m : methods) {
    if (auto err = checkRouteSegments(m->opts->route.route, m->name)) return err;
  }
  std::map<std::pair<std::string, std::string>, const Method*> alike;
  for (const auto& m : methods) {
    auto key = std::make_pair(m->opts->method, matchedShape(m->opts->route.route));
    auto [it, added] = alike.emplace(key, m.get());
    if (added) continue;
    const Method& first = *it->second;
    return errors::sameRoute(m->name, first.name, first.opts->method, first.opts->route.route);
  }
  return std::nullopt;
}

}  // namespace apikit
