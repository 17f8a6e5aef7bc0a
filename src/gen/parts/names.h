// The names the outputs derive from schema elements: the generators spell
// them through these, and so does each one's list of what it declares.
#pragma once

#include <set>
#include <span>
#include <string>
#include <string_view>

#include "schema/model.h"
#include "view/generator.h"

namespace apikit {

// A method's types: M_Query, M_RouteParams, M_Input, M_Output.
std::string queryTypeName(const Method& m);
std::string routeParamsTypeName(const Method& m);
std::string inputTypeName(const Method& m);
std::string outputTypeName(const Method& m);

// An auth type's context (A + "Context") and the unions of its plain
// methods' inputs and outputs in TypeScript.
std::string contextTypeName(std::string_view auth);
std::string methodInputsName(std::string_view auth);
std::string methodOutputsName(std::string_view auth);
// Its credential source in the Go client's parameters: RetrieveAAuth.
std::string goRetrieveAuthName(std::string_view auth);

// The TypeScript check of an enum or a oneof tag type: enumCheck + type.
std::string enumCheckName(std::string_view type);

// A message's or oneof group's companions in TypeScript: the union of its
// optional fields' names (S + "OptionalField"), the list of them (S +
// "OptionalFields"), its validator's options (S + "Options") and its
// validator (S + "Validate").
std::string optionalFieldName(std::string_view type);
std::string optionalFieldsName(std::string_view type);
std::string optionsTypeName(std::string_view type);
std::string validatorName(std::string_view type);

// The validators' internals in TypeScript, spelt with a "$", which no schema
// name holds: a message's or oneof group's check function (S + "$check")
// and an enum's set of values (E + "$values").
std::string checkerName(std::string_view type);
std::string enumValuesName(std::string_view type);

// A oneof group's tag type (kind + "_type") and the tag value of one
// member (its name upper-cased).
std::string oneofTagType(const OneOf& o);
std::string oneofTagValue(const Field& member);

// A Go field of a name: title-cased (userId -> Userid).
std::string goFieldName(std::string_view name);

// The Go constants of enum values and oneof tags: UPPER alone, or type +
// "_" + UPPER where more than one value or member would declare UPPER.
struct GoConstNames {
  std::set<std::string> colliding;  // the UPPER names declared more than once

  std::string name(const std::string& type, const std::string& upper) const;
  // An enum value's constant, and a oneof member's tag constant.
  std::string ofValue(const Enum& e, const EnumValue& v) const;
  std::string ofMember(const OneOf& o, const Field& member) const;
};

GoConstNames goConstNames(const Generator& g);

// Go's keywords and predeclared identifiers, which no package-level name
// of the schema may take.
std::span<const std::string_view> goKeywords();
std::span<const std::string_view> goPredeclaredNames();

// The parameters and variables of the Go client's method functions that a
// package-level type of the same name would hide where the function names
// its input or output type.
std::span<const std::string_view> goClientLocals();

// base, with "_" appended until it is none of taken: a Go local that no
// type of the schema hides.
std::string unusedGoName(const std::set<std::string_view>& taken, std::string base);

}  // namespace apikit
