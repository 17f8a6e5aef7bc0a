/*
 * Decodes the compiler's request and ties each file's message, linked descriptor and Go package
 * into one view. Parameters are read before linking, Go packages are resolved last, and the first
 * failure ends the run. The three lists are joined by index, so each must keep the order of
 * proto_file. The views point into the arena and the pool, so the Request has to outlive them.
 */
#include "plugin/request.h"

#include <set>

#include "base/quote.h"

namespace apikit {

namespace gp = google::protobuf;

namespace {

struct CollectErrors : gp::DescriptorPool::ErrorCollector {
  std::string text;
  void AddError(const std::string& filename, const std::string& element, const gp::Message*,
                ErrorLocation, const std::string& message) override {
    if (!text.empty()) return;  // the first one tells
    text = filename + ": " + (element.empty() ? "" : element + ": ") + message;
  }
};

}  // namespace

Status loadRequest(const std::string& bytes, Request& out) {
  google::protobuf::ArenaOptions options;
  options.start_block_size = size_t{1} << 16;
  // Both sizes are 65536 bytes, so the arena's blocks start at their maximum and do not grow.
  options.max_block_size = size_t{64} << 10;
  out.arena = std::make_unique<google::protobuf::Arena>(options);
  out.proto =
      google::protobuf::Arena::CreateMessage<gp::compiler::CodeGeneratorRequest>(out.arena.get());
  if (!out.proto->ParseFromString(bytes)) {
    return Error{"cannot parse the compiler request: invalid wire-format data"};
  }
  if (auto err = parseParameters(out.proto->parameter(), out.params)) return err;
  out.pool = std::make_unique<gp::DescriptorPool>();
  std::vector<const gp::FileDescriptor*> descs;
  for (const auto& file : out.proto->proto_file()) {
    CollectErrors errors;
    // The pool links a file only against files built before it, so a file must come after its
    // imports in the request.
    const gp::FileDescriptor* d = out.pool->BuildFileCollectingErrors(file, &errors);
    if (!d) {
      return Error{"cannot link the descriptors of " + quote(file.name()) + ": " +
                   (errors.text.empty() ? "invalid descriptor" : errors.text)};
    }
    descs.push_back(d);
  }
  std::set<std::string> known;
  for (const auto& file : out.proto->proto_file()) known.insert(file.name());
  // A set: the order of the files to generate never changes the answer, so
  // of several names without a descriptor the byte-wise first is reported.
  std::set<std::string> toGenerate(out.proto->file_to_generate().begin(),
                                   out.proto->file_to_generate().end());
  for (const auto& name : toGenerate) {
    if (!known.count(name)) return Error{"no descriptor for generated file: " + name};
  }
  std::vector<GoPackage> packages;
  if (auto err = resolveGoPackages(*out.proto, out.params, packages)) return err;
  for (size_t i = 0; i < descs.size(); ++i) {
    // out.files is appended to and not cleared first, so out must come in fresh.
    FileView v;
    v.desc = descs[i];
    v.proto = &out.proto->proto_file(static_cast<int>(i));
    v.goImportPath = packages[i].importPath;
    v.goPackageName = packages[i].packageName;
    v.generate = toGenerate.count(descs[i]->name()) > 0;
    out.files.push_back(v);
  }
  return std::nullopt;
}

}  // namespace apikit
