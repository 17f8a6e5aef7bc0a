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

}  // namespace apikit
