#pragma once

#include <google/protobuf/arena.h>
#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/descriptor.h>

#include <memory>
#include <string>
#include <vector>

#include "plugin/file_view.h"
#include "plugin/params.h"

namespace apikit {

// A decoded request with its linked descriptors and one view per file. The
// message lives on an arena: decoding allocates less, and freeing it is
// giving back a few blocks.
struct Request {
  std::unique_ptr<google::protobuf::Arena> arena;
  google::protobuf::compiler::CodeGeneratorRequest* proto = nullptr;  // on arena
  Params params;
  std::unique_ptr<google::protobuf::DescriptorPool> pool;
  std::vector<FileView> files;  // request order
};

// Decodes the bytes, reads the parameters, links the descriptors and
// resolves the Go packages. Errors are run errors.
Status loadRequest(const std::string& bytes, Request& out);

}  // namespace apikit
