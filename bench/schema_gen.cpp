// Writes a deterministic synthetic API of a given size: one option file, the
// structure files (100 messages and 10 enums each) and one service file.
//
//   bench_schema SIZE DIR      SIZE: S, M, L, XL or a message count
//
// Every message has about ten fields of mixed shapes (scalars, enums,
// messages, lists, maps with text keys, proto3 optional, oneofs); there are a
// tenth as many methods as messages. Names are chosen so that no two
// generated Go or TypeScript declarations clash: enum values carry their
// enum's name, oneof members their message's number.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

constexpr int kMessagesPerFile = 100;
constexpr int kEnumsPerFile = 10;
constexpr int kValuesPerEnum = 5;

// A number in five digits, after a one-letter prefix when given.
std::string num(int n, const char* prefix = "") {
  char buf[24];
  std::snprintf(buf, sizeof buf, "%s%05d", prefix, n);
  return buf;
}

std::string messageName(int i) { return num(i, "M"); }
std::string enumName(int i) { return num(i, "E"); }
std::string fileName(int f) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "types_%03d.proto", f);
  return buf;
}

bool writeFile(const std::filesystem::path& path, const std::string& text) {
  std::filesystem::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

const char* kOptions = R"(syntax = "proto2";
package bench.ext;
option go_package = "example.com/bench/ext;ext";
import "google/protobuf/descriptor.proto";

message ApiSettings {
  repeated string supported_http_methods = 1;
  repeated .bench.ext.AuthDef supported_auths = 2;
}

message QueryItems {
  repeated string items = 1;
}

message AuthDef {
  optional string id = 1;
  optional string name = 2;
  map<string, string> context = 3;
}

extend google.protobuf.FileOptions {
  optional .bench.ext.ApiSettings file_options = 51001;
}

extend google.protobuf.MethodOptions {
  optional string auth_type = 51011;
  optional string http_method = 51012;
  optional string http_route = 51013;
  optional .bench.ext.QueryItems query = 51014;
  optional bool nostr = 51015;
  optional bool batch = 51016;
}
)";

const char* const kScalars[] = {"string", "int64", "float", "bool"};

// One structure file: messages [first, first+count), enums of the file.
std::string structureFile(int f, int first, int count) {
  const int firstEnum = f * kEnumsPerFile;
  std::string s;
  s += "syntax = \"proto3\";\n";
  s += "package bench.api;\n";
  s += "option go_package = \"example.com/bench/api;api\";\n";
  if (f > 0) s += "import \"" + fileName(0) + "\";\n";
  s += "\n";
  for (int e = 0; e < kEnumsPerFile; ++e) {
    const std::string E = enumName(firstEnum + e);
    s += "enum " + E + " {\n";
    for (int v = 0; v < kValuesPerEnum; ++v) {
      s += "  " + E + "_V" + std::to_string(v) + " = " + std::to_string(v) + ";\n";
    }
    s += "}\n\n";
  }
  for (int k = 0; k < count; ++k) {
    const int i = first + k;
    const std::string self = num(i);
    // Neighbours in the same file; every tenth message also points into file 0.
    const std::string next = messageName(first + (k + 1) % count);
    const std::string prev = messageName(first + (k + count - 1) % count);
    const std::string en = enumName(firstEnum + k % kEnumsPerFile);
    const std::string far = f > 0 && k % 10 == 1 ? ".bench.api." + messageName(k) : next;
    int n = 1;
    auto field = [&](const std::string& decl, const std::string& name) {
      s += "  " + decl + " " + name + " = " + std::to_string(n++) + ";\n";
    };
    s += "message " + messageName(i) + " {\n";
    field("string", "name");
    field(kScalars[i % 4], "count");
    field(kScalars[(i + 1) % 4], "ratio");
    field("bool", "active");
    field(en, "health");
    field(far, "child");
    field(i % 3 == 0 ? "repeated " + en : "repeated string", "tags");
    field("repeated " + prev, "items");
    field("map<string, " + std::string(kScalars[(i + 2) % 4]) + ">", "attrs");
    field(i % 2 == 0 ? "map<string, " + en + ">" : "map<string, " + next + ">", "labels");
    if (i % 3 == 0) field("optional string", "note");
    if (i % 4 == 1) field("optional int64", "limit");
    if (i % 2 == 0) {
      s += "  oneof choice {\n";
      s += "    string pick" + self + "_text = " + std::to_string(n++) + ";\n";
      s += "    " + next + " pick" + self + "_ref = " + std::to_string(n++) + ";\n";
      s += "  }\n";
    }
    s += "}\n\n";
  }
  return s;
}

struct Auth {
  const char* id;
  const char* name;
  const char* context;  // text-format map entries
};

const Auth kAuths[] = {
    {"user", "User",
     "context: [{ key: \"user_id\" value: \"string\" }, { key: \"app_id\" value: \"string\" }]"},
    {"admin", "Admin",
     "context: [{ key: \"admin_id\" value: \"string\" }, { key: \"level\" value: \"number\" }]"},
    {"service", "Service", ""},
};
const char* const kHttpMethods[] = {"get", "post", "put", "delete"};

std::string serviceFile(int messages, int files) {
  const int methods = messages / 10 > 0 ? messages / 10 : 1;
  std::string s;
  s += "syntax = \"proto3\";\n";
  s += "package bench.svc;\n";
  s += "option go_package = \"example.com/bench/svc;svc\";\n";
  s += "import \"google/protobuf/empty.proto\";\n";
  s += "import \"ext/options.proto\";\n";
  // Methods use the first messages, two each.
  const int usedFiles = std::min(files, (2 * methods + kMessagesPerFile - 1) / kMessagesPerFile);
  for (int f = 0; f < usedFiles; ++f) s += "import \"" + fileName(f) + "\";\n";
  s += "\n";
  s += "option (.bench.ext.file_options) = {\n";
  for (const Auth& a : kAuths) {
    s += "  supported_auths: { id: \"" + std::string(a.id) + "\" name: \"" + a.name + "\" " +
         a.context + " }\n";
  }
  for (const char* m : kHttpMethods) s += "  supported_http_methods: \"" + std::string(m) + "\"\n";
  s += "};\n\n";
  s += "service Bench {\n";
  for (int k = 0; k < methods; ++k) {
    // A get method's request has no body: its input is empty.
    const std::string in = k % 7 == 3 || k % 4 == 0
                               ? ".google.protobuf.Empty"
                               : ".bench.api." + messageName((2 * k) % messages);
    const std::string out = k % 11 == 5 ? ".google.protobuf.Empty"
                                        : ".bench.api." + messageName((2 * k + 1) % messages);
    const bool stream = k % 13 == 7;
    std::string route = "/v1/res" + num(k);
    if (k % 2 == 0) route += "/:id";
    if (k % 4 == 0) route += "/sub/:subId";
    s += "  rpc Call" + num(k) + " (" + in + ") returns (" + (stream ? "stream " : "") + out +
         ") {\n";
    s += "    option (.bench.ext.auth_type) = \"" + std::string(kAuths[k % 3].name) + "\";\n";
    s += "    option (.bench.ext.http_method) = \"" + std::string(kHttpMethods[k % 4]) + "\";\n";
    s += "    option (.bench.ext.http_route) = \"" + route + "\";\n";
    if (k % 3 == 1)
      s += "    option (.bench.ext.query) = { items: \"limit\" items: \"cursor\" };\n";
    // Streams are served over Nostr only.
    if (k % 2 == 1 || stream) s += "    option (.bench.ext.nostr) = true;\n";
    // One batch method per auth type: a batch method repeats every plain
    // method of its auth type, so more of them would make the output itself
    // grow with the square of the schema.
    if (k < 3 && !stream) s += "    option (.bench.ext.batch) = true;\n";
    s += "  }\n";
  }
  s += "}\n";
  return s;
}

int sizeMessages(const std::string& size) {
  if (size == "S") return 100;
  if (size == "M") return 1000;
  if (size == "L") return 10000;
  if (size == "XL") return 30000;
  return std::atoi(size.c_str());
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::fprintf(stderr, "usage: %s S|M|L|XL|COUNT DIR\n", argv[0]);
    return 2;
  }
  const int messages = sizeMessages(argv[1]);
  if (messages <= 0) {
    std::fprintf(stderr, "%s: bad size %s\n", argv[0], argv[1]);
    return 2;
  }
  const std::filesystem::path dir = argv[2];
  const int files = (messages + kMessagesPerFile - 1) / kMessagesPerFile;
  bool ok = writeFile(dir / "ext" / "options.proto", kOptions);
  for (int f = 0; f < files && ok; ++f) {
    const int first = f * kMessagesPerFile;
    const int count = std::min(kMessagesPerFile, messages - first);
    ok = writeFile(dir / fileName(f), structureFile(f, first, count));
  }
  ok = ok && writeFile(dir / "svc.proto", serviceFile(messages, files));
  // The file list in command-line order, for protoc.
  std::string list = "ext/options.proto\n";
  for (int f = 0; f < files; ++f) list += fileName(f) + "\n";
  list += "svc.proto\n";
  ok = ok && writeFile(dir / "files.txt", list);
  if (!ok) {
    std::fprintf(stderr, "%s: cannot write into %s\n", argv[0], dir.c_str());
    return 1;
  }
  return 0;
}
