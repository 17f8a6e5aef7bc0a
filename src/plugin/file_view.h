// One file of the compiler request as the parsers see it.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/descriptor.pb.h>

#include <string>

namespace apikit {

struct FileView {
  const google::protobuf::FileDescriptor* desc = nullptr;
  // The request's own descriptor proto: its options hold the custom options
  // as unknown fields.
  const google::protobuf::FileDescriptorProto* proto = nullptr;
  std::string goImportPath;
  std::string goPackageName;
  bool generate = false;
};

}  // namespace apikit
