// Compiler requests and responses for the benchmark, without protoc in the
// timed loop.
//
//   bench_request build SET.pb OUT.bin [PARAMETER]
//       wraps a FileDescriptorSet (protoc --descriptor_set_out
//       --include_imports) into a CodeGeneratorRequest; every file outside
//       google/protobuf/ is a file to generate, in set order (imports first).
//   bench_request inspect RESPONSE.bin
//       prints "files N content C error E" of a CodeGeneratorResponse and
//       exits 1 when it carries an error.
//   bench_request extract RESPONSE.bin DIR
//       writes the response's files under DIR.
#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/descriptor.pb.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace {

bool readFile(const char* path, std::string& out) {
  std::ifstream in(path, std::ios::binary);
  if (!in) return false;
  out.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  return true;
}

int build(const char* setPath, const char* outPath, const char* parameter) {
  std::string bytes;
  google::protobuf::FileDescriptorSet set;
  if (!readFile(setPath, bytes) || !set.ParseFromString(bytes)) {
    std::fprintf(stderr, "bench_request: cannot read the descriptor set %s\n", setPath);
    return 1;
  }
  google::protobuf::compiler::CodeGeneratorRequest req;
  for (const auto& file : set.file()) {
    if (file.name().rfind("google/protobuf/", 0) != 0) req.add_file_to_generate(file.name());
    *req.add_proto_file() = file;
  }
  if (parameter) req.set_parameter(parameter);
  auto* version = req.mutable_compiler_version();
  version->set_major(3);
  version->set_minor(21);
  version->set_patch(12);
  std::ofstream out(outPath, std::ios::binary);
  if (!req.SerializeToOstream(&out)) {
    std::fprintf(stderr, "bench_request: cannot write %s\n", outPath);
    return 1;
  }
  return 0;
}

// Writes every file of a response under dir (for looking at the output, or
// feeding one file to the Go re-printer alone).
int extract(const char* path, const std::string& dir) {
  std::string bytes;
  google::protobuf::compiler::CodeGeneratorResponse resp;
  if (!readFile(path, bytes) || !resp.ParseFromString(bytes)) {
    std::fprintf(stderr, "bench_request: cannot read the response %s\n", path);
    return 1;
  }
  for (const auto& f : resp.file()) {
    const std::filesystem::path target = std::filesystem::path(dir) / f.name();
    std::filesystem::create_directories(target.parent_path());
    std::ofstream out(target, std::ios::binary);
    out << f.content();
    if (!out) return 1;
  }
  return 0;
}

int inspect(const char* path) {
  std::string bytes;
  google::protobuf::compiler::CodeGeneratorResponse resp;
  if (!readFile(path, bytes) || !resp.ParseFromString(bytes)) {
    std::fprintf(stderr, "bench_request: cannot read the response %s\n", path);
    return 1;
  }
  size_t content = 0;
  for (const auto& f : resp.file()) content += f.content().size();
  std::printf("files %d content %zu error %s\n", resp.file_size(), content,
              resp.has_error() ? resp.error().substr(0, 200).c_str() : "-");
  return resp.has_error() ? 1 : 0;
}

}  // namespace

int main(int argc, char** argv) {
  const std::string cmd = argc > 1 ? argv[1] : "";
  if (cmd == "build" && (argc == 4 || argc == 5)) {
    return build(argv[2], argv[3], argc == 5 ? argv[4] : nullptr);
  }
  if (cmd == "inspect" && argc == 3) return inspect(argv[2]);
  if (cmd == "extract" && argc == 4) return extract(argv[2], argv[3]);
  std::fprintf(stderr,
               "usage: %s build SET.pb OUT.bin [PARAMETER]\n"
               "       %s inspect RESPONSE.bin\n"
               "       %s extract RESPONSE.bin DIR\n",
               argv[0], argv[0], argv[0]);
  return 2;
}
