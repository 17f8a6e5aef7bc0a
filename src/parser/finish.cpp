// The checks after the last file: what one file alone cannot show.
#include "base/text.h"
#include "parser/errors.h"
#include "parser/parser.h"
#include "schema/ops.h"

namespace apikit {

namespace {

// The route as Express matches it: every parameter name a placeholder.
std::string routeShape(const std::string& route) {
  const std::vector<std::string_view> pieces = routeSegments(route);
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += '/';
    // The segments "users" and ":id" give "users/:", and so do "users" and ":name". The emptiness
    // check guards the look at the first character.
    out += !pieces[i].empty() && pieces[i][0] == ':' ? std::string_view(":") : pieces[i];
  }
  return out;
}

}  // namespace

// Stops at the first problem, so the order of the checks decides which one the user sees. It must
// run after the last file, as a type may be declared in a later file than its use.
Status Parser::finish() const {
  for (const auto& use : fieldTypes) {
    if (declaredTypes.count(use.type)) continue;
    return errors::fieldTypeNotDeclared(use.field, use.owner, use.type);
  }
  for (const auto& use : methodTypes) {
    if (declaredTypes.count(use.type)) continue;
    return errors::methodMessageNotDeclared(use.output, use.type, use.owner);
  }
  for (const auto& m : methods) {
    const std::string& auth = m->opts->authType->name;
    if (containsName(supportedAuthTypes, auth)) continue;
    return errors::authNotInLastFileOptions(m->name, auth, lastServiceFile);
  }
  std::map<std::pair<std::string, std::string>, const Method*> routes;
  for (const auto& m : methods) {
    auto key = std::make_pair(m->opts->method, routeShape(m->opts->route.route));
    // emplace keeps an existing entry, so on a clash it points to the earlier method. The map
    // borrows pointers from methods.
    auto [it, added] = routes.emplace(key, m.get());
    if (added) continue;
    const Method& first = *it->second;
    // Shows the earlier method's route as written, not its shape.
    return errors::sameRoute(m->name, first.name, first.opts->method, first.opts->route.route);
  }
  return std::nullopt;
}

}  // namespace apikit
