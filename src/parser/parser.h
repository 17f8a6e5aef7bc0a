// The schema under construction: one Parser per run, fed every file to
// generate in request order.
#pragma once

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
#include "parser/extensions.h"
#include "plugin/file_view.h"
#include "schema/model.h"

namespace apikit {

// A message or enum that a parsed field, or a method's input or output,
// names; every one must be declared by a structure file to generate.
struct TypeUse {
  std::string type;     // full name, without the leading dot
  std::string field;    // empty for a method's input or output
  std::string owner;    // the field's message, or the method
  bool output = false;  // a method's output
};

// A context type that names no keyword: a message or enum of any structure
// file of the run.
struct ContextTypeUse {
  std::string type;
  std::string item;      // the context entry's name
  std::string authType;  // its auth type's name
};

struct Parser {
  std::string serviceName;
  Doc serviceDoc;
  supportedAuths supportedAuthTypes;
  std::vector<std::shared_ptr<Enum>> enums;
  std::map<std::string, std::shared_ptr<Message>> messages;
  std::vector<std::shared_ptr<Method>> methods;
  // The parse log (one line per file, one for the service file's auths),
  // named as the debug dump prints it.
  std::string junk;
  ExtensionRegistry extTypes;
  std::string goPackageName;
  // What the checks after the last file need: the types named (fields in
  // parse order, then methods in service order, then context types in
  // option order), the full names declared by structure files, the name of
  // the service file read last.
  std::vector<TypeUse> fieldTypes;
  std::vector<TypeUse> methodTypes;
  std::vector<ContextTypeUse> contextTypes;
  std::set<std::string> declaredTypes;
  std::string lastServiceFile;
  // The files parsed, and the pool of the request: the types a parsed
  // type reaches in a file that is only imported are read from it.
  std::set<std::string> parsedFiles;
  const google::protobuf::DescriptorPool* pool = nullptr;
  // Accepted, but cannot work as declared: one line each, for stderr.
  std::vector<std::string> warnings;

  // Parses one file to generate: a service file (one service, its methods
  // and file options) or a structure file (messages and enums).
  Status parseFile(const FileView& file);
  // The checks that need every file: each named type is declared (or read
  // from a file that is only imported), each context type names a message
  // or enum, each method's auth type is among the last file options', no
  // two methods share an http method and route.
  Status finish();

  // The options of one method, re-read through the registry, unchecked.
  Status parseMethodOption(const google::protobuf::MethodDescriptor& method, methodOpts& out);
};

std::vector<std::string> parseRouteParams(const std::string& route);

}  // namespace apikit
