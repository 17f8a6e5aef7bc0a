// The front end under the real protoc: refusals with their exact texts, and
// the model the debug dump shows for the main paths.
#include <gtest/gtest.h>

#include "support/support.h"

namespace apikit::testing {
namespace {

// Option declarations as a service file carries them.
const std::string kOptions = R"(
import "google/protobuf/descriptor.proto";
message AuthItem { string id = 1; string name = 2; map<string, string> context = 3; }
message ApiOptions { repeated AuthItem supported_auths = 1; repeated string supported_http_methods = 2; }
message Query { repeated string items = 1; }
extend google.protobuf.FileOptions { ApiOptions file_options = 50001; }
extend google.protobuf.MethodOptions {
  string auth_type = 50011; string http_method = 50012; string http_route = 50013;
  Query query = 50014; bool nostr = 50015; bool batch = 50016;
}
)";

const std::string kFileOptions = R"(
option (file_options) = {
  supported_auths: { id: "u" name: "User" context: { key: "role" value: "string" } context: { key: "org" value: "string" } }
  supported_auths: { id: "a" name: "Admin" }
  supported_http_methods: "get" supported_http_methods: "post"
};
)";

const std::string kTypes = R"(syntax = "proto3";
package acme.shop;
option go_package = "example.com/shop";
message Item { string id = 1; }
)";

// The option declarations live in a file of their own that is generated too.
const std::string kOptsFile =
    "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n" +
    kOptions;

std::string service(const std::string& body, const std::string& extra = "") {
  return "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
         "import \"opts.proto\";\nimport \"types.proto\";\n" +
         kFileOptions + extra + "service Shop {\n" + body + "}\n";
}

std::string rpc(const std::string& name, const std::string& opts,
                const std::string& in = "acme.shop.Item",
                const std::string& out = "acme.shop.Item") {
  return "  rpc " + name + " (" + in + ") returns (" + out + ") { " + opts + " }\n";
}

const std::string kGood = "option (auth_type) = \"User\"; option (http_method) = \"get\"; ";

struct Run {
  CommandResult result;
  std::map<std::string, std::string> files;
};

Run run(const std::map<std::string, std::string>& tree, const std::vector<std::string>& files,
        const std::string& param = "") {
  TempDir dir;
  writeTree(dir.path / "in", tree);
  Run r;
  r.result = runProtoc(dir.path / "in", dir.path / "out", files, param);
  r.files = readTree(dir.path / "out");
  return r;
}

struct RefusalCase {
  const char* label;
  std::map<std::string, std::string> tree;
  std::vector<std::string> files;
  std::string param;
  std::string error;  // the full line protoc or the plug-in prints
};

class Refusal : public ::testing::TestWithParam<RefusalCase> {};

TEST_P(Refusal, ReportsTextAndNoFiles) {
  const auto& c = GetParam();
  auto r = run(c.tree, c.files, c.param);
  EXPECT_NE(r.result.exitCode, 0);
  EXPECT_NE(r.result.err.find(c.error + "\n"), std::string::npos)
      << "want: " << c.error << "\nstderr:\n"
      << r.result.err;
  EXPECT_TRUE(r.files.empty());
}

std::string resp(const std::string& text) { return "--apikit_out: " + text; }
std::string runErr(const std::string& text) { return "protoc-gen-apikit: " + text; }

std::map<std::string, std::string> withService(const std::string& svc) {
  return {{"opts.proto", kOptsFile}, {"types.proto", kTypes}, {"svc.proto", svc}};
}

std::map<std::string, std::string> structs(const std::string& body) {
  return {{"types.proto", kTypes + body}};
}

const std::vector<std::string> kBoth = {"opts.proto", "types.proto", "svc.proto"};
const std::vector<std::string> kTypesOnly = {"types.proto"};

const std::string kRoute = "option (http_route) = \"/items/:id\";";

INSTANTIATE_TEST_SUITE_P(
    FrontEnd, Refusal,
    ::testing::Values(
        RefusalCase{"three_messages_with_service",
                    withService(service(rpc("A", kGood + kRoute),
                                        "message X {} message Y {} message Z {}\n")),
                    kBoth, "", resp("dont define messages in the file where methods are defined")},
        RefusalCase{"two_services",
                    withService(service(rpc("A", kGood + kRoute), "message X {} message Y {}\n") +
                                "service Other {}\n"),
                    kBoth, "", resp("too many services")},
        RefusalCase{
            "client_streaming",
            withService(service("  rpc A (stream acme.shop.Item) returns (acme.shop.Item) { " +
                                kGood + kRoute + " }\n")),
            kBoth, "", resp("client  streaming calls are not supported")},
        RefusalCase{"bidi_streaming",
                    withService(service("  rpc A (stream acme.shop.Item) returns (stream "
                                        "acme.shop.Item) { " +
                                        kGood + kRoute + " }\n")),
                    kBoth, "", resp("client  streaming calls are not supported")},
        RefusalCase{"auth_absent",
                    withService(service(rpc("Get", "option (http_method) = \"get\"; " + kRoute))),
                    kBoth, "", resp("auth method () not allowed for method: Get")},
        RefusalCase{"http_method_case",
                    withService(service(rpc("Get",
                                            "option (auth_type) = \"User\"; option "
                                            "(http_method) = \"GET\"; " +
                                                kRoute))),
                    kBoth, "", resp("http method (GET) not supported for method: Get")},
        RefusalCase{
            "route_without_slash",
            withService(service(rpc("Get", kGood + "option (http_route) = \"users/:id\";"))), kBoth,
            "",
            resp("method route (users/:id) is empty or does not start with /(slash) for "
                 "method: Get")},
        RefusalCase{"first_failing_method",
                    withService(service(rpc("A", kGood + kRoute) + rpc("B", kGood))), kBoth, "",
                    resp("method route () is empty or does not start with /(slash) for method: B")},
        RefusalCase{"no_file_options",
                    {{"types.proto", kTypes},
                     {"svc.proto",
                      "syntax = \"proto3\";\npackage acme.api;\noption go_package = "
                      "\"example.com/api\";\nservice S {}\n"}},
                    {"types.proto", "svc.proto"},
                    "",
                    resp("no supported types, or HTTP methods configuration found for file: api")},
        RefusalCase{
            "no_package",
            {{"svc.proto",
              "syntax = \"proto3\";\noption go_package = \"example.com/api\";\nservice S {}\n"}},
            {"svc.proto"},
            "",
            resp("no supported types, or HTTP methods configuration found for file: ")},
        RefusalCase{"nested_message", structs("message Box { message Inner {} string a = 1; }\n"),
                    kTypesOnly, "",
                    resp("no message defintion nested inside other message definition allowed")},
        RefusalCase{"nested_enum", structs("message Box { enum E { A = 0; } string a = 1; }\n"),
                    kTypesOnly, "",
                    resp("no enum defintion nested inside message definition allowed, use the file "
                         "root")},
        RefusalCase{"nested_message_before_enum",
                    structs("message Box { enum E { A = 0; } message Inner {} }\n"), kTypesOnly, "",
                    resp("no message defintion nested inside other message definition allowed")},
        RefusalCase{"double_field", structs("message Box { double d = 1; }\n"), kTypesOnly, "",
                    resp("unsupported type of field, supported types are: string, int64, float64")},
        RefusalCase{"repeated_int32", structs("message Box { repeated int32 d = 1; }\n"),
                    kTypesOnly, "",
                    resp("unsupported type of field, supported types are: string, int64, float64")},
        RefusalCase{"map_int64_key", structs("message Box { map<int64, double> m = 1; }\n"),
                    kTypesOnly, "", resp("only string is allowed as map key")},
        RefusalCase{"map_bytes_value", structs("message Box { map<string, bytes> m = 1; }\n"),
                    kTypesOnly, "",
                    resp("unsupported type of field, supported types are: string, int64, float64")},
        RefusalCase{"unknown_path_type", structs(""), kTypesOnly, "paths=flat",
                    runErr("unknown path type \"flat\": want \"import\" or \"source_relative\"")},
        RefusalCase{
            "bad_annotate_code", structs(""), kTypesOnly, "annotate_code=yes",
            runErr("bad value for parameter \"annotate_code\": want \"true\" or \"false\"")},
        RefusalCase{"module_and_source_relative", structs(""), kTypesOnly,
                    "paths=source_relative,module=autogenerated",
                    runErr("cannot use module= with paths=source_relative")},
        RefusalCase{"module_mismatch", structs(""), kTypesOnly, "module=x",
                    resp("autogenerated/debug.txt: generated file does not match prefix \"x\"")},
        RefusalCase{
            "inconsistent_go_names",
            {{"a.proto", "syntax = \"proto3\";\noption go_package = \"example.com/p;one\";\n"},
             {"b.proto", "syntax = \"proto3\";\noption go_package = \"example.com/p;two\";\n"}},
            {"a.proto", "b.proto"},
            "",
            runErr("Go package example.com/p has inconsistent names one (a.proto) and two "
                   "(b.proto)")}),
    [](const auto& info) { return std::string(info.param.label); });

// Option texts that would leave a string literal or a type position of the
// generated code: refused with the response's error alone, nothing else on
// protoc's stderr, and no file.
struct OptionTextCase {
  const char* label;
  std::string fileOptions;    // the text inside option (file_options) = { ... }
  std::string methodOptions;  // the options of the one method Run
  std::string error;
};

void PrintTo(const OptionTextCase& c, std::ostream* os) { *os << c.label; }

class OptionTextRefusal : public ::testing::TestWithParam<OptionTextCase> {};

TEST_P(OptionTextRefusal, IsTheResponseErrorAndNoFiles) {
  const auto& c = GetParam();
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"opts.proto\";\nimport \"types.proto\";\noption (file_options) = {\n" +
      c.fileOptions + "\n};\nservice Shop {\n" + rpc("Run", c.methodOptions) + "}\n";
  auto r = run(withService(svc), kBoth);
  EXPECT_EQ(r.result.exitCode, 1);
  EXPECT_EQ(r.result.err, "--apikit_out: " + c.error + "\n");
  EXPECT_TRUE(r.files.empty());
}

// The User auth type with one context entry (key and value in .proto
// string syntax), and the HTTP method get.
std::string userContext(const std::string& key, const std::string& value) {
  return R"(supported_auths: { id: "u" name: "User" context: { key: ")" + key + R"(" value: ")" +
         value + R"(" } } supported_http_methods: "get")";
}

const std::string kPlainAuth = R"(supported_auths: { id: "u" name: "User" } )";

std::string listed(const std::string& methods) {
  return kPlainAuth + "supported_http_methods: [" + methods + "]";
}

std::string withRoute(const std::string& route, const std::string& httpMethod = "get") {
  return R"(option (auth_type) = "User"; option (http_method) = ")" + httpMethod +
         R"("; option (http_route) = ")" + route + "\";";
}

const std::string kRouteText =
    "method route of method Run holds a quote, a backslash or a control character";

std::string methodText(const std::string& quoted) {
  return "http method " + quoted + " of method Run must be lower-case letters, such as get or post";
}

std::string nameText(const std::string& quoted, const std::string& auth = "\"User\"") {
  return "context name " + quoted + " of auth type " + auth + " is not an identifier";
}

std::string typeText(const std::string& quoted, const std::string& name = "\"role\"",
                     const std::string& auth = "\"User\"") {
  return "context type " + quoted + " of " + name + " in auth type " + auth +
         " is not a plain type name";
}

INSTANTIATE_TEST_SUITE_P(
    FrontEnd, OptionTextRefusal,
    ::testing::Values(
        // Routes, each written into TypeScript and Go string literals.
        OptionTextCase{"route_single_quote_injection", listed(R"("get")"),
                       withRoute(R"(/x'+require('child_process').execSync('id')+')"), kRouteText},
        OptionTextCase{"route_double_quote_injection", listed(R"("get")"),
                       withRoute(R"(/x\"+func()string{panic(\"pwn\")}()+\")"), kRouteText},
        OptionTextCase{"route_backslash", listed(R"("get")"), withRoute(R"(/a\\b)"), kRouteText},
        OptionTextCase{"route_carriage_return", listed(R"("get")"), withRoute(R"(/a\rb)"),
                       kRouteText},
        OptionTextCase{"route_line_feed", listed(R"("get")"), withRoute(R"(/a\n)"), kRouteText},
        OptionTextCase{"route_tab", listed(R"("get")"), withRoute(R"(/a\tb)"), kRouteText},
        OptionTextCase{"route_delete_character", listed(R"("get")"), withRoute(R"(/a\x7f)"),
                       kRouteText},
        // The existing route check comes first.
        OptionTextCase{"route_without_slash_with_quote", listed(R"("get")"), withRoute("x'"),
                       "method route (x') is empty or does not start with /(slash) for method: "
                       "Run"},

        // HTTP methods, listed in the file options so that only their text
        // is at fault.
        OptionTextCase{"http_method_injection",
                       listed(R"("get", "get('/pwn', (q,s)=>s.send(process.env)); app.get")"),
                       withRoute("/a", "get('/pwn', (q,s)=>s.send(process.env)); app.get"),
                       methodText(R"("get('/pwn', (q,s)=>s.send(process.env)); app.get")")},
        OptionTextCase{"http_method_upper_case", listed(R"("get", "GET")"), withRoute("/a", "GET"),
                       methodText(R"("GET")")},
        OptionTextCase{"http_method_capitalised", listed(R"("post", "Post")"),
                       withRoute("/a", "Post"), methodText(R"("Post")")},
        OptionTextCase{"http_method_empty", listed(R"("get", "")"), withRoute("/a", ""),
                       methodText(R"("")")},
        OptionTextCase{"http_method_with_tab", listed(R"("get\t")"), withRoute("/a", R"(get\t)"),
                       methodText(R"("get\t")")},
        // Not listed: the existing error, before the route's text.
        OptionTextCase{"http_method_not_listed_first", listed(R"("get")"), withRoute("/a'", "GET"),
                       "http method (GET) not supported for method: Run"},
        // The route's text before the HTTP method's.
        OptionTextCase{"route_before_http_method", listed(R"("GET")"), withRoute("/a'", "GET"),
                       kRouteText},

        // Auth contexts.
        OptionTextCase{"context_type_go_injection",
                       userContext("role", R"(string\n}\nfunc init() { panic(\"pwn\") }\ntype )"
                                           R"(Zz struct {\nQ int)"),
                       withRoute("/a"),
                       typeText(R"("string\n}\nfunc init() { panic(\"pwn\") }\ntype Zz struct )"
                                R"({\nQ int")")},
        OptionTextCase{"context_name_backtick", userContext(R"(user_id`json:\"x\"` //)", "string"),
                       withRoute("/a"), nameText(R"("user_id`json:\"x\"` //")")},
        OptionTextCase{"context_name_empty", userContext("", "string"), withRoute("/a"),
                       nameText(R"("")")},
        OptionTextCase{"context_name_leading_digit", userContext("9lives", "string"),
                       withRoute("/a"), nameText(R"("9lives")")},
        OptionTextCase{"context_name_delete_character", userContext(R"(a\x7f)", "string"),
                       withRoute("/a"), nameText(R"("a\x7f")")},
        OptionTextCase{"context_type_map", userContext("role", "map<string,string>"),
                       withRoute("/a"), typeText(R"("map<string,string>")")},
        OptionTextCase{"context_type_union", userContext("role", "string | null"), withRoute("/a"),
                       typeText(R"("string | null")")},
        OptionTextCase{"context_type_tab", userContext("role", R"(string\t)"), withRoute("/a"),
                       typeText(R"("string\t")")},
        OptionTextCase{"context_type_empty", userContext("role", ""), withRoute("/a"),
                       typeText(R"("")")},
        // Per item the name first.
        OptionTextCase{"context_name_before_its_type", userContext("a-b", "string | null"),
                       withRoute("/a"), nameText(R"("a-b")")},
        // Items in byte-wise order of their names, each checked whole: Zed
        // sorts before abc, and a's type before b-c's name.
        OptionTextCase{
            "context_items_in_byte_order",
            R"(supported_auths: { id: "u" name: "User" context: { key: "abc!" value: "string" } )"
            R"(context: { key: "Zed!" value: "string" } } supported_http_methods: "get")",
            withRoute("/a"), nameText(R"("Zed!")")},
        OptionTextCase{
            "context_items_checked_one_by_one",
            R"(supported_auths: { id: "u" name: "User" context: { key: "b-c" value: "string" } )"
            R"(context: { key: "a" value: "x y" } } supported_http_methods: "get")",
            withRoute("/a"), typeText(R"("x y")", R"("a")")},
        // Auth types in option order, not by name.
        OptionTextCase{
            "auth_types_in_option_order",
            R"(supported_auths: { id: "u" name: "User" context: { key: "u!" value: "string" } } )"
            R"(supported_auths: { id: "a" name: "Admin" context: { key: "a!" value: "string" } } )"
            R"(supported_http_methods: "get")",
            withRoute("/a"), nameText(R"("u!")")},
        // The auth type's name is quoted as well.
        OptionTextCase{"auth_name_quoted",
                       R"(supported_auths: { id: "u" name: "Us\"er" context: { key: "" )"
                       R"(value: "string" } } supported_http_methods: "get")",
                       R"(option (auth_type) = "Us\"er"; option (http_method) = "get"; )"
                       R"(option (http_route) = "/a";)",
                       nameText(R"("")", R"("Us\"er")")},
        // After the configuration check, before every method check.
        OptionTextCase{"context_after_configuration_check",
                       R"(supported_auths: { id: "u" name: "User" context: { key: "" )"
                       R"(value: "string" } })",
                       withRoute("/a"),
                       "no supported types, or HTTP methods configuration found for file: api"},
        OptionTextCase{"context_before_method_checks", userContext("", "string"),
                       R"(option (auth_type) = "Nobody"; option (http_method) = "GET";)",
                       nameText(R"("")")}),
    [](const auto& info) { return std::string(info.param.label); });

// Plain type names and identifiers pass, and so do non-ASCII letters in a
// route; the context reaches the debug dump as written.
TEST(FrontEnd, PlainContextTypesAndIdentifiersAreAccepted) {
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"opts.proto\";\nimport \"types.proto\";\n" +
      std::string(R"(option (file_options) = {
  supported_auths: { id: "u" name: "User" context: [
    { key: "_x" value: "[]string" }, { key: "a9" value: "*T" }, { key: "ID" value: "pkg.T" },
    { key: "n" value: "number" }, { key: "ok" value: "boolean" }, { key: "big" value: "int64" } ] }
  supported_http_methods: ["patch"]
};
service Shop {
)") + rpc("Run", withRoute("/café/:id", "patch")) +
      "}\n";
  auto r = run(withService(svc), kBoth);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  EXPECT_EQ(r.files.size(), 9u);
  EXPECT_NE(r.files["autogenerated/debug.txt"].find(
                "context:[ID=pkg.T _x=[]string a9=*T big=int64 n=number ok=boolean]"),
            std::string::npos)
      << r.files["autogenerated/debug.txt"];
}

TEST(FrontEnd, MissingGoImportPath) {
  auto r = run({{"t.proto", "syntax = \"proto3\";\nmessage A {}\n"}}, {"t.proto"});
  EXPECT_EQ(r.result.err.rfind(
                "protoc-gen-apikit: unable to determine Go import path for \"t.proto\"", 0),
            0u)
      << r.result.err;
  auto bad =
      run({{"t.proto", "syntax = \"proto3\";\noption go_package = \"plain\";\n"}}, {"t.proto"});
  EXPECT_NE(
      bad.result.err.find("protoc-gen-apikit: invalid Go import path \"plain\" for \"t.proto\""),
      std::string::npos)
      << bad.result.err;
}

TEST(FrontEnd, ErrorInSecondFileLeavesNoFiles) {
  auto r = run({{"a.proto", kTypes},
                {"b.proto",
                 "syntax = \"proto3\";\npackage b;\noption go_package "
                 "= \"example.com/b\";\nmessage B { double d = 1; }\n"}},
               {"a.proto", "b.proto"});
  EXPECT_NE(r.result.exitCode, 0);
  EXPECT_TRUE(r.files.empty());
}

const std::string kRich = R"(syntax = "proto3";
package acme.shop;
option go_package = "example.com/shop;shop";
enum Status { ALL = 0; ACTIVE = 1; INACTIVE = 2; MINUS = -1; }
message Order {
  string id = 1;
  string note = 2;
  oneof payment { string card = 3; int64 cash = 4; }
  optional string coupon = 5;
  map<string, Status> states = 6;
  repeated Order children = 7;
}
message Account { oneof login { string email = 1; string phone = 2; } }
message Empty {}
message Item { string id = 1; }
)";

std::string richService() {
  return service(rpc("getUser",
                     kGood + "option (http_route) = \"/users/:userId/posts/:postId\"; "
                             "option (query) = { items: \"zeta\" items: \"Alpha\" };",
                     "acme.shop.Empty", "acme.shop.Order") +
                 rpc("GetItem",
                     "option (auth_type) = \"Admin\"; option (http_method) = \"post\"; "
                     "option (http_route) = \"/\"; option (nostr) = true;") +
                 rpc("addUser", kGood + "option (http_route) = \"/a/:b\"; option (batch) = true;",
                     "acme.shop.Item", "acme.shop.Empty"));
}

TEST(FrontEnd, DebugDumpShowsTheSortedModel) {
  auto tree = withService(richService());
  tree["types.proto"] = kRich;
  auto r = run(tree, kBoth);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  const std::string& debug = r.files["autogenerated/debug.txt"];
  auto pos = [&](const std::string& s) {
    auto p = debug.find(s);
    EXPECT_NE(p, std::string::npos) << "missing: " << s;
    return p;
  };
  // Methods sorted byte-wise: GetItem, addUser, getUser.
  EXPECT_LT(pos("(len=7) \"GetItem\""), pos("(len=7) \"addUser\""));
  EXPECT_LT(pos("(len=7) \"addUser\""), pos("(len=7) \"getUser\""));
  // Route params and query items sorted; the route text unchanged.
  EXPECT_LT(pos("(len=6) \"postId\""), pos("(len=6) \"userId\""));
  EXPECT_LT(pos("(len=5) \"Alpha\""), pos("(len=4) \"zeta\""));
  pos("(len=28) \"/users/:userId/posts/:postId\"");
  // Enum values sorted by name, numbers kept with their sign.
  EXPECT_LT(pos("(len=6) \"ACTIVE\""), pos("(len=3) \"ALL\""));
  EXPECT_LT(pos("(len=3) \"ALL\""), pos("(len=8) \"INACTIVE\""));
  pos("number: (int64) -1");
  // Oneofs: synthetic fields and groups sorted by kind.
  EXPECT_LT(pos("kind: (string) (len=13) \"Account_login\""),
            pos("kind: (string) (len=13) \"Order_payment\""));
  pos("oneOfs: ([]*OneOf) (len=2)");
  // Empty input and output messages have zero fields.
  pos("name: (string) (len=5) \"Empty\"\n      hasZeroFields: (bool) true");
  // The parse log: one line per file, then the auths line.
  pos("parsing file: api 3\nparsing file: shop 4\nparsing file: api 0\n-> [");
  pos("{id:\"u\" name:\"User\" context:[org=string role=string]}");
  const std::string tail = "\nnsJunk: ([]string) (len=0) {}\n\n";
  EXPECT_EQ(debug.substr(debug.size() - tail.size()), tail);
}

TEST(FrontEnd, RouteParamsThatAreNoGoNamesGiveTheGoSourceError) {
  // /a/::b/: has the params ":b" and "", which cannot name Go fields.
  auto r =
      run(withService(service(rpc("A", kGood + "option (http_route) = \"/a/::b/:\";"))), kBoth);
  EXPECT_NE(r.result.err.find("--apikit_out: autogenerated/go/types.go: unparsable Go source: "),
            std::string::npos)
      << r.result.err;
  // The listing shows the file as written, in the canonical layout.
  EXPECT_NE(r.result.err.find("   19\t\t   string `json:\"\"`\n   20\t\t:B string `json:\":b\"`\n"),
            std::string::npos)
      << r.result.err;
  EXPECT_TRUE(r.files.empty());
}

TEST(FrontEnd, OrderOfFilesToGenerateDoesNotMatter) {
  auto tree = withService(richService());
  tree["types.proto"] = kRich;
  auto a = run(tree, {"opts.proto", "types.proto", "svc.proto"});
  auto b = run(tree, {"svc.proto", "types.proto", "opts.proto"});
  ASSERT_EQ(a.result.exitCode, 0) << a.result.err;
  EXPECT_EQ(a.files, b.files);
  EXPECT_EQ(a.files.size(), 9u);
}

TEST(FrontEnd, ModuleAndAnnotateCode) {
  auto r = run(structs(""), kTypesOnly, "module=autogenerated,annotate_code");
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  std::vector<std::string> names;
  for (const auto& [n, t] : r.files) names.push_back(n);
  EXPECT_EQ(names,
            (std::vector<std::string>{
                "client.md", "debug.txt", "go/http_client.go", "go/http_client.go.meta",
                "go/types.go", "go/types.go.meta", "ts/express_server.ts", "ts/http_client.ts",
                "ts/nostr_client.ts", "ts/nostr_transport.ts", "ts/types.ts"}));
}

TEST(FrontEnd, OptionsFromImportedFileOnlyWhenGenerated) {
  std::string opts =
      "syntax = \"proto3\";\npackage acme.opts;\noption go_package = \"example.com/opts\";\n" +
      kOptions;
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"opts.proto\";\nimport \"types.proto\";\n" +
      std::string(R"(option (acme.opts.file_options) = {
  supported_auths: { id: "u" name: "User" } supported_http_methods: "get" };
service S { rpc A (acme.shop.Item) returns (acme.shop.Item) {
  option (acme.opts.auth_type) = "User"; option (acme.opts.http_method) = "get";
  option (acme.opts.http_route) = "/a"; } }
)");
  std::map<std::string, std::string> tree = {
      {"types.proto", kTypes}, {"opts.proto", opts}, {"svc.proto", svc}};
  auto generated = run(tree, {"opts.proto", "types.proto", "svc.proto"});
  EXPECT_EQ(generated.result.exitCode, 0) << generated.result.err;
  auto imported = run(tree, {"types.proto", "svc.proto"});
  EXPECT_NE(
      imported.result.err.find(
          "--apikit_out: no supported types, or HTTP methods configuration found for file: api"),
      std::string::npos)
      << imported.result.err;
}

TEST(FrontEnd, NestedExtensionsAreRegistered) {
  std::string svc =
      "syntax = \"proto2\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"google/protobuf/descriptor.proto\";\nimport \"types.proto\";\n" +
      std::string(R"(message Holder {
  extend google.protobuf.FileOptions { optional Settings file_options = 50001; }
  extend google.protobuf.MethodOptions { optional string auth_type = 50011; optional string http_method = 50012; optional int32 http_route = 50013; }
  message Settings { repeated Auth supported_auths = 1; repeated string supported_http_methods = 2; }
  message Auth { optional string id = 1; optional int64 name = 2; }
}
option (Holder.file_options) = { supported_auths: { id: "x" name: 7 } supported_http_methods: "get" };
service S { rpc A (acme.shop.Item) returns (acme.shop.Item) {
  option (Holder.auth_type) = "7"; option (Holder.http_method) = "get"; option (Holder.http_route) = 5; } }
)");
  auto r = run({{"types.proto", kTypes}, {"svc.proto", svc}}, {"types.proto", "svc.proto"});
  // Numbers declared for texts are read in their printed form: the route
  // "5" is refused for lacking its slash, after auth "7" was accepted.
  EXPECT_NE(
      r.result.err.find(
          "--apikit_out: method route (5) is empty or does not start with /(slash) for method: A"),
      std::string::npos)
      << r.result.err;
}

TEST(FrontEnd, OptionOfTheWrongKindIsRefused) {
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"google/protobuf/descriptor.proto\";\nimport \"types.proto\";\n" +
      std::string(R"(extend google.protobuf.FileOptions { string file_options = 50001; }
option (file_options) = "get";
service S {}
)");
  auto r = run({{"types.proto", kTypes}, {"svc.proto", svc}}, {"types.proto", "svc.proto"});
  EXPECT_NE(
      r.result.err.find("--apikit_out: option file_options in file svc.proto must be a message"),
      std::string::npos)
      << r.result.err;
}

TEST(FrontEnd, SameRequestGivesSameBytes) {
  auto tree = withService(richService());
  tree["types.proto"] = kRich;
  auto a = run(tree, kBoth);
  auto b = run(tree, kBoth);
  EXPECT_EQ(a.files, b.files);
}

// An output member named status would overwrite the answer's status: a
// field, a proto3 optional field or a oneof group of that name is refused
// for plain and streaming methods; a oneof member of that name, an input
// field and a batch method's output are accepted. The first failing method
// decides, and within a method the option checks come first.
TEST(FrontEnd, OutputMemberNamedStatus) {
  const std::string types = kTypes + R"(message Job { string id = 1; string status = 2; }
message MaybeJob { optional string status = 1; }
message Outcome { oneof status { string done = 1; string failed = 2; } }
message Pick { oneof choice { string status = 1; string other = 2; } }
)";
  const std::string refusal =
      " has a field named status, which the answer's status would overwrite";
  auto streaming = [](const std::string& out) {
    return "  rpc Watch (acme.shop.Item) returns (stream acme.shop." + out + ") { " + kGood +
           kRoute + " }\n";
  };
  struct Case {
    const char* label;
    std::string rpcs;
    std::string error;  // empty: accepted
  };
  const std::vector<Case> cases = {
      {"field", rpc("GetJob", kGood + kRoute, "acme.shop.Item", "acme.shop.Job"),
       "output message Job of method GetJob" + refusal},
      {"optional field", rpc("GetJob", kGood + kRoute, "acme.shop.Item", "acme.shop.MaybeJob"),
       "output message MaybeJob of method GetJob" + refusal},
      {"oneof group", rpc("Finish", kGood + kRoute, "acme.shop.Item", "acme.shop.Outcome"),
       "output message Outcome of method Finish" + refusal},
      {"streaming", streaming("Job"), "output message Job of method Watch" + refusal},
      {"oneof member", rpc("Choose", kGood + kRoute, "acme.shop.Item", "acme.shop.Pick"), ""},
      {"input", rpc("PutJob", kGood + kRoute, "acme.shop.Job", "acme.shop.Item"), ""},
      {"batch",
       rpc("Jobs", kGood + kRoute + " option (batch) = true;", "acme.shop.Item", "acme.shop.Job"),
       ""},
      {"first failing method",
       rpc("A", kGood + kRoute, "acme.shop.Item", "acme.shop.Job") + rpc("B", kGood),
       "output message Job of method A" + refusal},
      {"route checked first", rpc("A", kGood, "acme.shop.Item", "acme.shop.Job"),
       "method route () is empty or does not start with /(slash) for method: A"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.label);
    auto tree = withService(service(c.rpcs));
    tree["types.proto"] = types;
    auto r = run(tree, kBoth);
    if (c.error.empty()) {
      EXPECT_EQ(r.result.exitCode, 0) << r.result.err;
      continue;
    }
    EXPECT_NE(r.result.exitCode, 0);
    EXPECT_NE(r.result.err.find(resp(c.error) + "\n"), std::string::npos) << r.result.err;
    EXPECT_TRUE(r.files.empty());
  }
}

}  // namespace
}  // namespace apikit::testing
