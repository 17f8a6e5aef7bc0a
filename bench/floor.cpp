// The least any plug-in does: decode the request, link every file's
// descriptors, and write a response of a given total size.
//
//   bench_floor BYTES < request > response
#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/descriptor.h>
#include <google/protobuf/io/coded_stream.h>
#include <google/protobuf/io/zero_copy_stream_impl.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

bool readAll(int fd, std::string& out) {
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) return true;
    if (n < 0) return false;
    out.append(buf, static_cast<size_t>(n));
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s BYTES < request > response\n", argv[0]);
    return 2;
  }
  const size_t target = std::strtoull(argv[1], nullptr, 10);
  std::string input;
  google::protobuf::compiler::CodeGeneratorRequest req;
  if (!readAll(0, input) || !req.ParseFromString(input)) return 1;
  google::protobuf::DescriptorPool pool;
  for (const auto& file : req.proto_file()) {
    if (!pool.BuildFile(file)) return 1;
  }
  google::protobuf::compiler::CodeGeneratorResponse resp;
  resp.set_supported_features(1);
  auto* file = resp.add_file();
  file->set_name("floor.txt");
  std::string* text = file->mutable_content();  // present, empty
  // The content's length for the target size, worked out on the sizes alone
  // (the length prefixes grow with it by a few bytes at most), so that the
  // text is allocated once, at its final size, as a plug-in that knows its
  // output would do.
  using google::protobuf::io::CodedOutputStream;
  const size_t overhead = resp.ByteSizeLong();
  const size_t fileBytes = file->ByteSizeLong();
  auto encodedSize = [&](size_t n) {
    const size_t fileNow = fileBytes + n + CodedOutputStream::VarintSize64(n) - 1;
    return overhead + fileNow - fileBytes + CodedOutputStream::VarintSize64(fileNow) -
           CodedOutputStream::VarintSize64(fileBytes);
  };
  size_t content = target > overhead + 16 ? target - overhead - 16 : 0;
  while (encodedSize(content) < target) ++content;
  text->reserve(content);
  text->append(content, 'x');
  // Encoded straight to stdout, as the plug-in does.
  google::protobuf::io::FileOutputStream out(1, 1 << 20);
  return resp.SerializeToZeroCopyStream(&out) && out.Flush() ? 0 : 1;
}
