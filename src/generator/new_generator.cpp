/*
 * Turns the parser's state into a Generator whose lists are sorted, mostly by name, so that their
 * order does not follow the order of the input. newGenerator has processOneofs pull the oneof
 * members out of their messages first and flattens the messages after that, so a oneof shows up
 * there as a single field. Both work on the Parser in place and leave it changed.
 */
#include <algorithm>

#include "generator/generator.h"
#include "parser/parser.h"
#include "schema/ops.h"

namespace apikit {

// Meant to run once per parser: the synthetic field carries a oneOfName too, so a second pass
// would collect it as a member.
std::vector<std::shared_ptr<OneOf>> processOneofs(Parser& p) {
  std::map<std::string, std::vector<std::shared_ptr<Field>>> all;
  for (auto& [key, msg] : p.messages) {
    std::map<std::string, std::vector<std::shared_ptr<Field>>> mine;
    for (auto it = msg->fields.begin(); it != msg->fields.end();) {
      if (it->second->oneOfName.empty()) {
        ++it;
        continue;
      }
      // Message Pet with oneof owner gives the key Pet_owner, so equal oneof names in differently
      // named messages stay apart.
      mine[msg->name + "_" + it->second->oneOfName].push_back(it->second);
      // erase returns the next iterator, which keeps the walk valid. The synthetic fields wait for
      // the loop below, since added here they could be visited and collected themselves.
      it = msg->fields.erase(it);
    }
    for (auto& [kind, members] : mine) {
      auto synthetic = std::make_shared<Field>();
      synthetic->name = members.front()->oneOfName;
      synthetic->kind = kind;
      synthetic->isMessage = true;
      synthetic->oneOfName = members.front()->oneOfName;
      msg->fields[kind] = synthetic;
      all[kind] = members;
    }
  }
  std::vector<std::shared_ptr<OneOf>> out;
  out.reserve(all.size());
  for (auto& [kind, members] : all) {
    std::sort(members.begin(), members.end(),
              [](const auto& a, const auto& b) { return a->name < b->name; });
    out.push_back(std::make_shared<OneOf>(OneOf{kind, members}));
  }
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a->kind < b->kind; });
  return out;
}

std::shared_ptr<Generator> newGenerator(Parser& p) {
  auto byName = [](const auto& a, const auto& b) { return a->name < b->name; };
  std::stable_sort(p.supportedAuthTypes.begin(), p.supportedAuthTypes.end(),
                   [](const supportedAuth& a, const supportedAuth& b) { return a.name < b.name; });
  std::stable_sort(p.enums.begin(), p.enums.end(), byName);
  for (auto& e : p.enums) {
    std::stable_sort(e->values.begin(), e->values.end(),
                     [](const EnumValue& a, const EnumValue& b) { return a.name < b.name; });
  }
  // Must come before the messages are flattened, or their field lists would still hold the
  // separate members.
  auto oneOfs = processOneofs(p);
  std::vector<std::shared_ptr<SortableMessage>> messages;
  messages.reserve(p.messages.size());
  for (auto& [key, msg] : p.messages) {
    auto sm = std::make_shared<SortableMessage>();
    sm->fullName = msg->fullName;
    sm->name = msg->name;
    sm->fields = MapToArrayValues(msg->fields);
    std::stable_sort(sm->fields.begin(), sm->fields.end(), byName);
    messages.push_back(std::move(sm));
  }
  std::stable_sort(messages.begin(), messages.end(), byName);
  std::stable_sort(p.methods.begin(), p.methods.end(), byName);
  for (auto& m : p.methods) {
    std::sort(m->opts->route.params.begin(), m->opts->route.params.end());
    std::sort(m->opts->query.begin(), m->opts->query.end());
  }
  auto g = std::make_shared<Generator>();
  g->serviceName = p.serviceName;
  g->methods = p.methods;
  g->messages = std::move(messages);
  g->enums = p.enums;
  g->supportedAuthTypes = p.supportedAuthTypes;
  g->oneOfs = std::move(oneOfs);
  g->junk = p.junk;
  g->nsJunk = p.nsJunk;
  g->goImportPath = p.goImportPath;
  g->goPackageName = p.goPackageName;
  return g;
}

}  // namespace apikit
