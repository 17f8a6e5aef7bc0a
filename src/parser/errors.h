// Every refusal of the front end, in the order of the README's "When protoc
// says..." table. The texts reach users and their tools byte for byte: the
// spelling ("dont", "defintion", the doubled blank, "float64" for float) is
// part of the output. Capitals in the comments stand for the parts.
#pragma once

#include <string>

#include "base/error.h"
#include "base/quote.h"

namespace apikit::errors {

// The service file and its options.

// P: the last part of the service file's package.
inline Error noFileOptions(const std::string& packagePart) {
  return Error{"no supported types, or HTTP methods configuration found for file: " + packagePart};
}
// "option NAME [of method M] in file F must be KIND"; place as
// OptionPlace::describe writes it.
inline Error optionMustBe(const std::string& place, const std::string& kind) {
  return Error{place + " must be " + kind};
}
inline Error tooManyServices(const std::string& file) {
  return Error{"too many services (" + file + ")"};
}
inline Error dontMixMethodsAndStructs(const std::string& file) {
  return Error{"dont define messages in the file where methods are defined (" + file + ")"};
}
inline Error clientStreaming(const std::string& method) {
  return Error{"client  streaming calls are not supported (method " + method + ")"};
}
inline Error authNotAllowed(const std::string& authType, const std::string& method) {
  return Error{"auth method (" + authType + ") not allowed for method: " + method};
}
inline Error httpMethodNotSupported(const std::string& httpMethod, const std::string& method) {
  return Error{"http method (" + httpMethod + ") not supported for method: " + method};
}
inline Error httpMethodNotLowerCase(const std::string& httpMethod, const std::string& method) {
  return Error{"http method " + quote(httpMethod) + " of method " + method +
               " must be lower-case letters, such as get or post"};
}
inline Error routeWithoutSlash(const std::string& route, const std::string& method) {
  return Error{"method route (" + route +
               ") is empty or does not start with /(slash) for method: " + method};
}
inline Error routeBreaksString(const std::string& method) {
  return Error{"method route of method " + method +
               " holds a quote, a backslash or a control character"};
}
inline Error routeParamNotName(const std::string& param, const std::string& method) {
  return Error{"route parameter " + quote(param) + " of method " + method +
               " is not a name of letters, digits and _"};
}
inline Error queryItemNotName(const std::string& item, const std::string& method) {
  return Error{"query item " + quote(item) + " of method " + method +
               " is not a name of letters, digits and _"};
}
// R the route as written; C one character (a whole UTF-8 one), quoted.
inline Error routeCharacterNotAllowed(const std::string& route, const std::string& method,
                                      const std::string& character) {
  return Error{"route " + route + " of method " + method + " has the character " +
               quote(character) + ", which is not allowed in a route"};
}
// S a whole segment between slashes, quoted.
inline Error routeSegmentNotAllowed(const std::string& route, const std::string& method,
                                    const std::string& segment) {
  return Error{"route " + route + " of method " + method + " has the segment " + quote(segment) +
               ", which is not allowed in a route"};
}
inline Error routeParamProto(const std::string& method) {
  return Error{"route parameter \"__proto__\" of method " + method +
               " cannot be read from the request in JavaScript: rename it"};
}
inline Error queryItemProto(const std::string& method) {
  return Error{"query item \"__proto__\" of method " + method +
               " cannot be read from the request in JavaScript: rename it"};
}
inline Error getWithRequiredFields(const std::string& method, const std::string& input) {
  return Error{"method " + method + " uses get, whose requests carry no body, but its input " +
               input + " has required fields: give it an empty input or another http method"};
}
// B the later method, A the earlier one.
inline Error sameRoute(const std::string& later, const std::string& earlier,
                       const std::string& httpMethod, const std::string& route) {
  return Error{"method " + later + " has the same http method and route as method " + earlier +
               ": " + httpMethod + " " + route};
}
inline Error methodMessageNotDeclared(bool output, const std::string& type,
                                      const std::string& method) {
  return Error{std::string(output ? "output" : "input") + " message " + type + " of method " +
               method + " is declared in none of the structure files to generate"};
}
inline Error authNotInLastFileOptions(const std::string& method, const std::string& authType,
                                      const std::string& file) {
  return Error{"method " + method + " uses auth type " + authType + ", which the file options of " +
               file + ", read last, do not list"};
}
inline Error statusField(const std::string& output, const std::string& method) {
  return Error{"output message " + output + " of method " + method +
               " has a field named status, which the answer's status would overwrite"};
}
inline Error contextNameNotIdentifier(const std::string& name, const std::string& authType) {
  return Error{"context name " + quote(name) + " of auth type " + quote(authType) +
               " is not an identifier"};
}
inline Error contextTypeUnsupported(const std::string& type, const std::string& name,
                                    const std::string& authType) {
  return Error{"context type " + quote(type) + " of " + quote(name) + " in auth type " +
               quote(authType) +
               " is not one of string, number, int64, float64, boolean, bool or a message "
               "or enum of the schema"};
}
inline Error extensionRegistered(const std::string& fullName) {
  return Error{"extension " + fullName + " is already registered"};
}
inline Error extensionNumberRegistered(int number, const std::string& extendee) {
  return Error{"extension number " + std::to_string(number) + " of " + extendee +
               " is already registered"};
}
inline Error invalidWireFormat(const std::string& typeName) {
  return Error{"proto: cannot parse invalid wire-format data in " + typeName};
}

// The structure files. where: "F: message M"; at: where + ", field N".

inline Error nestedMessage(const std::string& where) {
  return Error{"no message defintion nested inside other message definition allowed (" + where +
               ")"};
}
inline Error nestedEnum(const std::string& where) {
  return Error{"no enum defintion nested inside message definition allowed, use the file root (" +
               where + ")"};
}
inline Error onlyStringMapKey(const std::string& at, const std::string& keyType) {
  return Error{"only string is allowed as map key (" + at + ", key type " + keyType + ")"};
}
inline Error unsupportedFieldType(const std::string& at, const std::string& type) {
  return Error{"unsupported type of field, supported types are: string, int64, float64 (" + at +
               ", type " + type + ")"};
}
inline Error fieldTypeNotDeclared(const std::string& field, const std::string& message,
                                  const std::string& type) {
  return Error{"field " + field + " of message " + message + " has type " + type +
               ", which none of the structure files to generate declares"};
}

// A field or a oneof group of message M of file F named __proto__.
inline Error protoMember(bool oneof, const std::string& message, const std::string& file) {
  return Error{std::string(oneof ? "oneof" : "field") + " __proto__ of message " + message + " (" +
               file + ") cannot be read from JSON in JavaScript: rename it"};
}

}  // namespace apikit::errors
