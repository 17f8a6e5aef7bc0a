// The Go package name derived from an import path when none is given.
#include "plugin/params.h"

#include <gtest/gtest.h>

namespace apikit {
namespace {

// Resolves a request of one file with default parameters and returns its package name. A refusal
// comes back as "error: ..." text, so the caller's comparison fails and shows the reason.
std::string derivedName(const std::string& goPackage) {
  google::protobuf::compiler::CodeGeneratorRequest req;
  auto* file = req.add_proto_file();
  file->set_name("a.proto");
  file->mutable_options()->set_go_package(goPackage);
  std::vector<GoPackage> out;
  if (auto err = resolveGoPackages(req, Params{}, out)) return "error: " + err->text;
  return out.at(0).packageName;
}

// Characters such as '-' and '.' become '_', and a leading digit or a Go keyword gets '_' in
// front; iota is predeclared, not a keyword, so it stays.
TEST(GoPackageName, FromTheLastElementOfTheImportPath) {
  struct Case {
    const char* goPackage;
    const char* name;
  } cases[] = {
      {"example.com/shop", "shop"},
      {"example.com/shop/", "shop"},
      {"example.com/my-shop.v2", "my_shop_v2"},
      {"example.com/2d", "_2d"},
      {"example.com/func", "_func"},
      {"example.com/type", "_type"},
      {"example.com/Func", "Func"},
      {"example.com/funcs", "funcs"},
      {"example.com/iota", "iota"},
      {"example.com/shop;store", "store"},
  };
  for (const auto& c : cases) EXPECT_EQ(derivedName(c.goPackage), c.name) << c.goPackage;
}

}  // namespace
}  // namespace apikit
