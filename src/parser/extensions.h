// Run-time registry of the custom option extensions, and re-reading of an
// options message through it.
#pragma once

#include <google/protobuf/descriptor.h>
#include <google/protobuf/dynamic_message.h>
#include <google/protobuf/message.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <utility>

#include "base/error.h"

namespace apikit {

struct ExtensionRegistry {
  std::map<std::string, const google::protobuf::FieldDescriptor*> byName;
  std::map<std::pair<std::string, int>, const google::protobuf::FieldDescriptor*> byNumber;

  Status registerExtension(const google::protobuf::FieldDescriptor* ext);
  bool isRegistered(const google::protobuf::FieldDescriptor* ext) const;
};

Status registerAllExtensions(ExtensionRegistry& reg, const google::protobuf::FileDescriptor& file);
Status registerAllExtensions(ExtensionRegistry& reg, const google::protobuf::Descriptor& message);

// An options message re-read with the registry: a dynamic message over the
// request's own google.protobuf.*Options type.
struct OptionsMessage {
  std::unique_ptr<google::protobuf::DynamicMessageFactory> factory;
  std::unique_ptr<google::protobuf::Message> message;  // null when the pool lacks the type
};

// typeName is "google.protobuf.FileOptions" or "google.protobuf.MethodOptions";
// bytes is the encoded options message as the request carries it.
Status rereadOptions(const google::protobuf::DescriptorPool& pool, const std::string& typeName,
                     const std::string& bytes, OptionsMessage& out);

// The set fields of a re-read message, standard ones and registered
// extensions, in a fixed order (field number).
std::vector<const google::protobuf::FieldDescriptor*> setFields(const google::protobuf::Message& m,
                                                                const ExtensionRegistry* reg);

}  // namespace apikit
