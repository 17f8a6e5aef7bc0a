// The steps of Parser::parseFile that live in files of their own; nothing
// outside the parser calls them.
#pragma once

#include <string>

#include "base/error.h"
#include "parser/parser.h"
#include "plugin/file_view.h"

namespace apikit {

// A service file: its file options, its service and the methods.
Status parseFileMethods(Parser& p, const FileView& file);
// A structure file: its messages and enums.
Status parseFileStructs(Parser& p, const FileView& file);
// The oneof a field belongs to, empty for none and for a proto3 optional.
std::string getOneOfName(const google::protobuf::FieldDescriptor& field);

// A message's or enum's path in its file ("Order.Line"), and the name the
// outputs give it ("Order_Line").
std::string typePath(const google::protobuf::Descriptor& message);
std::string typePath(const google::protobuf::EnumDescriptor& e);
std::string generatedName(const google::protobuf::Descriptor& message);
std::string generatedName(const google::protobuf::EnumDescriptor& e);

// The comment and the deprecated mark of an element (see Doc); a oneof has
// no deprecated option.
Doc readDoc(const google::protobuf::Descriptor& d);
Doc readDoc(const google::protobuf::FieldDescriptor& d);
Doc readDoc(const google::protobuf::OneofDescriptor& d);
Doc readDoc(const google::protobuf::EnumDescriptor& d);
Doc readDoc(const google::protobuf::EnumValueDescriptor& d);
Doc readDoc(const google::protobuf::ServiceDescriptor& d);
Doc readDoc(const google::protobuf::MethodDescriptor& d);

// One message or enum of a file that is only imported, without what is
// nested in it.
Status readReachedMessage(Parser& p, const google::protobuf::Descriptor& message);
void readReachedEnum(Parser& p, const google::protobuf::EnumDescriptor& e);

}  // namespace apikit
