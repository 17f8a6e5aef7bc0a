// Compiler requests built from .proto texts as protoc builds them (the
// descriptors of every file, imports first, with source info), and the
// plug-in run on them in a child process or in-process.
#pragma once

#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/descriptor.pb.h>
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "cmd/protoc-gen-apikit/driver.h"
#include "parser/parser.h"
#include "plugin/request.h"
#include "support/support.h"
#include "view/generator.h"

namespace apikit::testing {

using google::protobuf::compiler::CodeGeneratorRequest;
using google::protobuf::compiler::CodeGeneratorResponse;

// protoc's descriptor set of `files` under root, as a request that
// generates `generate` with `parameter`.
inline CodeGeneratorRequest requestFromDir(const fs::path& root,
                                           const std::vector<std::string>& files,
                                           const std::vector<std::string>& generate,
                                           const std::string& parameter = "") {
  TempDir tmp;
  fs::path set = tmp.path / "set.bin";
  std::string cmd = "cd " + shellQuote(root.string()) + " && " + shellQuote(protocPath().string()) +
                    " -I . --include_imports --include_source_info --descriptor_set_out=" +
                    shellQuote(set.string());
  for (const auto& f : files) cmd += " " + shellQuote(f);
  auto r = runCommand(cmd);
  EXPECT_EQ(r.exitCode, 0) << r.err;
  google::protobuf::FileDescriptorSet descriptors;
  EXPECT_TRUE(descriptors.ParseFromString(readFile(set)));
  CodeGeneratorRequest req;
  for (const auto& f : descriptors.file()) *req.add_proto_file() = f;
  for (const auto& g : generate) req.add_file_to_generate(g);
  if (!parameter.empty()) req.set_parameter(parameter);
  return req;
}

// The same for a tree of texts (relative path -> text); every file of it is
// generated, in map order, unless `generate` names them.
inline CodeGeneratorRequest requestFor(const std::map<std::string, std::string>& tree,
                                       std::vector<std::string> generate = {},
                                       const std::string& parameter = "") {
  TempDir dir;
  writeTree(dir.path, tree);
  std::vector<std::string> files;
  for (const auto& [name, text] : tree) files.push_back(name);
  if (generate.empty()) generate = files;
  return requestFromDir(dir.path, files, generate, parameter);
}

// The generator the plug-in builds for a tree of texts, every file of it
// generated; null (and a test failure) when the front end refuses it.
inline std::shared_ptr<Generator> generatorFor(const std::map<std::string, std::string>& tree) {
  Request req;
  if (Status err = loadRequest(requestFor(tree).SerializeAsString(), req)) {
    ADD_FAILURE() << err->text;
    return nullptr;
  }
  Parser p;
  for (const auto& file : req.files) {
    if (!file.generate) continue;
    if (Status err = p.parseFile(file)) {
      ADD_FAILURE() << err->text;
      return nullptr;
    }
  }
  if (Status err = p.finish()) {
    ADD_FAILURE() << err->text;
    return nullptr;
  }
  return newGenerator(p);
}

// The example shop API, every file generated.
inline CodeGeneratorRequest exampleRequest(const std::string& parameter = "") {
  std::vector<std::string> files = {"shop/catalog.proto", "shop/orders.proto",
                                    "shop/shop_service.proto"};
  return requestFromDir(sourceDir() / "examples", files, files, parameter);
}

inline std::string bytesOf(const google::protobuf::Message& m) {
  std::string s;
  m.SerializeToString(&s);
  return s;
}

// The built plug-in on the bytes, as protoc runs it.
inline CommandResult runPluginOn(const std::string& request) {
  return runCommand(shellQuote(pluginPath().string()), request);
}

// In-process: the response bytes, or "" with the run error's text in `error`.
inline std::string respond(const CodeGeneratorRequest& req, std::string* error = nullptr) {
  std::string out;
  Status err = runRequest(bytesOf(req), out);
  if (error) *error = err ? err->text : "";
  return out;
}

}  // namespace apikit::testing
