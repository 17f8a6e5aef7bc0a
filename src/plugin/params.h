// Plug-in parameters and the Go package of every file.
#pragma once

#include <google/protobuf/compiler/plugin.pb.h>

#include <map>
#include <string>
#include <vector>

#include "base/error.h"

namespace apikit {

struct Params {
  std::map<std::string, std::string> importPaths;   // from M<file>=<path>[;<name>]
  std::map<std::string, std::string> packageNames;  // from M<file>=<path>;<name>
  std::string paths;
  std::string module;
  bool annotateCode = false;
};

Status parseParameters(const std::string& text, Params& out);

struct GoPackage {
  std::string importPath;
  std::string packageName;
};

// Import path and package name of every file of the request, in request order.
Status resolveGoPackages(const google::protobuf::compiler::CodeGeneratorRequest& req,
                         const Params& params, std::vector<GoPackage>& out);

}  // namespace apikit
