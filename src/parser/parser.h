// The schema under construction: one Parser per run, fed every file to
// generate in request order.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "parser/extensions.h"
#include "plugin/file_view.h"
#include "schema/model.h"

namespace apikit {

extern const Error ErrTooManyServices;
extern const Error ErrDontMixMethodsAndStructs;
extern const Error ErrNoNestedMessages;
extern const Error ErrNoNestedEnums;
extern const Error ErrOnlyStringMapKey;
extern const Error ErrUnsupportedType;

struct Parser {
  std::string serviceName;
  supportedAuths supportedAuthTypes;
  std::vector<std::shared_ptr<Enum>> enums;
  std::map<std::string, std::shared_ptr<Message>> messages;
  std::vector<std::shared_ptr<Method>> methods;
  // The parse log (one line per file, one for the service file's auths)
  // and a second log that stays empty; both names are as the debug dump
  // prints them.
  std::string junk;
  std::vector<std::string> nsJunk;
  ExtensionRegistry extTypes;
  std::string goImportPath;
  std::string goPackageName;

  Status parseFile(const FileView& file);

  // Service file (methods, file options).
  Status parseFileMethods(const FileView& file);
  Status parseFileOptions(const FileView& file, fileOptions& out);
  Status getMethodOptions(const google::protobuf::MethodDescriptor& method, const fileOptions& opts,
                          std::shared_ptr<methodOptions>& out);
  Status parseMethodOption(const google::protobuf::MethodDescriptor& method, methodOpts& out);

  // Structure files (messages, enums).
  Status parseFileStructs(const FileView& file);
  Status parseMessageFields(const google::protobuf::Descriptor& message);
  Status parserMessageField(const google::protobuf::FieldDescriptor& field, Field& out);
  Status getFieldKind(const google::protobuf::FieldDescriptor& field, std::string& out);
  // parserMessageField and parseEmum: the odd spellings are the model's own
  // names.
  void parseEmum(const google::protobuf::EnumDescriptor& e);
};

std::vector<std::string> parseRouteParams(const std::string& route);
bool allMessageAreMaps(const google::protobuf::Descriptor& message);
std::string getOneOfName(const google::protobuf::FieldDescriptor& field);

}  // namespace apikit
