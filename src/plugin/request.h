#pragma once

#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/descriptor.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/file_view.h"
#include "plugin/params.h"

namespace apikit {

// A decoded request with its linked descriptors and one view per file.
struct Request {
  google::protobuf::compiler::CodeGeneratorRequest proto;
  Params params;
  std::unique_ptr<google::protobuf::DescriptorPool> pool;
  std::vector<FileView> files;  // request order
};

// Decodes the bytes, reads the parameters, links the descriptors and
// resolves the Go packages. Errors are run errors.
Status loadRequest(const std::string& bytes, Request& out);

}  // namespace apikit
