// A protoc plug-in for the declared names tests: builds the model as the
// plug-in does and answers with one file, declared_names.txt, which holds
// "FILE NAME" for every name the outputs declare at their top level (a
// module's or the Go package's scope). A schema the front end refuses is
// the response's error.
#include <google/protobuf/compiler/plugin.pb.h>

#include <iostream>
#include <string>
#include <vector>

#include "base/fd.h"
#include "gen/outputs.h"
#include "parser/parser.h"
#include "plugin/request.h"
#include "view/generator.h"

namespace apikit {
namespace {

Status dumpNames(const std::string& bytes, std::string& text) {
  Request req;
  if (Status err = loadRequest(bytes, req)) return err;
  Parser parser;
  for (const auto& file : req.files) {
    if (!file.generate) continue;
    if (Status err = parser.parseFile(file)) return err;
  }
  if (Status err = parser.finish()) return err;
  std::shared_ptr<Generator> g = newGenerator(parser);
  g->openapi = req.params.openapi;
  g->tsConstEnums = req.params.tsConstEnums;
  g->int64String = req.params.int64String;
  std::vector<Declaration> log;
  if (Declared twice = declareOutputNames(*g, &log)) {
    return Error{twice->file + " would declare " + twice->name + " twice"};
  }
  for (const Declaration& d : log) {
    if (d.depth == 0) text += d.file + " " + d.name + "\n";
  }
  return std::nullopt;
}

}  // namespace
}  // namespace apikit

int main() {
  std::string bytes;
  if (apikit::readAll(0, bytes) != 0) return 1;
  google::protobuf::compiler::CodeGeneratorResponse resp;
  resp.set_supported_features(
      google::protobuf::compiler::CodeGeneratorResponse::FEATURE_PROTO3_OPTIONAL);
  std::string text;
  if (apikit::Status err = apikit::dumpNames(bytes, text)) {
    resp.set_error(err->text);
  } else {
    auto* file = resp.add_file();
    file->set_name("declared_names.txt");
    file->set_content(text);
  }
  return resp.SerializeToOstream(&std::cout) ? 0 : 1;
}
