/*
 * Builds JSON values as a tree and prints them by recursion, one output line at a time. The small
 * constructors make the nodes, set and push append to them, and writeJson walks the result from
 * depth 0. Members come out in the order they were appended.
 */
#include "gen/parts/json_tree.h"

#include "base/json.h"

namespace apikit {

namespace {

// One value: lead is what precedes it on its first line (indentation and
// key), tail what follows its last line (a comma or nothing).
void writeValue(OutputFile& f, const std::string& lead, const Json& v, const char* tail,
                size_t depth) {
  switch (v.kind) {
    case Json::Kind::String:
      f.P(lead, jsonString(v.text), tail);
      return;
    case Json::Kind::Literal:
      f.P(lead, v.text, tail);
      return;
    case Json::Kind::Object:
    case Json::Kind::Array:
      break;
  }
  const bool object = v.kind == Json::Kind::Object;
  // An empty container stays on one line; the code below would put its brackets on two.
  if (v.items.empty()) {
    f.P(lead, object ? "{}" : "[]", tail);
    return;
  }
  f.P(lead, object ? "{" : "[");
  const std::string inner((depth + 1) * 2, ' ');
  for (size_t i = 0; i < v.items.size(); ++i) {
    const std::string childLead = object ? inner + jsonString(v.keys[i]) + ": " : inner;
    // The child gets its key and indentation as lead and its comma as tail, so a nested object's
    // comma lands after its closing bracket. Children of the top value are indented by two blanks,
    // their children by four.
    writeValue(f, childLead, v.items[i], i + 1 < v.items.size() ? "," : "", depth + 1);
  }
  f.P(std::string(depth * 2, ' '), object ? "}" : "]", tail);
}

}  // namespace

Json jsonObject() { return Json{}; }

Json jsonArray() {
  Json v;
  v.kind = Json::Kind::Array;
  return v;
}

Json jsonText(std::string text) {
  Json v;
  v.kind = Json::Kind::String;
  v.text = std::move(text);
  return v;
}

Json jsonLiteral(std::string literal) {
  Json v;
  v.kind = Json::Kind::Literal;
  v.text = std::move(literal);
  return v;
}

Json jsonTexts(const std::vector<std::string>& texts) {
  Json v = jsonArray();
  for (const auto& t : texts) push(v, jsonText(t));
  return v;
}

// Keys and items must grow together, as writeValue pairs them by index. A repeated key is not
// looked up: both members are written. The returned reference holds only until the next append to
// the same object.
Json& set(Json& object, std::string key, Json value) {
  object.keys.push_back(std::move(key));
  object.items.push_back(std::move(value));
  return object.items.back();
}

Json& push(Json& array, Json value) {
  array.items.push_back(std::move(value));
  return array.items.back();
}

void writeJson(OutputFile& f, const Json& value) { writeValue(f, "", value, "", 0); }

}  // namespace apikit
