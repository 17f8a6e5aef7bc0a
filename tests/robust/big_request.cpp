// A request of about 100 MB: the example API, a generated structure file of
// a few thousand messages, and a file that nothing generates or imports
// carrying long comments, as protoc sends them. The plug-in must answer it
// whole, with a peak memory of a few times the request's size.
// Registered with the label "heavy" (ctest -LE heavy skips it).
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include "gen/outputs.h"
#include "requests.h"

namespace apikit::testing {
namespace {

using google::protobuf::FieldDescriptorProto;
using google::protobuf::FileDescriptorProto;

constexpr size_t kMiB = size_t(1) << 20;

// A structure file of `count` messages of five fields each, to generate.
FileDescriptorProto manyMessages(int count) {
  FileDescriptorProto f;
  f.set_name("bulk/many.proto");
  f.set_package("bulk");
  f.set_syntax("proto3");
  f.mutable_options()->set_go_package("example.com/bulk");
  for (int i = 0; i < count; ++i) {
    auto* m = f.add_message_type();
    m->set_name("Message" + std::to_string(i));
    const FieldDescriptorProto::Type types[] = {
        FieldDescriptorProto::TYPE_STRING, FieldDescriptorProto::TYPE_INT64,
        FieldDescriptorProto::TYPE_FLOAT, FieldDescriptorProto::TYPE_BOOL,
        FieldDescriptorProto::TYPE_STRING};
    for (int j = 0; j < 5; ++j) {
      auto* field = m->add_field();
      field->set_name("field_" + std::to_string(j));
      field->set_number(j + 1);
      field->set_label(j == 4 ? FieldDescriptorProto::LABEL_REPEATED
                              : FieldDescriptorProto::LABEL_OPTIONAL);
      field->set_type(types[j]);
    }
  }
  return f;
}

// A file that no other file needs, with `bytes` of comments.
FileDescriptorProto unusedWithComments(size_t bytes) {
  FileDescriptorProto f;
  f.set_name("bulk/notes.proto");
  f.set_package("notes");
  f.set_syntax("proto3");
  f.mutable_options()->set_go_package("example.com/notes");
  f.add_message_type()->set_name("Note");
  const std::string comment(64 * 1024, 'c');
  for (size_t done = 0; done < bytes; done += comment.size()) {
    auto* loc = f.mutable_source_code_info()->add_location();
    loc->add_path(4);
    loc->add_path(0);
    for (int s : {1, 0, 10}) loc->add_span(s);
    loc->set_leading_comments(comment);
  }
  return f;
}

struct ChildRun {
  int exitCode = -1;
  long maxRssKiB = 0;
};

// Runs the plug-in with stdin and stdout redirected to files; its peak RSS
// from the kernel's accounting of that child alone.
ChildRun runWithRusage(const fs::path& in, const fs::path& out, const fs::path& err) {
  ChildRun r;
  pid_t pid = fork();
  if (pid == 0) {
    int fdIn = open(in.c_str(), O_RDONLY);
    int fdOut = open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    int fdErr = open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (fdIn < 0 || fdOut < 0 || fdErr < 0) _exit(127);
    dup2(fdIn, 0);
    dup2(fdOut, 1);
    dup2(fdErr, 2);
    std::string plugin = pluginPath().string();
    execl(plugin.c_str(), plugin.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid > 0 && wait4(pid, &status, 0, &usage) == pid && WIFEXITED(status)) {
    r.exitCode = WEXITSTATUS(status);
    r.maxRssKiB = usage.ru_maxrss;
  }
  return r;
}

TEST(Resources, HundredMegabyteRequestInMemoryProportionalToIt) {
  auto req = exampleRequest();
  // Nothing imports the unused file: it may stand first, before the
  // library files, as imports-first order allows.
  CodeGeneratorRequest big;
  *big.add_proto_file() = unusedWithComments(96 * kMiB);
  for (const auto& f : req.proto_file()) *big.add_proto_file() = f;
  *big.add_proto_file() = manyMessages(5000);
  *big.mutable_file_to_generate() = req.file_to_generate();
  big.add_file_to_generate("bulk/many.proto");
  const std::string bytes = bytesOf(big);
  ASSERT_GE(bytes.size(), 96 * kMiB);

  TempDir dir;
  writeFile(dir.path / "request.bin", bytes);
  auto r = runWithRusage(dir.path / "request.bin", dir.path / "response.bin", dir.path / "err");
  ASSERT_EQ(r.exitCode, 0) << readFile(dir.path / "err");
  CodeGeneratorResponse resp;
  ASSERT_TRUE(resp.ParseFromString(readFile(dir.path / "response.bin")));
  ASSERT_FALSE(resp.has_error()) << resp.error().substr(0, 500);
  ASSERT_EQ(resp.file_size(), static_cast<int>(kAlwaysWritten));
  size_t responseBytes = 0;
  for (const auto& f : resp.file()) responseBytes += f.content().size();
  EXPECT_NE(resp.file(6).content().find("Message4999"), std::string::npos);

  // The request is held about three times (its bytes, the decoded request,
  // the linked descriptors' copy of the comments), the response once or
  // twice, plus the program: 321 MiB for 96 and 20 MiB when this was written.
  const double peak = static_cast<double>(r.maxRssKiB) * 1024;
  const double bound = 3.5 * static_cast<double>(bytes.size()) +
                       2.0 * static_cast<double>(responseBytes) + 48.0 * kMiB;
  EXPECT_LT(peak, bound) << "peak RSS " << peak / kMiB << " MiB for a request of "
                         << bytes.size() / kMiB << " MiB and a response of " << responseBytes / kMiB
                         << " MiB";
  std::printf("request %zu MiB, response %zu MiB, peak RSS %.0f MiB\n", bytes.size() / kMiB,
              responseBytes / kMiB, peak / kMiB);
}

}  // namespace
}  // namespace apikit::testing
