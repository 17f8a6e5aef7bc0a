// A JSON value built in output order, and its text.
#pragma once

#include <string>
#include <vector>

#include "plugin/output.h"

namespace apikit {

struct Json {
  enum class Kind { Object, Array, String, Literal };
  Kind kind = Kind::Object;
  std::string text;               // a String's text (unescaped), a Literal's JSON text
  std::vector<std::string> keys;  // an Object's keys, one per item, in output order
  std::vector<Json> items;        // an Object's values or an Array's items
};

Json jsonObject();
Json jsonArray();
Json jsonText(std::string text);
Json jsonLiteral(std::string literal);                  // a number, true, false
Json jsonTexts(const std::vector<std::string>& texts);  // an array of strings

// Appends a member to an object, or an item to an array; returns it.
Json& set(Json& object, std::string key, Json value);
Json& push(Json& array, Json value);

// The value as JSON.stringify(value, null, 2) lays it out: two blanks per
// level, an empty object or array as {} or [], then a line feed.
void writeJson(OutputFile& f, const Json& value);

}  // namespace apikit
