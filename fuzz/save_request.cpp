// A stand-in plug-in that saves the compiler request it is given, for the
// seed corpus: to the file named by APIKIT_SEED, without source code info
// (the plug-in reads none, and smaller seeds fuzz faster) unless
// APIKIT_SEED_SOURCE_INFO is set. It answers with the supported features
// and no files.
#include <google/protobuf/compiler/plugin.pb.h>

#include <cstdlib>
#include <fstream>
#include <iostream>
#include <iterator>
#include <string>

int main() {
  const char* path = std::getenv("APIKIT_SEED");
  if (!path) {
    std::cerr << "save_request: APIKIT_SEED is not set\n";
    return 1;
  }
  std::string bytes((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
  google::protobuf::compiler::CodeGeneratorRequest req;
  if (!req.ParseFromString(bytes)) {
    std::cerr << "save_request: the request does not decode\n";
    return 1;
  }
  if (!std::getenv("APIKIT_SEED_SOURCE_INFO")) {
    for (auto& file : *req.mutable_proto_file()) file.clear_source_code_info();
    bytes = req.SerializeAsString();
  }
  std::ofstream(path, std::ios::binary) << bytes;
  google::protobuf::compiler::CodeGeneratorResponse resp;
  resp.set_supported_features(
      google::protobuf::compiler::CodeGeneratorResponse::FEATURE_PROTO3_OPTIONAL);
  resp.SerializeToOstream(&std::cout);
  return 0;
}
