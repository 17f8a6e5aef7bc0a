// Every refusal of the front end as a typed function over its row of the
// table in refusals.h, in the table's order.
#pragma once

#include <string>

#include "base/error.h"
#include "parser/refusals.h"

namespace apikit::errors {

// The service file and its options.

// packagePart: the last part of the service file's package.
inline Error noFileOptions(const std::string& packagePart) {
  // The braced list is positional, so its order has to agree with the table row. As the values are
  // all strings, two swapped ones still compile and only garble the message.
  return fill(Id::noFileOptions, {packagePart});
}
inline Error fileOptionMustBe(const std::string& option, const std::string& file,
                              const std::string& kind) {
  return fill(Id::fileOptionMustBe, {option, file, kind});
}
inline Error methodOptionMustBe(const std::string& option, const std::string& method,
                                const std::string& file, const std::string& kind) {
  return fill(Id::methodOptionMustBe, {option, method, file, kind});
}
inline Error tooManyServices(const std::string& file) { return fill(Id::tooManyServices, {file}); }
inline Error dontMixMethodsAndStructs(const std::string& file) {
  return fill(Id::dontMixMethodsAndStructs, {file});
}
inline Error clientStreaming(const std::string& method) {
  return fill(Id::clientStreaming, {method});
}
// Takes the auth type before the method, the reverse of authNotInLastFileOptions below.
inline Error authNotAllowed(const std::string& authType, const std::string& method) {
  return fill(Id::authNotAllowed, {authType, method});
}
inline Error httpMethodNotSupported(const std::string& httpMethod, const std::string& method) {
  return fill(Id::httpMethodNotSupported, {httpMethod, method});
}
inline Error httpMethodNotLowerCase(const std::string& httpMethod, const std::string& method) {
  return fill(Id::httpMethodNotLowerCase, {httpMethod, method});
}
// The second value is a file here, not a method as in the two functions above.
inline Error httpMethodNotServed(const std::string& httpMethod, const std::string& file) {
  return fill(Id::httpMethodNotServed, {httpMethod, file});
}
inline Error routeWithoutSlash(const std::string& route, const std::string& method) {
  return fill(Id::routeWithoutSlash, {route, method});
}
inline Error routeBreaksString(const std::string& method) {
  return fill(Id::routeBreaksString, {method});
}
inline Error routeParamNotName(const std::string& param, const std::string& method) {
  return fill(Id::routeParamNotName, {param, method});
}
inline Error queryItemNotName(const std::string& item, const std::string& method) {
  return fill(Id::queryItemNotName, {item, method});
}
// Parser::finish() passes the first character that is not allowed, as a whole UTF-8 character: for
// "é" both bytes go in, so the message never holds half a character. Segments that begin with ':'
// are not checked this way.
inline Error routeCharacterNotAllowed(const std::string& route, const std::string& method,
                                      const std::string& character) {
  return fill(Id::routeCharacterNotAllowed, {route, method, character});
}
// The segment is ".", ".." or empty. An empty one is refused only when another segment follows it,
// so a trailing slash does not lead here.
inline Error routeSegmentNotAllowed(const std::string& route, const std::string& method,
                                    const std::string& segment) {
  return fill(Id::routeSegmentNotAllowed, {route, method, segment});
}
inline Error routeParamProto(const std::string& method) {
  return fill(Id::routeParamProto, {method});
}
inline Error queryItemProto(const std::string& method) {
  return fill(Id::queryItemProto, {method});
}
inline Error getWithRequiredFields(const std::string& method, const std::string& input) {
  return fill(Id::getWithRequiredFields, {method, input});
}
// Parser::finish() returns this from two passes: first for routes of equal routeShape, then, once
// the segments are checked, for routes of equal matchedShape. In the second, "/users/:id" and
// "/Users/:name" both become "/USERS/:" and clash if their HTTP methods are equal. httpMethod and
// route are those of the earlier method, so the later one's own spelling is not passed.
inline Error sameRoute(const std::string& later, const std::string& earlier,
                       const std::string& httpMethod, const std::string& route) {
  return fill(Id::sameRoute, {later, earlier, httpMethod, route});
}
// Returned when the type is neither declared nor readable from an imported file. Files under
// google/protobuf/ are not read on demand, so their types end here too unless already declared.
inline Error inputNotDeclared(const std::string& type, const std::string& method) {
  return fill(Id::inputNotDeclared, {type, method});
}
inline Error outputNotDeclared(const std::string& type, const std::string& method) {
  return fill(Id::outputNotDeclared, {type, method});
}
// Parser::finish() can decide this only after the last file, because it holds every method against
// the final supportedAuthTypes; file is the last service file.
inline Error authNotInLastFileOptions(const std::string& method, const std::string& authType,
                                      const std::string& file) {
  return fill(Id::authNotInLastFileOptions, {method, authType, file});
}
inline Error statusField(const std::string& output, const std::string& method) {
  return fill(Id::statusField, {output, method});
}
inline Error contextNameNotIdentifier(const std::string& name, const std::string& authType) {
  return fill(Id::contextNameNotIdentifier, {name, authType});
}
// The type comes first here, while contextNameNotIdentifier starts with the name. It is returned
// only when no schema type read so far and no type in the imported files has that generated name.
inline Error contextTypeUnsupported(const std::string& type, const std::string& name,
                                    const std::string& authType) {
  return fill(Id::contextTypeUnsupported, {type, name, authType});
}
inline Error extensionRegistered(const std::string& fullName) {
  return fill(Id::extensionRegistered, {fullName});
}
// Names the extendee as well, since an extension number is unique only within the message it
// extends.
inline Error extensionNumberRegistered(int number, const std::string& extendee) {
  return fill(Id::extensionNumberRegistered, {std::to_string(number), extendee});
}
inline Error invalidWireFormat(const std::string& typeName) {
  return fill(Id::invalidWireFormat, {typeName});
}

// The structure files.

inline Error groupField(const std::string& field, const std::string& file,
                        const std::string& message) {
  return fill(Id::groupField, {field, file, message});
}
// The file leads here, whereas groupField and anyField begin with the field.
inline Error boolMapKey(const std::string& file, const std::string& message,
                        const std::string& field) {
  return fill(Id::boolMapKey, {file, message, field});
}
inline Error anyField(const std::string& field, const std::string& message,
                      const std::string& file) {
  return fill(Id::anyField, {field, message, file});
}
// Reading an imported type can add further field types to the list being checked, so the field
// named may belong to a message that was only reached through another.
inline Error fieldTypeNotDeclared(const std::string& field, const std::string& message,
                                  const std::string& type) {
  return fill(Id::fieldTypeNotDeclared, {field, message, type});
}

// Names declared twice: file the generated file, first the element that
// declared the name first.
inline Error declaredTwice(const std::string& file, const std::string& name,
                           const std::string& first, const std::string& second) {
  return fill(Id::declaredTwice, {file, name, first, second});
}

// A field or a oneof group of message M of file F named __proto__.
inline Error protoMember(bool oneof, const std::string& message, const std::string& file) {
  // Both rows take the same two values; the flag only picks the row. The member's name needs no
  // argument because it is __proto__ in either case.
  return fill(oneof ? Id::oneofProto : Id::fieldProto, {message, file});
}

}  // namespace apikit::errors
