// Pieces of hand-built parsers for the view tests.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "parser/parser.h"

namespace apikit::testing {

// A string field, in the oneof group oneOf when that is not empty.
inline std::shared_ptr<Field> field(const std::string& name, const std::string& oneOf = "") {
  auto f = std::make_shared<Field>();
  f->name = name;
  f->kind = "string";
  f->oneOfName = oneOf;
  return f;
}

// A message of that name (and full name) with the fields, added to p.
inline void addMessage(Parser& p, const std::string& name,
                       std::vector<std::shared_ptr<Field>> fields) {
  auto m = std::make_shared<Message>();
  m->fullName = m->name = name;
  for (auto& f : fields) m->fields[f->name] = f;
  p.messages[name] = m;
}

}  // namespace apikit::testing
