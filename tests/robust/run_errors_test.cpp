// Every run error reaches protoc as exactly one line on standard error,
// "protoc-gen-apikit: TEXT", with exit status 1 and nothing on standard
// output, and a run that answers writes nothing on standard error: the
// protobuf library's own log lines (on invalid UTF-8, say) never get through,
// a request past protobuf's 2 GiB limit is refused while it streams in, and
// a standard output that cannot be written is a run error, not a signal.
#include <fcntl.h>
#include <google/protobuf/stubs/logging.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "requests.h"

namespace apikit::testing {
namespace {

const std::string kTypes =
    "syntax = \"proto3\";\npackage acme.shop;\noption go_package = \"example.com/shop\";\n"
    "message Item { string id = 1; }\n";

// Bytes of a request whose texts are edited after protoc built it; the
// library's note on invalid UTF-8 while encoding them is not wanted here.
std::string editedRequest(const std::function<void(CodeGeneratorRequest&)>& edit) {
  auto req = requestFor({{"types.proto", kTypes}});
  edit(req);
  google::protobuf::LogSilencer quiet;
  return bytesOf(req);
}

// The plug-in on `input` with its standard output a pipe whose reading end
// is closed before it starts.
CommandResult runIntoClosedPipe(const std::string& input) {
  TempDir dir;
  writeFile(dir.path / "in", input);
  CommandResult r;
  int fds[2];
  if (pipe(fds) != 0) return r;
  close(fds[0]);
  pid_t pid = fork();
  if (pid == 0) {
    int in = open((dir.path / "in").c_str(), O_RDONLY);
    int err = open((dir.path / "err").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    if (in < 0 || err < 0) _exit(127);
    dup2(in, 0);
    dup2(fds[1], 1);
    dup2(err, 2);
    std::string plugin = pluginPath().string();
    execl(plugin.c_str(), plugin.c_str(), static_cast<char*>(nullptr));
    _exit(127);
  }
  close(fds[1]);
  int status = 0;
  if (pid > 0 && waitpid(pid, &status, 0) == pid && WIFEXITED(status)) {
    r.exitCode = WEXITSTATUS(status);
  }
  r.err = readFile(dir.path / "err");
  return r;
}

struct RunError {
  const char* label;
  std::function<CommandResult()> run;
  std::string text;  // the line after "protoc-gen-apikit: "
};

void PrintTo(const RunError& c, std::ostream* os) { *os << c.label; }

class RunErrors : public ::testing::TestWithParam<RunError> {};

TEST_P(RunErrors, ExactlyOneLineAndStatusOne) {
  auto r = GetParam().run();
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_EQ(r.err, "protoc-gen-apikit: " + GetParam().text + "\n");
}

const std::string kTooLarge =
    "compiler request too large: more than 2147483647 bytes (2 GiB), the most one protobuf "
    "message can hold";

INSTANTIATE_TEST_SUITE_P(
    Robust, RunErrors,
    ::testing::Values(
        RunError{"truncated",
                 [] {
                   std::string bytes = bytesOf(exampleRequest());
                   return runPluginOn(bytes.substr(0, bytes.size() / 2));
                 },
                 "cannot parse the compiler request: invalid wire-format data"},
        // The library notes the invalid UTF-8 of the file names, then the
        // stray last byte makes the request undecodable.
        RunError{"invalid_utf8_then_undecodable",
                 [] {
                   return runPluginOn(editedRequest([](CodeGeneratorRequest& req) {
                                        req.mutable_proto_file(0)->set_name("\xff.proto");
                                        req.set_file_to_generate(0, "\xff.proto");
                                      }) +
                                      "\xff");
                 },
                 "cannot parse the compiler request: invalid wire-format data"},
        RunError{"invalid_utf8_identifier",
                 [] {
                   return runPluginOn(editedRequest([](CodeGeneratorRequest& req) {
                     req.mutable_proto_file(0)->mutable_message_type(0)->set_name("\xff");
                   }));
                 },
                 "cannot link the descriptors of \"types.proto\": types.proto: acme.shop.\xff: "
                 "\"\xff\" is not a valid identifier."},
        // Line breaks in names of a raw request stay on the one line.
        RunError{"line_break_in_identifier",
                 [] {
                   return runPluginOn(editedRequest([](CodeGeneratorRequest& req) {
                     req.mutable_proto_file(0)->mutable_message_type(0)->set_name("A\nB\r");
                   }));
                 },
                 "cannot link the descriptors of \"types.proto\": types.proto: "
                 "acme.shop.A\\nB\\r: \"A\\nB\\r\" is not a valid identifier."},
        RunError{"no_go_package",
                 [] {
                   return runPluginOn(editedRequest([](CodeGeneratorRequest& req) {
                     req.mutable_proto_file(0)->mutable_options()->clear_go_package();
                   }));
                 },
                 "unable to determine Go import path for \"types.proto\": give the file a "
                 "\"go_package\" option, or pass Mtypes.proto=<import path> as a plug-in "
                 "parameter"},
        // Streamed from a process, never stored: the plug-in stops reading
        // at the limit.
        RunError{"endless_request",
                 [] {
                   return runCommand("cat /dev/zero 2>/dev/null | " +
                                     shellQuote(pluginPath().string()));
                 },
                 kTooLarge},
        RunError{"stdout_reader_gone", [] { return runIntoClosedPipe(bytesOf(exampleRequest())); },
                 "write error: Broken pipe"},
        RunError{"stdout_full",
                 [] {
                   return runCommand(shellQuote(pluginPath().string()) + " >/dev/full",
                                     bytesOf(exampleRequest()));
                 },
                 "write error: No space left on device"}),
    [](const auto& info) { return std::string(info.param.label); });

// The example request with one byte changed at spread-out places, in two
// ways: each run either answers (exit status 0, a decodable response and
// nothing on standard error) or is a run error of one line.
TEST(RunErrors, MangledRequestsAnswerOrGiveOneLine) {
  const std::string bytes = bytesOf(exampleRequest());
  const size_t step = bytes.size() / 80 + 1;
  int answered = 0, refused = 0;
  for (size_t at = 0; at < bytes.size(); at += step) {
    for (unsigned char flip : {0xffu, 0x80u}) {
      std::string mangled = bytes;
      mangled[at] = static_cast<char>(static_cast<unsigned char>(mangled[at]) ^ flip);
      auto r = runPluginOn(mangled);
      if (r.exitCode == 0) {
        ++answered;
        EXPECT_EQ(r.err, "") << "byte " << at;
        CodeGeneratorResponse resp;
        EXPECT_TRUE(resp.ParseFromString(r.out)) << "byte " << at;
        continue;
      }
      ++refused;
      EXPECT_EQ(r.exitCode, 1) << "byte " << at << ": " << r.err;
      EXPECT_EQ(r.out, "") << "byte " << at;
      EXPECT_EQ(r.err.rfind("protoc-gen-apikit: ", 0), 0u) << "byte " << at << ": " << r.err;
      EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << "byte " << at << ": " << r.err;
    }
  }
  // Both kinds of outcome occur, so both kinds of check ran.
  EXPECT_GT(answered, 0);
  EXPECT_GT(refused, 0);
}

}  // namespace
}  // namespace apikit::testing
