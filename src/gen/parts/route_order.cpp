#include "gen/parts/route_order.h"

#include <functional>
#include <map>
#include <queue>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/text.h"

namespace apikit {

namespace {

// A route as Express matches it: a kind per segment ('l' a literal, 'p' a
// parameter) and the literals upper-cased (empty for a parameter).
struct MatchedRoute {
  std::string kinds;
  std::vector<std::string> literals;
};

MatchedRoute matchedRoute(const Method& m) {
  MatchedRoute r;
  for (std::string_view s : matchedSegments(m.opts->route.route)) {
    const bool param = !s.empty() && s[0] == ':';
    r.kinds += param ? 'p' : 'l';
    r.literals.push_back(param ? std::string() : upperCase(s));
  }
  return r;
}

// The literals of r where both r and routes of the kinds other have one:
// two routes can match one path when these are equal.
std::string sharedLiterals(const MatchedRoute& r, const std::string& other) {
  std::string key;
  for (size_t i = 0; i < r.kinds.size(); ++i) {
    if (r.kinds[i] == 'l' && other[i] == 'l') key += r.literals[i] + "/";
  }
  return key;
}

// The routes of one HTTP method and segment count, by kinds; each holds
// indices of methods in method order.
using Classes = std::map<std::string, std::vector<size_t>>;

struct Edges {
  std::vector<std::vector<size_t>> after;  // the routes that must follow
  std::vector<size_t> before;              // how many routes must come first
  void add(size_t first, size_t then) {
    after[first].push_back(then);
    ++before[then];
  }
};

// Two classes: the one with a literal at the first place where the other
// has a parameter goes first, for every pair of routes that share their
// literals.
void orderClasses(const Classes::value_type& a, const Classes::value_type& b,
                  const std::vector<MatchedRoute>& routes, Edges& edges) {
  size_t at = 0;
  while (a.first[at] == b.first[at]) ++at;
  const bool aFirst = a.first[at] == 'l';
  std::unordered_map<std::string, std::vector<size_t>> byLiterals;
  for (size_t i : a.second) byLiterals[sharedLiterals(routes[i], b.first)].push_back(i);
  for (size_t j : b.second) {
    auto it = byLiterals.find(sharedLiterals(routes[j], a.first));
    if (it == byLiterals.end()) continue;
    for (size_t i : it->second) {
      if (aFirst) {
        edges.add(i, j);
      } else {
        edges.add(j, i);
      }
    }
  }
}

// One class: routes of one shape differ only in their HTTP method (the
// parser refuses two of one), so a head route goes before the get route of
// its shape.
void orderHeadFirst(const Classes::value_type& c, const std::vector<MatchedRoute>& routes,
                    const std::vector<std::shared_ptr<Method>>& methods, Edges& edges) {
  std::unordered_map<std::string, std::pair<std::vector<size_t>, std::vector<size_t>>> byShape;
  for (size_t i : c.second) {
    auto& [heads, gets] = byShape[sharedLiterals(routes[i], c.first)];
    (methods[i]->opts->method == "head" ? heads : gets).push_back(i);
  }
  for (const auto& [shape, split] : byShape) {
    for (size_t head : split.first) {
      for (size_t get : split.second) edges.add(head, get);
    }
  }
}

}  // namespace

std::vector<const Method*> routeOrder(const std::vector<std::shared_ptr<Method>>& methods) {
  const size_t n = methods.size();
  std::vector<MatchedRoute> routes(n);
  std::map<std::pair<std::string, size_t>, Classes> groups;
  for (size_t i = 0; i < n; ++i) {
    const Method& m = *methods[i];
    if (m.serverStream) continue;
    routes[i] = matchedRoute(m);
    const std::string verb = m.opts->method == "head" ? "get" : m.opts->method;
    groups[{verb, routes[i].kinds.size()}][routes[i].kinds].push_back(i);
  }
  Edges edges{std::vector<std::vector<size_t>>(n), std::vector<size_t>(n, 0)};
  for (const auto& [group, classes] : groups) {
    for (auto a = classes.begin(); a != classes.end(); ++a) {
      if (group.first == "get") orderHeadFirst(*a, routes, methods, edges);
      for (auto b = std::next(a); b != classes.end(); ++b) orderClasses(*a, *b, routes, edges);
    }
  }
  // Kahn's sort, the first method in method order among those ready.
  std::priority_queue<size_t, std::vector<size_t>, std::greater<size_t>> ready;
  for (size_t i = 0; i < n; ++i) {
    if (edges.before[i] == 0) ready.push(i);
  }
  std::vector<const Method*> order;
  order.reserve(n);
  while (!ready.empty()) {
    const size_t i = ready.top();
    ready.pop();
    order.push_back(methods[i].get());
    for (size_t j : edges.after[i]) {
      if (--edges.before[j] == 0) ready.push(j);
    }
  }
  return order;
}

}  // namespace apikit
