// The front end under the real protoc: refusals with their exact texts, and
// the model the debug dump shows for the main paths.
#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <regex>
#include <set>

#include "parser/refusals.h"
#include "robust/requests.h"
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

// service() writes this block into the files it builds, so their methods may use the auth types
// User and Admin and the HTTP methods get and post, spelt just so. The contexts are written with
// role before org on purpose: the debug dump is expected to show org first.
const std::string kFileOptions = R"(
option (file_options) = {
  supported_auths: { id: "u" name: "User" context: { key: "role" value: "string" } context: { key: "org" value: "string" } }
  supported_auths: { id: "a" name: "Admin" }
  supported_http_methods: "get" supported_http_methods: "post"
};
)";

// Item has one plain proto3 field, which counts as required, so a method that takes Item as its
// input cannot use get unless it is a nostr method. Cases append further declarations to this
// text, imports included, since the .proto grammar lets an import follow a message.
const std::string kTypes = R"(syntax = "proto3";
package acme.shop;
option go_package = "example.com/shop";
message Item { string id = 1; }
)";

// The option declarations live in a file of their own that is generated too.
const std::string kOptsFile =
    "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n" +
    kOptions;

// The extra text lands at the top level between the file options and the service, which is the
// place for further messages or imports, while the body goes inside the braces of Shop and should
// hold rpc lines such as those from rpc(). The result imports opts.proto and types.proto, so a
// tree that holds it needs both files.
std::string service(const std::string& body, const std::string& extra = "") {
  return "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
         "import \"opts.proto\";\nimport \"types.proto\";\n" +
         kFileOptions + extra + "service Shop {\n" + body + "}\n";
}

// The options go between the braces of the method as they are, each with its own semicolon. Input
// and output default to acme.shop.Item, so a case names a type only where the type matters to it.
// Types of types.proto are given with their package, because the service lives in acme.api.
std::string rpc(const std::string& name, const std::string& opts,
                const std::string& in = "acme.shop.Item",
                const std::string& out = "acme.shop.Item") {
  return "  rpc " + name + " (" + in + ") returns (" + out + ") { " + opts + " }\n";
}

// A valid auth type and HTTP method (post: a get method's input would need
// to be empty).
const std::string kGood = "option (auth_type) = \"User\"; option (http_method) = \"post\"; ";

struct Run {
  CommandResult result;
  std::map<std::string, std::string> files;
};

// The tree holds every source that protoc can find, while files lists those on its command line.
// The two differ on purpose in some tests: a file that is in the tree but not in the list reaches
// the plug-in as an import or not at all. The param text is the plug-in's parameter, empty for a
// default run.
Run run(const std::map<std::string, std::string>& tree, const std::vector<std::string>& files,
        const std::string& param = "") {
  // Each call works in a directory of its own, so two runs in one test cannot see each other's
  // output. The output is read back before the function returns, while the directory is still
  // there.
  TempDir dir;
  writeTree(dir.path / "in", tree);
  Run r;
  r.result = runProtoc(dir.path / "in", dir.path / "out", files, param);
  r.files = readTree(dir.path / "out");
  return r;
}

// One row of the refusal tests. The tree, the file list and the parameter are handed to run() as
// they stand, and the error includes the prefix that resp() or runErr() puts before the text,
// because it is compared with what appears on stderr.
struct RefusalCase {
  const char* label;
  std::map<std::string, std::string> tree;
  std::vector<std::string> files;
  std::string param;
  std::string error;  // the full line protoc or the plug-in prints
};

// The fixture holds no state; it gives the table of cases a class to be instantiated on, so that
// each row is reported as a test of its own.
class Refusal : public ::testing::TestWithParam<RefusalCase> {};

// The error is searched for with its line end, so a message that merely starts with the expected
// text fails. Other lines on stderr are tolerated here, unlike in OptionTextRefusal, which
// compares the whole of it. The output directory must stay empty even where a part of the schema
// was acceptable.
TEST_P(Refusal, ReportsTextAndNoFiles) {
  const auto& c = GetParam();
  auto r = run(c.tree, c.files, c.param);
  EXPECT_NE(r.result.exitCode, 0);
  EXPECT_NE(r.result.err.find(c.error + "\n"), std::string::npos)
      << "want: " << c.error << "\nstderr:\n"
      << r.result.err;
  EXPECT_TRUE(r.files.empty());
}

// An error that the plug-in returns inside its response is printed by protoc, which puts the name
// of the output flag before it. EveryRefusalHasACase relies on this prefix to tell such texts from
// the rest.
std::string resp(const std::string& text) { return "--apikit_out: " + text; }
// An error that the plug-in prints itself carries the name of the program. The cases that use it
// are about parameters and Go import paths rather than about the content of the schema.
std::string runErr(const std::string& text) { return "protoc-gen-apikit: " + text; }

// The tree is returned by value, so a caller may replace types.proto or add a file before it runs
// protoc. The service text must be written for these names, since it imports opts.proto and
// types.proto.
std::map<std::string, std::string> withService(const std::string& svc) {
  return {{"opts.proto", kOptsFile}, {"types.proto", kTypes}, {"svc.proto", svc}};
}

// A tree with no service and no option declarations, for rules that concern types alone. The body
// follows Item, so a case that declares its own message Item would clash with it inside the
// package.
std::map<std::string, std::string> structs(const std::string& body) {
  return {{"types.proto", kTypes + body}};
}

// opts.proto has to be on the command line and not just imported, because the front end knows the
// options of a file only when that file is to be generated. Without it the service cases would
// stop at the missing configuration, as OptionsFromImportedFileOnlyWhenGenerated shows.
const std::vector<std::string> kBoth = {"opts.proto", "types.proto", "svc.proto"};

// types.proto in proto2 syntax, with the body after its lines.
std::map<std::string, std::string> proto2Structs(const std::string& body) {
  // Groups exist in proto2 only, so kTypes, which declares proto3, cannot serve as the base here.
  // Item is therefore not declared in this tree, and the fields of the body need a label such as
  // optional.
  return {{"types.proto",
           "syntax = \"proto2\";\npackage acme.shop;\noption go_package = \"example.com/shop\";\n" +
               body}};
}

// Placed after kTypes' lines: google.protobuf.Timestamp, which no file to
// generate declares.
const std::string kTimestamp = "import \"google/protobuf/timestamp.proto\";\n";
// google.protobuf.Type, which no file to generate declares and apikit does
// not carry as a kind.
const std::string kLibraryType = "import \"google/protobuf/type.proto\";\n";
// The file list that goes with structs() and proto2Structs(). A tree may hold more files than this
// one, such as an old.proto that types.proto imports, and those are then read without being
// generated.
const std::vector<std::string> kTypesOnly = {"types.proto"};

// A route that passes the route checks, for cases whose fault lies elsewhere. It has one
// parameter, id, and no quote, blank or empty segment. Two methods of one service cannot both use
// it with the same HTTP method, since they would be refused for sharing a route.
const std::string kRoute = "option (http_route) = \"/items/:id\";";

// The refusals of whole schemas, each run as protoc runs the plug-in.
const std::vector<RefusalCase> kRefusalCases = {
        RefusalCase{"three_messages_with_service",
                    withService(service(rpc("A", kGood + kRoute),
                                        "message X {} message Y {} message Z {}\n")),
                    kBoth, "",
                    resp("dont define messages in the file where methods are defined (svc.proto)")},
        RefusalCase{"two_services",
                    withService(service(rpc("A", kGood + kRoute), "message X {} message Y {}\n") +
                                "service Other {}\n"),
                    kBoth, "", resp("too many services (svc.proto)")},
        RefusalCase{
            "client_streaming",
            withService(service("  rpc A (stream acme.shop.Item) returns (acme.shop.Item) { " +
                                kGood + kRoute + " }\n")),
            kBoth, "", resp("client  streaming calls are not supported (method A)")},
        RefusalCase{"bidi_streaming",
                    withService(service("  rpc A (stream acme.shop.Item) returns (stream "
                                        "acme.shop.Item) { " +
                                        kGood + kRoute + " }\n")),
                    kBoth, "", resp("client  streaming calls are not supported (method A)")},
        RefusalCase{"auth_absent",
                    withService(service(rpc("Get", "option (http_method) = \"get\"; " + kRoute))),
                    kBoth, "", resp("auth method () not allowed for method: Get")},
        RefusalCase{"auth_type_case",
                    withService(service(rpc("Get", "option (auth_type) = \"user\"; option "
                                                   "(http_method) = \"post\"; " +
                                                       kRoute))),
                    kBoth, "", resp("auth method (user) not allowed for method: Get")},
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
        RefusalCase{"group_field", proto2Structs("message Box { optional group Result = 1 { optional string url = 2; } }\n"),
                    kTypesOnly, "",
                    resp("group field result is not supported, use a message field (types.proto: "
                         "message Box)")},
        RefusalCase{"group_in_a_nested_message",
                    proto2Structs("message Box { message Inner { repeated group Hit = 1 { optional "
                                  "string id = 2; } } optional Inner inner = 1; }\n"),
                    kTypesOnly, "",
                    resp("group field hit is not supported, use a message field (types.proto: "
                         "message Box.Inner)")},
        // A file that is only imported is read with the same rules.
        RefusalCase{"group_in_an_imported_file",
                    {{"types.proto", kTypes + "import \"old.proto\";\nmessage Box { acme.old.Legacy l = 1; }\n"},
                     {"old.proto", "syntax = \"proto2\";\npackage acme.old;\noption go_package = "
                                   "\"example.com/old\";\nmessage Legacy { optional group Part = 1 "
                                   "{ optional string id = 2; } }\n"}},
                    kTypesOnly, "",
                    resp("group field part is not supported, use a message field (old.proto: "
                         "message Legacy)")},
        RefusalCase{"bool_key_of_an_imported_file",
                    {{"types.proto", kTypes + "import \"old.proto\";\nmessage Box { acme.old.Legacy l = 1; }\n"},
                     {"old.proto", "syntax = \"proto3\";\npackage acme.old;\noption go_package = "
                                   "\"example.com/old\";\nmessage Legacy { message In { map<bool, string> m = 1; } In i = 1; }\n"}},
                    kTypesOnly, "",
                    resp("map key type bool is not supported, use string or an integer kind "
                         "(old.proto: message Legacy.In, field m)")},
        RefusalCase{"map_bool_key", structs("message Box { map<bool, string> m = 1; }\n"),
                    kTypesOnly, "",
                    resp("map key type bool is not supported, use string or an integer kind "
                         "(types.proto: message Box, field m)")},
        RefusalCase{"map_bool_key_in_second_message",
                    structs("message Ok { map<int64, bytes> m = 1; }\nmessage Box { string a = "
                            "1; map<bool, Ok> flags = 2; }\n"),
                    kTypesOnly, "",
                    resp("map key type bool is not supported, use string or an integer kind "
                         "(types.proto: message Box, field flags)")},
        RefusalCase{"any_field",
                    structs("import \"google/protobuf/any.proto\";\nmessage Box { google.protobuf.Any a = 1; }\n"),
                    kTypesOnly, "",
                    resp("field a of message Box has type google.protobuf.Any, which apikit cannot "
                         "carry: use a oneof or google.protobuf.Struct (types.proto)")},
        RefusalCase{"any_map_value",
                    structs("import \"google/protobuf/any.proto\";\nmessage Box { string s = 1; map<string, "
                            "google.protobuf.Any> m = 2; }\n"),
                    kTypesOnly, "",
                    resp("field m of message Box has type google.protobuf.Any, which apikit cannot "
                         "carry: use a oneof or google.protobuf.Struct (types.proto)")},
        RefusalCase{"any_oneof_member",
                    structs("import \"google/protobuf/any.proto\";\nmessage Box { oneof o { string s = 1; "
                            "google.protobuf.Any a = 2; } }\n"),
                    kTypesOnly, "",
                    resp("field a of message Box has type google.protobuf.Any, which apikit cannot "
                         "carry: use a oneof or google.protobuf.Struct (types.proto)")},
        // Route parameters and query items become field names.
        RefusalCase{"route_parameter_not_a_name",
                    withService(service(rpc("A", kGood + "option (http_route) = \"/u/:user-id\";"))),
                    kBoth, "",
                    resp("route parameter \"user-id\" of method A is not a name of letters, digits "
                         "and _")},
        RefusalCase{"route_parameter_with_colon",
                    withService(service(rpc("A", kGood + "option (http_route) = \"/a/::b/:\";"))),
                    kBoth, "",
                    resp("route parameter \":b\" of method A is not a name of letters, digits and "
                         "_")},
        RefusalCase{"query_item_not_a_name",
                    withService(service(
                        rpc("A", kGood + kRoute + " option (query) = { items: \"page-size\" };"))),
                    kBoth, "",
                    resp("query item \"page-size\" of method A is not a name of letters, digits "
                         "and _")},
        RefusalCase{"route_parameters_before_query_items",
                    withService(service(rpc("A", kGood +
                                                     "option (http_route) = \"/a/:b.c\"; option "
                                                     "(query) = { items: \"d-e\" };"))),
                    kBoth, "",
                    resp("route parameter \"b.c\" of method A is not a name of letters, digits and "
                         "_")},
        // A get request carries no body.
        RefusalCase{"get_with_required_input",
                    withService(service(rpc(
                        "A", "option (auth_type) = \"User\"; option (http_method) = \"get\"; " +
                                 kRoute))),
                    kBoth, "",
                    resp("method A uses get, whose requests carry no body, but its input "
                         "acme.shop.Item has required fields: give it an empty input or another "
                         "http method")},
        RefusalCase{"get_checked_after_query_items",
                    withService(service(rpc(
                        "A", "option (auth_type) = \"User\"; option (http_method) = \"get\"; " +
                                 kRoute + " option (query) = { items: \"a b\" };"))),
                    kBoth, "",
                    resp("query item \"a b\" of method A is not a name of letters, digits and _")},
        // Every named type is declared by a structure file to generate.
        RefusalCase{"field_of_undeclared_type", structs(kLibraryType + "message Box { google.protobuf.Type at = 1; }\n"),
                    kTypesOnly, "",
                    resp("field at of message Box has type google.protobuf.Type, which none of "
                         "the structure files to generate declares")},
        RefusalCase{"map_value_of_undeclared_type",
                    structs(kLibraryType + "message Box { map<string, google.protobuf.Type> at = 1; }\n"),
                    kTypesOnly, "",
                    resp("field at of message Box has type google.protobuf.Type, which none of "
                         "the structure files to generate declares")},
        RefusalCase{"oneof_member_of_undeclared_type",
                    structs(kLibraryType + "message Box { oneof when { string never = 1; "
                            "google.protobuf.Type at = 2; } }\n"),
                    kTypesOnly, "",
                    resp("field at of message Box has type google.protobuf.Type, which none of "
                         "the structure files to generate declares")},
        RefusalCase{"input_of_a_library_file",
                    withService(service(rpc("A", kGood + kRoute, "google.protobuf.Timestamp"),
                                        kTimestamp)),
                    kBoth, "",
                    resp("input message google.protobuf.Timestamp of method A is declared in none "
                         "of the structure files to generate")},
        RefusalCase{"output_nested_in_the_service_file",
                    withService(service(rpc("A", kGood + kRoute, "acme.shop.Item", "acme.api.Note.Part"),
                                        "message Note { message Part { string id = 1; } }\n")),
                    kBoth, "",
                    resp("output message acme.api.Note.Part of method A is declared in none of the "
                         "structure files to generate")},
        RefusalCase{"output_of_the_service_file",
                    withService(service(rpc("A", kGood + kRoute, "acme.shop.Item", "acme.api.Note"),
                                        "message Note { string id = 1; }\n")),
                    kBoth, "",
                    resp("output message acme.api.Note of method A is declared in none of the "
                         "structure files to generate")},
        RefusalCase{"input_before_output",
                    withService(service(rpc("A", kGood + kRoute, "acme.api.Note", "acme.api.Note"),
                                        "message Note { string id = 1; }\n")),
                    kBoth, "",
                    resp("input message acme.api.Note of method A is declared in none of the "
                         "structure files to generate")},
        RefusalCase{"fields_before_methods",
                    [] {
                      // The tree breaks two rules at once: method A uses a message that the
                      // service file declares, and, after the next step, Box has a field of an
                      // undeclared type. The case expects the message about the field, which pins
                      // the order of the two checks.
                      auto tree = withService(
                          service(rpc("A", kGood + kRoute, "acme.api.Note", "acme.api.Note"),
                                  "message Note { string id = 1; }\n"));
                      // Replacing the entry keeps Item, which kTypes brings, and adds the import
                      // that the field's type needs. Without the import protoc itself would refuse
                      // the file, and the plug-in would not be asked.
                      tree["types.proto"] =
                          kTypes + kLibraryType + "message Box { google.protobuf.Type at = 1; }\n";
                      return tree;
                    }(),
                    kBoth, "",
                    resp("field at of message Box has type google.protobuf.Type, which none of "
                         "the structure files to generate declares")},
        RefusalCase{"auth_type_of_an_earlier_service_file",
                    [] {
                      // This first service file lists User and Admin, and its method A uses User,
                      // so it is valid taken alone. The refusal comes from the file added next,
                      // whose options are read last and list Admin only.
                      auto tree = withService(service(rpc("A", kGood + kRoute)));
                      // The text is written out because service() would not do: it inserts
                      // kFileOptions, which lists User as well, and it names the service Shop,
                      // which the package acme.api already has from svc.proto. Method B uses Admin
                      // and a route of its own, so that nothing but the auth type of A is at
                      // fault.
                      tree["svc2.proto"] =
                          "syntax = \"proto3\";\npackage acme.api;\noption go_package = "
                          "\"example.com/api\";\nimport \"opts.proto\";\nimport \"types.proto\";\n"
                          "option (file_options) = { supported_auths: { id: \"a\" name: \"Admin\" } "
                          "supported_http_methods: \"post\" };\nservice Two {\n" +
                          rpc("B", "option (auth_type) = \"Admin\"; option (http_method) = "
                                   "\"post\"; option (http_route) = \"/b\";") +
                          "}\n";
                      return tree;
                    }(),
                    {"opts.proto", "types.proto", "svc.proto", "svc2.proto"}, "",
                    resp("method A uses auth type User, which the file options of svc2.proto, read "
                         "last, do not list")},
        // One route, one method: parameter names do not tell routes apart.
        RefusalCase{"same_route",
                    withService(service(rpc("A", kGood + "option (http_route) = \"/a/:x\";") +
                                        rpc("B", kGood + "option (http_route) = \"/a/:y\";"))),
                    kBoth, "",
                    resp("method B has the same http method and route as method A: post /a/:x")},
        // Express tells routes apart by neither ASCII case nor one trailing slash.
        RefusalCase{"same_route_in_other_case",
                    withService(service(rpc("A", kGood + "option (http_route) = \"/Items\";") +
                                        rpc("B", kGood + "option (http_route) = \"/items\";"))),
                    kBoth, "",
                    resp("method B has the same http method and route as method A: post /Items")},
        RefusalCase{"same_route_with_trailing_slash",
                    withService(service(rpc("A", kGood + "option (http_route) = \"/items/\";") +
                                        rpc("B", kGood + "option (http_route) = \"/items\";"))),
                    kBoth, "",
                    resp("method B has the same http method and route as method A: post /items/")},
        RefusalCase{
            "same_route_in_case_slash_and_names",
            withService(service(rpc("A", kGood + "option (http_route) = \"/a/:x/B\";") +
                                rpc("B", kGood + "option (http_route) = \"/A/:y/b/\";"))),
            kBoth, "", resp("method B has the same http method and route as method A: post /a/:x/B")},
        // Exact duplicates are found first, as before.
        RefusalCase{"exact_same_route_first",
                    withService(service(rpc("A", kGood + "option (http_route) = \"/a\";") +
                                        rpc("B", kGood + "option (http_route) = \"/A\";") +
                                        rpc("C", kGood + "option (http_route) = \"/b\";") +
                                        rpc("D", kGood + "option (http_route) = \"/b\";"))),
                    kBoth, "", resp("method D has the same http method and route as method C: post /b")},
        // JSON.parse makes an own key __proto__, which the validators refuse.
        RefusalCase{"field_named_proto", structs("message Box { string __proto__ = 1; }\n"),
                    kTypesOnly, "",
                    resp("field __proto__ of message Box (types.proto) cannot be read from JSON in "
                         "JavaScript: rename it")},
        RefusalCase{"oneof_named_proto",
                    structs("message Box { oneof __proto__ { string a = 1; string b = 2; } }\n"),
                    kTypesOnly, "",
                    resp("oneof __proto__ of message Box (types.proto) cannot be read from JSON in "
                         "JavaScript: rename it")},
        RefusalCase{"query_item_named_proto",
                    withService(service(
                        rpc("A", kGood + kRoute + " option (query) = { items: \"__proto__\" };"))),
                    kBoth, "",
                    resp("query item \"__proto__\" of method A cannot be read from the request in "
                         "JavaScript: rename it")},
        RefusalCase{"route_parameter_named_proto",
                    withService(service(rpc("A", kGood + "option (http_route) = \"/u/:__proto__\";"))),
                    kBoth, "",
                    resp("route parameter \"__proto__\" of method A cannot be read from the request "
                         "in JavaScript: rename it")},
        RefusalCase{"route_parameter_names_before_proto",
                    withService(service(rpc("A", kGood +
                                                     "option (http_route) = \"/u/:__proto__\"; option "
                                                     "(query) = { items: \"d-e\" };"))),
                    kBoth, "",
                    resp("query item \"d-e\" of method A is not a name of letters, digits and _")},
        // Every generated name is declared once.
        RefusalCase{"go_field_named_like_a_oneof",
                    structs("message Note { string Due = 1; oneof due { string due_at = 2; string "
                            "someday = 3; } }\n"),
                    kTypesOnly, "",
                    resp("go/types.go would declare Due twice: for field Due of message Note and "
                         "for oneof due of message Note")},
        RefusalCase{"message_named_result_error", structs("message ResultError { string a = 1; }\n"),
                    kTypesOnly, "",
                    resp("ts/types.ts would declare ResultError twice: for the file's own "
                         "ResultError and for message ResultError")},
        RefusalCase{"message_named_client", structs("message Client { string a = 1; }\n"),
                    kTypesOnly, "",
                    resp("go/http_client.go would declare Client twice: for message Client and for "
                         "the file's own Client")},
        RefusalCase{"message_named_like_an_import", structs("message json { string a = 1; }\n"),
                    kTypesOnly, "",
                    resp("go/http_client.go would declare json twice: for message json and for "
                         "the file's own import json")},
        // Helpers declared only where a field needs them.
        RefusalCase{"message_named_like_a_texts_helper",
                    structs("message int64List { repeated sint64 ids = 1; }\n"), kTypesOnly,
                    "int64=string",
                    resp("go/types.go would declare int64List twice: for message int64List and "
                         "for the file's own int64List")},
        RefusalCase{"message_named_strconv_with_texts",
                    structs("message strconv { map<string, fixed64> n = 1; }\n"), kTypesOnly,
                    "int64=string",
                    resp("go/types.go would declare strconv twice: for the file's own import "
                         "strconv and for message strconv")},
        RefusalCase{"message_named_like_a_struct_items_helper",
                    structs("import \"google/protobuf/struct.proto\";\nmessage structListOrEmpty "
                            "{ repeated google.protobuf.Struct s = 1; }\n"),
                    kTypesOnly, "",
                    resp("go/types.go would declare structListOrEmpty twice: for message "
                         "structListOrEmpty and for the file's own structListOrEmpty")},
        RefusalCase{"message_named_like_empty",
                    structs("import \"google/protobuf/empty.proto\";\nmessage Empty { string a = 1; }\n"
                            "message Box { google.protobuf.Empty e = 1; }\n"),
                    kTypesOnly, "",
                    resp("ts/types.ts would declare Empty twice: for message Empty and for "
                         "well-known type google.protobuf.Empty")},
        RefusalCase{"message_named_like_the_go_duration",
                    structs("import \"google/protobuf/duration.proto\";\nmessage Duration { string a "
                            "= 1; }\nmessage Box { google.protobuf.Duration d = 1; }\n"),
                    kTypesOnly, "",
                    resp("go/types.go would declare Duration twice: for the file's own Duration and "
                         "for message Duration")},
        RefusalCase{"message_named_like_the_time_import",
                    structs(kTimestamp + "message time { string a = 1; }\nmessage Box { "
                                         "google.protobuf.Timestamp t = 1; }\n"),
                    kTypesOnly, "",
                    resp("go/types.go would declare time twice: for the file's own import time and "
                         "for message time")},
        RefusalCase{"message_named_like_the_strconv_import",
                    structs("import \"google/protobuf/duration.proto\";\nmessage strconv { string a "
                            "= 1; }\nmessage Box { google.protobuf.Duration d = 1; }\n"),
                    kTypesOnly, "",
                    resp("go/types.go would declare strconv twice: for the file's own import strconv "
                         "and for message strconv")},
        RefusalCase{"query_items_alike_in_go",
                    withService(service(rpc(
                        "A", kGood + kRoute +
                                 " option (query) = { items: \"page_size\" items: \"Page_size\" };"))),
                    kBoth, "",
                    resp("go/types.go would declare Page_size twice: for query item Page_size of "
                         "method A and for query item page_size of method A")},
        RefusalCase{"message_named_like_a_query",
                    [] {
                      // The query item gives ListNotes a type for its query, whose name is the
                      // method's name followed by _Query. The message added next has that very
                      // name, ListNotes_Query, so types.ts would hold it twice.
                      auto tree = withService(service(
                          rpc("ListNotes", kGood + kRoute + " option (query) = { items: \"limit\" };")));
                      tree["types.proto"] = kTypes + "message ListNotes_Query { string a = 1; }\n";
                      return tree;
                    }(),
                    kBoth, "",
                    resp("ts/types.ts would declare ListNotes_Query twice: for method ListNotes "
                         "and for message ListNotes_Query")},
        RefusalCase{"constant_named_like_a_message",
                    {{"types.proto", kTypes + "message NOTE { string a = 1; }\n"},
                     {"more.proto",
                      "syntax = \"proto3\";\npackage acme.more;\noption go_package = "
                      "\"example.com/shop\";\nenum Kind { NOTE = 0; }\n"}},
                    {"types.proto", "more.proto"}, "",
                    resp("go/types.go would declare NOTE twice: for value NOTE of enum Kind and for "
                         "message NOTE")},
        RefusalCase{"oneof_member_named_type",
                    structs("message Box { oneof pick { string type = 1; string other = 2; } }\n"),
                    kTypesOnly, "",
                    resp("ts/types.ts would declare type twice: for the tag of oneof pick of message "
                         "Box and for member type of oneof pick of message Box")},
        RefusalCase{"enums_of_one_name_in_two_packages",
                    {{"types.proto", kTypes + "enum Priority { LOW = 0; }\n"},
                     {"more.proto",
                      "syntax = \"proto3\";\npackage acme.more;\noption go_package = "
                      "\"example.com/shop\";\nenum Priority { HIGH = 0; }\n"}},
                    {"types.proto", "more.proto"}, "",
                    resp("ts/types.ts would declare Priority twice: for enum Priority and for enum "
                         "Priority")},
        RefusalCase{"messages_of_one_name_in_two_packages",
                    {{"types.proto", kTypes},
                     {"more.proto",
                      "syntax = \"proto3\";\npackage acme.more;\noption go_package = "
                      "\"example.com/shop\";\nmessage Item { string other = 1; }\n"}},
                    {"types.proto", "more.proto"}, "",
                    resp("ts/types.ts would declare Item twice: for message Item and for message "
                         "Item")},
        // Nested types by their paths.
        RefusalCase{"nested_and_top_level_message_alike",
                    structs("message Order { message Line { string a = 1; } }\nmessage Order_Line "
                            "{ string b = 1; }\n"),
                    kTypesOnly, "",
                    resp("ts/types.ts would declare Order_Line twice: for message Order.Line and "
                         "for message Order_Line")},
        RefusalCase{"nested_and_top_level_enum_alike",
                    structs("message Order { enum Kind { A = 0; } }\nenum Order_Kind { B = 0; }\n"),
                    kTypesOnly, "",
                    resp("ts/types.ts would declare Order_Kind twice: for enum Order.Kind and for "
                         "enum Order_Kind")},
        RefusalCase{"field_of_a_nested_message_alike_in_go",
                    structs("message Order { message Line { string Due = 1; oneof due { string due_at = "
                            "2; } } }\n"),
                    kTypesOnly, "",
                    resp("go/types.go would declare Due twice: for field Due of message Order.Line "
                         "and for oneof due of message Order.Line")},
        // Two oneofs whose messages and names join to one kind.
        RefusalCase{"oneofs_of_one_kind",
                    structs("message Order { message Line { oneof pay { string a = 1; } } oneof "
                            "Line_pay { string b = 2; } }\n"),
                    kTypesOnly, "",
                    resp("ts/types.ts would declare Order_Line_pay_type twice: for oneof Line_pay "
                         "of message Order and for oneof pay of message Order.Line")},
        // A type of a file that is only imported, alike with a named one.
        RefusalCase{"imported_and_named_message_alike",
                    {{"types.proto", kTypes + "import \"old.proto\";\nmessage Box { acme.old.Item l = 1; }\n"},
                     {"old.proto", "syntax = \"proto3\";\npackage acme.old;\noption go_package = "
                                   "\"example.com/old\";\nmessage Item { string other = 1; }\n"}},
                    kTypesOnly, "",
                    resp("ts/types.ts would declare Item twice: for message Item and for message "
                         "Item")},
        // Option declarations of the wrong kind.
        RefusalCase{"file_option_of_the_wrong_kind",
                    {{"types.proto", kTypes},
                     {"svc.proto",
                      "syntax = \"proto3\";\npackage acme.api;\noption go_package = "
                      "\"example.com/api\";\nimport \"google/protobuf/descriptor.proto\";\n"
                      "import \"types.proto\";\nextend google.protobuf.FileOptions { string "
                      "file_options = 50001; }\noption (file_options) = \"get\";\nservice S {}\n"}},
                    {"types.proto", "svc.proto"},
                    "",
                    resp("option file_options in file svc.proto must be a message")},
        RefusalCase{"method_option_of_the_wrong_kind",
                    [] {
                      // The option is given a text here, which protoc accepts only because the
                      // declaration is changed below from the message Query to a string. With
                      // opts.proto as it stands, protoc would refuse the file before the plug-in
                      // ran.
                      auto tree = withService(
                          service(rpc("A", kGood + kRoute + " option (query) = \"x\";")));
                      // A copy is edited, since kOptsFile is shared by the other cases of the
                      // table.
                      std::string opts = kOptsFile;
                      const std::string query = "Query query";
                      // The first match is the option's declaration: the line that declares the
                      // message reads "message Query {" and does not contain the two words in a
                      // row. The option's number follows the replaced text and so stays the same;
                      // only its type changes.
                      opts.replace(opts.find(query), query.size(), "string query");
                      tree["opts.proto"] = opts;
                      return tree;
                    }(),
                    kBoth, "", resp("option query of method A in file svc.proto must be a message")},
        // The answer's status beside the output's fields.
        RefusalCase{"output_field_named_status",
                    [] {
                      // Route, auth type and HTTP method are valid, so the one fault left is the
                      // output message, which the next line declares with a field named status.
                      // That the input is Item does not matter, as the method uses post.
                      auto tree = withService(service(
                          rpc("GetJob", kGood + kRoute, "acme.shop.Item", "acme.shop.Job")));
                      tree["types.proto"] = kTypes + "message Job { string id = 1; string status = 2; }\n";
                      return tree;
                    }(),
                    kBoth, "",
                    resp("output message Job of method GetJob has a field named status, which the "
                         "answer's status would overwrite")},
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
                   "(b.proto)")}};

// The label becomes a part of the test's name. GoogleTest accepts only letters, digits and
// underscores there and wants each name once, so the labels of the table must keep to that.
INSTANTIATE_TEST_SUITE_P(FrontEnd, Refusal, ::testing::ValuesIn(kRefusalCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Option texts that would leave a string literal or a type position of the
// generated code: refused with the response's error alone, nothing else on
// protoc's stderr, and no file.
struct OptionTextCase {
  // Used as the test's name and in failure output, so it is limited to letters, digits and
  // underscores and must be unique in the table.
  const char* label;
  // Protobuf text format, pasted between the braces unchanged. An escape such as \t is therefore
  // resolved by protoc, and the plug-in receives the character itself.
  std::string fileOptions;    // the text inside option (file_options) = { ... }
  std::string methodOptions;  // the options of the one method Run
  // The bare text, without the prefix that protoc adds: the test puts it on, and
  // EveryRefusalHasACase reads the text as it is.
  std::string error;
};

// GoogleTest finds this function by the type of its argument and uses it to print a parameter.
// Without it a failing test would show the bytes of the struct instead of the label.
void PrintTo(const OptionTextCase& c, std::ostream* os) { *os << c.label; }

// A fixture apart from Refusal, because its rows are of another type and its test is stricter
// about stderr.
class OptionTextRefusal : public ::testing::TestWithParam<OptionTextCase> {};

// The schema around the two option texts is fixed and valid, so the outcome depends on these texts
// alone. The order of the front end's checks shows in rows that break two rules: the expected
// error is the one found first.
TEST_P(OptionTextRefusal, IsTheResponseErrorAndNoFiles) {
  const auto& c = GetParam();
  // service() cannot be used, since it already sets file_options, and protoc refuses an option
  // that is set twice. The method is named Run, a name that the expected texts below contain.
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"opts.proto\";\nimport \"types.proto\";\noption (file_options) = {\n" +
      c.fileOptions + "\n};\nservice Shop {\n" + rpc("Run", c.methodOptions) + "}\n";
  auto r = run(withService(svc), kBoth);
  EXPECT_EQ(r.result.exitCode, 1);
  // Compared as a whole, so a second error line or a warning fails the test as well. This is
  // possible because the schema gives protoc nothing of its own to report.
  EXPECT_EQ(r.result.err, "--apikit_out: " + c.error + "\n");
  EXPECT_TRUE(r.files.empty());
}

// The User auth type with one context entry (key and value in .proto
// string syntax), and one HTTP method.
std::string userContext(const std::string& key, const std::string& value,
                        const std::string& httpMethod = "get") {
  // The pieces are raw strings, so the quotes around key and value are already here and the
  // arguments come without them. userContext("role", "string") gives an auth type User whose
  // context has the key "role" and the value "string", followed by supported_http_methods: "get".
  // A quote inside an argument has to be escaped for protoc.
  return R"(supported_auths: { id: "u" name: "User" context: { key: ")" + key + R"(" value: ")" +
         value + R"(" } } supported_http_methods: ")" + httpMethod + "\"";
}

// An auth type without a context, for cases about routes and HTTP methods: the context checks run
// before the method checks and would otherwise be able to hide them.
const std::string kPlainAuth = R"(supported_auths: { id: "u" name: "User" } )";

// The argument is the inside of a text-format list, with a quote around each name, such as "get",
// "GET". The order is kept and matters: of several names that are not served, the first in the
// list is the one reported.
std::string listed(const std::string& methods) {
  return kPlainAuth + "supported_http_methods: [" + methods + "]";
}

// The route is written in .proto string syntax. The default method is get although the input Item
// has a required field, which works for cases whose fault is found before the check of get inputs,
// such as a quote in the route. Cases about a single character or segment of the route pass post,
// because that check comes later and get would be refused first.
std::string withRoute(const std::string& route, const std::string& httpMethod = "get") {
  return R"(option (auth_type) = "User"; option (http_method) = ")" + httpMethod +
         R"("; option (http_route) = ")" + route + "\";";
}

// The text does not repeat the route, unlike the two helpers below, so one constant serves for
// each case with a quote, a backslash or a control character.
const std::string kRouteText =
    "method route of method Run holds a quote, a backslash or a control character";

// The character comes with its quotes. It is the first one that is not allowed, taken as a whole
// character and not as a byte: for /ok/€x* the text names "€", although the star is not allowed
// either.
std::string characterText(const std::string& route, const std::string& quoted) {
  return "route " + route + " of method Run has the character " + quoted +
         ", which is not allowed in a route";
}

// For segments whose characters are fine but which are refused as a whole: ".", ".." and the empty
// one. The route /a//b has an empty segment in the middle and is reported with the segment "".
std::string segmentText(const std::string& route, const std::string& quoted) {
  return "route " + route + " of method Run has the segment " + quoted +
         ", which is not allowed in a route";
}

// The text for an HTTP method that a method uses. It is about the form of the word only, so the
// cases list the odd name in the file options too; a name that is not listed gets the older "not
// supported" text first.
std::string methodText(const std::string& quoted) {
  return "http method " + quoted + " of method Run must be lower-case letters, such as get or post";
}

// The text for a name in the list of the file options, whether or not a method uses it. With
// "link" listed and used the method's own check passes, as the word is lower-case, and this text
// is the result; with "Link" the method's check fails first and methodText() applies.
std::string servedText(const std::string& quoted) {
  return "http method " + quoted +
         " in the file options of svc.proto is not one of get, post, put, patch, delete, head, "
         "options";
}

// Both arguments come with their quotes and escapes, because the front end quotes names in its
// message: an auth type named Us"er appears as "Us\"er", and an empty context name as "".
std::string nameText(const std::string& quoted, const std::string& auth = "\"User\"") {
  return "context name " + quoted + " of auth type " + auth + " is not an identifier";
}

// The defaults fit userContext("role", ...), so most cases pass the quoted type alone. The text
// lists the built-in types, and a message or enum name is accepted beside them only if the schema
// has it, with the same spelling: "String" and "acme.shop.Item" both get this text.
std::string typeText(const std::string& quoted, const std::string& name = "\"role\"",
                     const std::string& auth = "\"User\"") {
  return "context type " + quoted + " of " + name + " in auth type " + auth +
         " is not one of string, number, int64, float64, boolean, bool or a message or enum of "
         "the schema";
}

// The refusals of option texts, each run as protoc runs the plug-in.
const std::vector<OptionTextCase> kOptionTextCases = {
    // Routes, each written into TypeScript and Go string literals.
    OptionTextCase{"route_single_quote_injection", listed(R"("get")"),
                   withRoute(R"(/x'+require('child_process').execSync('id')+')"), kRouteText},
    OptionTextCase{"route_double_quote_injection", listed(R"("get")"),
                   withRoute(R"(/x\"+func()string{panic(\"pwn\")}()+\")"), kRouteText},
    OptionTextCase{"route_backslash", listed(R"("get")"), withRoute(R"(/a\\b)"), kRouteText},
    OptionTextCase{"route_carriage_return", listed(R"("get")"), withRoute(R"(/a\rb)"), kRouteText},
    OptionTextCase{"route_line_feed", listed(R"("get")"), withRoute(R"(/a\n)"), kRouteText},
    OptionTextCase{"route_tab", listed(R"("get")"), withRoute(R"(/a\tb)"), kRouteText},
    OptionTextCase{"route_delete_character", listed(R"("get")"), withRoute(R"(/a\x7f)"),
                   kRouteText},
    // Routes match literally: a segment is a parameter or letters, digits
    // and - . _ ~, and neither "." nor "..".
    OptionTextCase{"route_star", listed(R"("post")"), withRoute("/files/*", "post"),
                   characterText("/files/*", R"("*")")},
    OptionTextCase{"route_parenthesis", listed(R"("post")"), withRoute("/x(y)", "post"),
                   characterText("/x(y)", R"("(")")},
    OptionTextCase{"route_plus", listed(R"("post")"), withRoute("/a+b", "post"),
                   characterText("/a+b", R"("+")")},
    OptionTextCase{"route_question_mark", listed(R"("post")"), withRoute("/a?b", "post"),
                   characterText("/a?b", R"("?")")},
    OptionTextCase{"route_brace", listed(R"("post")"), withRoute("/{id}", "post"),
                   characterText("/{id}", R"("{")")},
    OptionTextCase{"route_blank", listed(R"("post")"), withRoute("/a b", "post"),
                   characterText("/a b", R"(" ")")},
    OptionTextCase{"route_non_ascii", listed(R"("post")"), withRoute("/ä", "post"),
                   characterText("/ä", R"("ä")")},
    OptionTextCase{"route_colon_inside_segment", listed(R"("post")"),
                   withRoute("/a/:id/b:c", "post"), characterText("/a/:id/b:c", R"(":")")},
    OptionTextCase{"route_percent", listed(R"("post")"), withRoute("/a%20b", "post"),
                   characterText("/a%20b", R"("%")")},
    OptionTextCase{"route_first_character_named", listed(R"("post")"), withRoute("/ok/€x*", "post"),
                   characterText("/ok/€x*", R"("€")")},
    OptionTextCase{"route_dot_segment", listed(R"("post")"), withRoute("/a/./b", "post"),
                   segmentText("/a/./b", R"(".")")},
    OptionTextCase{"route_dot_dot_segment", listed(R"("post")"), withRoute("/a/..", "post"),
                   segmentText("/a/..", R"("..")")},
    OptionTextCase{"route_empty_segment", listed(R"("post")"), withRoute("/a//b", "post"),
                   segmentText("/a//b", R"("")")},
    // The checks of before come first.
    OptionTextCase{"route_parameter_before_characters", listed(R"("post")"),
                   withRoute("/a b/:user-id", "post"),
                   "route parameter \"user-id\" of method Run is not a name of letters, digits "
                   "and _"},
    OptionTextCase{"get_input_before_characters", listed(R"("get")"), withRoute("/a b"),
                   "method Run uses get, whose requests carry no body, but its input "
                   "acme.shop.Item has required fields: give it an empty input or another http "
                   "method"},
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
    OptionTextCase{"http_method_capitalised", listed(R"("post", "Post")"), withRoute("/a", "Post"),
                   methodText(R"("Post")")},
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
    // Listed HTTP methods that axios has no call for, checked in list order
    // after every method: a method's own checks come first.
    OptionTextCase{"http_method_without_axios_call", listed(R"("get", "link")"),
                   withRoute("/a", "link"), servedText(R"("link")")},
    OptionTextCase{"http_method_listed_unused", listed(R"("post", "trace", "link")"),
                   withRoute("/a", "post"), servedText(R"("trace")")},
    OptionTextCase{"http_method_upper_case_unused", listed(R"("post", "GET")"),
                   withRoute("/a", "post"), servedText(R"("GET")")},
    OptionTextCase{"http_method_quoted_in_list", listed(R"("post", "x\ty")"),
                   withRoute("/a", "post"), servedText(R"("x\ty")")},
    OptionTextCase{"method_checks_before_the_list", listed(R"("link")"), withRoute("/a'", "link"),
                   kRouteText},
    OptionTextCase{"method_text_before_the_list", listed(R"("link", "Link")"),
                   withRoute("/a", "Link"), methodText(R"("Link")")},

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
    OptionTextCase{"context_name_leading_digit", userContext("9lives", "string"), withRoute("/a"),
                   nameText(R"("9lives")")},
    OptionTextCase{"context_name_delete_character", userContext(R"(a\x7f)", "string"),
                   withRoute("/a"), nameText(R"("a\x7f")")},
    OptionTextCase{"context_type_map", userContext("role", "map<string,string>"), withRoute("/a"),
                   typeText(R"("map<string,string>")")},
    OptionTextCase{"context_type_union", userContext("role", "string | null"), withRoute("/a"),
                   typeText(R"("string | null")")},
    OptionTextCase{"context_type_tab", userContext("role", R"(string\t)"), withRoute("/a"),
                   typeText(R"("string\t")")},
    OptionTextCase{"context_type_empty", userContext("role", ""), withRoute("/a"),
                   typeText(R"("")")},
    // Only types of both languages: no Go slice or pointer, no package,
    // no full name, no type the schema lacks.
    OptionTextCase{"context_type_go_slice", userContext("role", "[]string"), withRoute("/a"),
                   typeText(R"("[]string")")},
    OptionTextCase{"context_type_pointer", userContext("role", "*Item"), withRoute("/a"),
                   typeText(R"("*Item")")},
    OptionTextCase{"context_type_full_name", userContext("role", "acme.shop.Item"), withRoute("/a"),
                   typeText(R"("acme.shop.Item")")},
    // A name is looked up once every file is read, after the methods' checks.
    OptionTextCase{"context_type_not_in_schema", userContext("role", "Timestamp", "post"),
                   withRoute("/a", "post"), typeText(R"("Timestamp")")},
    OptionTextCase{"context_type_case", userContext("role", "String", "post"),
                   withRoute("/a", "post"), typeText(R"("String")")},
    OptionTextCase{"context_type_name_after_methods", userContext("role", "Nowhere", "post"),
                   withRoute("/a'", "post"), kRouteText},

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
                   nameText(R"("")")}};

// As for the table before, the label is the test's name and has to be a valid and unique one.
INSTANTIATE_TEST_SUITE_P(FrontEnd, OptionTextRefusal, ::testing::ValuesIn(kOptionTextCases),
                         [](const auto& info) { return std::string(info.param.label); });

// Runs of blanks and tabs as one blank: Go's aligned columns compared
// without their widths.
std::string squeezed(const std::string& text) {
  // The result is built in one pass, and its last character is the only state: a blank or tab is
  // dropped if a blank was just written. Line ends are kept and end a run, so an indented line
  // "\n\tB  bool" becomes "\n B bool". The expected texts below therefore start each field with
  // one blank.
  std::string out;
  for (char c : text) {
    bool blank = c == ' ' || c == '\t';
    // The check for an empty result comes first because back() on an empty string is undefined. A
    // blank at the very start of the text is thus kept as one blank.
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : c;
  }
  return out;
}

// Every accepted context type in both languages: TypeScript has number and
// boolean, Go float64, int64 and bool; a message or enum of the schema keeps
// its name.
TEST(FrontEnd, ContextTypesOfBothLanguages) {
  // The service is written out, because this test needs a context with eight entries and a method
  // list of its own. The keys are given in the order s, n, i, f, b, o, m, e, and both languages
  // must show them sorted. The method uses patch, which may carry the input Item, where get would
  // be refused.
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"opts.proto\";\nimport \"types.proto\";\n" +
      std::string(R"(option (file_options) = {
  supported_auths: { id: "u" name: "User" context: [
    { key: "s" value: "string" }, { key: "n" value: "number" }, { key: "i" value: "int64" },
    { key: "f" value: "float64" }, { key: "b" value: "boolean" }, { key: "o" value: "bool" },
    { key: "m" value: "Item" }, { key: "e" value: "Level" } ] }
  supported_http_methods: ["patch"]
};
service Shop {
)") + rpc("Run", withRoute("/cafe/:id", "patch")) +
      "}\n";
  auto tree = withService(svc);
  // Item comes from kTypes and Level is added here, so that the context refers to one message and
  // one enum of the schema.
  tree["types.proto"] = kTypes + "enum Level { LOW = 0; }\n";
  auto r = run(tree, kBoth);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  // Counted before the lookups below, since the map's operator[] adds an empty entry for a name
  // that is not there. A file that is missing then shows as text not found instead of a crash.
  EXPECT_EQ(r.files.size(), kAlwaysWritten);
  // TypeScript has one number type, so int64, float64 and number all become number, and bool and
  // boolean both become boolean. Item and Level keep their names.
  EXPECT_NE(r.files["autogenerated/ts/types.ts"].find(
                "export type UserContext = {\n    b: boolean\n    e: Level\n    f: number\n    i: "
                "number\n    m: Item\n    n: number\n    o: boolean\n    s: string\n}\n"),
            std::string::npos)
      << r.files["autogenerated/ts/types.ts"];
  // The generated Go code is aligned in columns whose widths depend on the longest name and type.
  // Squeezing the runs of blanks keeps the test about names, types and tags.
  const std::string go = squeezed(r.files["autogenerated/go/types.go"]);
  // Here the types stay apart: int64 is kept, while number and float64 are both float64. The field
  // names start with a capital, so that they are exported, and the tags hold the keys as written.
  EXPECT_NE(go.find("type UserContext struct {\n B bool `json:\"b\"`\n E Level `json:\"e\"`\n F "
                    "float64 `json:\"f\"`\n I int64 `json:\"i\"`\n M Item `json:\"m\"`\n N float64 "
                    "`json:\"n\"`\n O bool `json:\"o\"`\n S string `json:\"s\"`\n}\n"),
            std::string::npos)
      << go;
  // The debug dump keeps the types as written.
  EXPECT_NE(r.files["autogenerated/debug.txt"].find(
                "context:[b=boolean e=Level f=float64 i=int64 m=Item n=number o=bool s=string]"),
            std::string::npos)
      << r.files["autogenerated/debug.txt"];
}

// A context type may name a message or enum of any structure file of the
// run, also one read after the service file that it does not import.
TEST(FrontEnd, ContextTypesOfLaterStructureFiles) {
  // The service file imports opts.proto and types.proto but not the file that declares Late and
  // Tier. protoc accepts that, because the type names are mere texts inside an option; resolving
  // them is up to the front end.
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"opts.proto\";\nimport \"types.proto\";\noption (file_options) = {\n" +
      std::string(R"(supported_auths: { id: "u" name: "User" context: [
    { key: "m" value: "Late" }, { key: "e" value: "Tier" } ] } supported_http_methods: "post")") +
      "\n};\nservice Shop {\n" + rpc("Run", withRoute("/a", "post")) + "}\n";
  auto tree = withService(svc);
  // The file has a package and a Go package of its own, which shows that a context type is looked
  // up by its short name across the whole run.
  tree["late.proto"] =
      "syntax = \"proto3\";\npackage acme.late;\noption go_package = \"example.com/late\";\n"
      "message Late { string id = 1; }\nenum Tier { FREE = 0; }\n";
  const std::string want = "export type UserContext = {\n    e: Tier\n    m: Late\n}\n";
  // late.proto is put once behind the service file and once before it on the command line. With it
  // behind, the names are unknown while the service file is being read, so a lookup at that moment
  // would refuse a valid schema.
  for (const std::vector<std::string>& files :
       {std::vector<std::string>{"opts.proto", "types.proto", "svc.proto", "late.proto"},
        std::vector<std::string>{"late.proto", "opts.proto", "types.proto", "svc.proto"}}) {
    auto r = run(tree, files);
    ASSERT_EQ(r.result.exitCode, 0) << files.front() << ": " << r.result.err;
    EXPECT_NE(r.files["autogenerated/ts/types.ts"].find(want), std::string::npos)
        << r.files["autogenerated/ts/types.ts"];
  }
  // Not on the command line: no structure file declares them; the first by
  // name is named.
  auto r = run(tree, kBoth);
  // late.proto is still in the tree, but nothing imports it and it is not listed, so the plug-in
  // does not get it. Both names are then unknown, and the one reported is e with Tier, although
  // the option gives m first, because the items are checked in the order of their names.
  EXPECT_EQ(r.result.err, "--apikit_out: " + typeText(R"("Tier")", R"("e")") + "\n");
  EXPECT_TRUE(r.files.empty());
}

// Routes of letters, digits, - . _ ~ and parameters, with or without a
// trailing slash, the root route, and routes alike but for case or slash of
// other HTTP methods: accepted, and served as written.
TEST(FrontEnd, LiteralRoutesAccepted) {
  // Two pairs here would collide if their HTTP methods were equal: /items/ with /Items, and the
  // two long routes, which differ in a parameter name, in the case of V and in the last slash. The
  // last route has segments that start with dots without being "." or "..", so they are allowed.
  const std::vector<std::pair<std::string, std::string>> routes = {
      {"get", "/"},
      {"post", "/items/"},
      {"get", "/Items"},
      {"get", "/a-b.c_d~e/:id/v1.2"},
      {"post", "/a-b.c_d~e/:other/V1.2/"},
      {"get", "/.well-known/..x"},
  };
  std::string body;
  for (size_t i = 0; i < routes.size(); ++i) {
    // The input is the empty message, because four of the routes use get, which is refused for an
    // input with required fields. The methods are named M0, M1 and so on, as each needs a name of
    // its own.
    body += rpc("M" + std::to_string(i), withRoute(routes[i].second, routes[i].first),
                "acme.shop.Nothing", "acme.shop.Item");
  }
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"opts.proto\";\nimport \"types.proto\";\noption (file_options) = {\n" +
      listed(R"("get", "post")") + "\n};\nservice Shop {\n" + body + "}\n";
  auto tree = withService(svc);
  tree["types.proto"] = kTypes + "message Nothing {}\n";
  auto r = run(tree, kBoth);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  // The closing quote and the comma are part of the search text, so that the root route "/" is not
  // taken as found inside a longer route. The text must be the route as it was written, with its
  // case and its last slash.
  for (const auto& [httpMethod, route] : routes) {
    EXPECT_NE(r.files["autogenerated/ts/express_server.ts"].find("app." + httpMethod + "('" +
                                                                 route + "', "),
              std::string::npos)
        << route;
  }
}

// The seven HTTP methods that axios has a call for are accepted, each
// served by the Express server and called by the HTTP client.
TEST(FrontEnd, ServedHttpMethodsAccepted) {
  // The same seven names that the refusal for a listed HTTP method gives as its choices. A name
  // added there belongs here too, to show that it is accepted and reaches both the server and the
  // client.
  const std::vector<std::string> served = {"get",    "post", "put",    "patch",
                                           "delete", "head", "options"};
  std::string body, list;
  for (const auto& httpMethod : served) {
    // Each HTTP method gets a route named after it, such as /get for Mget, so that a lookup for
    // one method cannot be satisfied by another. The input is empty for the sake of get.
    body += rpc("M" + httpMethod, withRoute("/" + httpMethod, httpMethod), "acme.shop.Nothing",
                "acme.shop.Item");
    // Builds the inside of the list for listed(): the first name comes without a comma, giving
    // "get", "post" and so on.
    list += (list.empty() ? "\"" : ", \"") + httpMethod + "\"";
  }
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"opts.proto\";\nimport \"types.proto\";\noption (file_options) = {\n" +
      listed(list) + "\n};\nservice Shop {\n" + body + "}\n";
  auto tree = withService(svc);
  tree["types.proto"] = kTypes + "message Nothing {}\n";
  auto r = run(tree, kBoth);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  // No warning either: the methods have an empty input and do not stream, so nothing about them is
  // worth a line on stderr.
  EXPECT_EQ(r.result.err, "");
  for (const auto& httpMethod : served) {
    // The server side registers a handler under the method's name together with its route; the
    // next check looks for the client side, where the call is recognised by the method's name
    // alone.
    EXPECT_NE(r.files["autogenerated/ts/express_server.ts"].find("app." + httpMethod + "('/" +
                                                                 httpMethod + "', "),
              std::string::npos)
        << httpMethod;
    EXPECT_NE(r.files["autogenerated/ts/http_client.ts"].find("http." + httpMethod + "("),
              std::string::npos)
        << httpMethod;
  }
}

// The Go Duration is declared only where a field uses it: beside a
// Timestamp field alone, a message Duration is the schema's own.
TEST(FrontEnd, OwnDurationBesideTimestampsOnly) {
  // The message Duration would clash with the Go type of that name if the generated file declared
  // it, which is what the case message_named_like_the_go_duration expects for a Duration field.
  // Here the one field of a well-known type is a Timestamp, so the name is free.
  auto r = run(structs(kTimestamp + "message Duration { string a = 1; }\nmessage Box { "
                                    "google.protobuf.Timestamp t = 1; }\n"),
               kTypesOnly);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  const std::string& go = r.files["autogenerated/go/types.go"];
  // Two checks are needed: the first shows that the schema's message was written as a struct, the
  // second that the helper type of the same name was left out. Either alone would still pass with
  // both declared.
  EXPECT_NE(go.find("\ntype Duration struct {\n"), std::string::npos) << go;
  EXPECT_EQ(go.find("type Duration time.Duration"), std::string::npos) << go;
}

// Both errors are found before the schema is read, so the plug-in prints them itself, and they
// carry its name instead of the output flag.
TEST(FrontEnd, MissingGoImportPath) {
  auto r = run({{"t.proto", "syntax = \"proto3\";\nmessage A {}\n"}}, {"t.proto"});
  // rfind with position 0 matches only at the very start, which makes this a test for a prefix.
  // The rest of the message is not compared.
  EXPECT_EQ(r.result.err.rfind(
                "protoc-gen-apikit: unable to determine Go import path for \"t.proto\"", 0),
            0u)
      << r.result.err;
  // Here go_package is set, but to a bare word that is not accepted as an import path. The message
  // is searched for anywhere in stderr, and what follows it is left open.
  auto bad =
      run({{"t.proto", "syntax = \"proto3\";\noption go_package = \"plain\";\n"}}, {"t.proto"});
  EXPECT_NE(
      bad.result.err.find("protoc-gen-apikit: invalid Go import path \"plain\" for \"t.proto\""),
      std::string::npos)
      << bad.result.err;
}

// a.proto alone would be generated without complaint. The bool key in b.proto has to stop the
// whole run, so output for the first file must not be written before the second is checked. The
// text of the error is covered by the table and not repeated here.
TEST(FrontEnd, ErrorInSecondFileLeavesNoFiles) {
  auto r = run({{"a.proto", kTypes},
                {"b.proto",
                 "syntax = \"proto3\";\npackage b;\noption go_package "
                 "= \"example.com/b\";\nmessage B { map<bool, double> d = 1; }\n"}},
               {"a.proto", "b.proto"});
  EXPECT_NE(r.result.exitCode, 0);
  EXPECT_TRUE(r.files.empty());
}

// A schema whose declarations are out of order in most respects, so that the dump can show the
// sorting. It has a negative enum number, a map to an enum, a message that contains itself, two
// oneofs and an empty message. The optional field coupon is a oneof of one member to protoc, yet
// it must not be counted as one.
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

// The methods, their query items and their route parameters are all given in an order that sorting
// changes. The names mix upper and lower case, which tells a byte-wise sort from one that ignores
// case. The types it uses, Empty and Order, are in kRich and not in kTypes, so types.proto has to
// be replaced with kRich.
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

// A field's kind is the scalar as declared, a map's non-string key kind is
// its mapKey, and a message spelt like a scalar stays a message.
TEST(FrontEnd, ScalarKindsAsDeclared) {
  // The field d needs the leading dot and the full name, because a plain double would be read as
  // the scalar. All four fields sit in one message, and the dump is searched for the part that
  // describes each of them.
  auto r = run(structs("message double { string v = 1; }\n"
                       "message Box { sint32 a = 1; map<fixed64, bytes> b = 2; "
                       "map<string, sfixed32> c = 3; .acme.shop.double d = 4; }\n"),
               kTypesOnly);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  const std::string& debug = r.files["autogenerated/debug.txt"];
  // Each text spans several lines of the dump, so it ties a kind to the flags that follow it. For
  // the fixed64 key the line mapKey stands between isMap and isArray; for the string key isArray
  // follows isMap directly. The last text shows that a kind spelt "double" can still be marked as
  // a message.
  for (const char* want :
       {"name: (string) (len=1) \"a\"\n        kind: (string) (len=6) \"sint32\"\n"
        "        isMap: (bool) false\n        isArray",
        "kind: (string) (len=5) \"bytes\"\n        isMap: (bool) true\n"
        "        mapKey: (string) (len=7) \"fixed64\"\n        isArray",
        "kind: (string) (len=8) \"sfixed32\"\n        isMap: (bool) true\n        isArray",
        "kind: (string) (len=6) \"double\"\n        isMap: (bool) false\n"
        "        isArray: (bool) false\n        isEnum: (bool) false\n"
        "        isMessage: (bool) true"}) {
    EXPECT_NE(debug.find(want), std::string::npos) << "missing: " << want;
  }
}

// The dump is checked by position: of two names the one that must sort first has to be found
// earlier in the text. Names are searched together with their length, as the dump writes them,
// which keeps a short name from being found in other text.
TEST(FrontEnd, DebugDumpShowsTheSortedModel) {
  auto tree = withService(richService());
  tree["types.proto"] = kRich;
  auto r = run(tree, kBoth);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  const std::string& debug = r.files["autogenerated/debug.txt"];
  // Returns the place of the first occurrence, for comparing two of them, and reports a text that
  // is missing. Some calls below drop the result, because for them being present is all that
  // counts.
  auto pos = [&](const std::string& s) {
    auto p = debug.find(s);
    EXPECT_NE(p, std::string::npos) << "missing: " << s;
    return p;
  };
  // Methods sorted byte-wise: GetItem, addUser, getUser.
  EXPECT_LT(pos("(len=7) \"GetItem\""), pos("(len=7) \"addUser\""));
  // Upper-case letters have lower byte values than lower-case ones, so GetItem leads although it
  // is the last of the three in the alphabet. The service declares getUser first.
  EXPECT_LT(pos("(len=7) \"addUser\""), pos("(len=7) \"getUser\""));
  // Route params and query items sorted; the route text unchanged.
  EXPECT_LT(pos("(len=6) \"postId\""), pos("(len=6) \"userId\""));
  // The option lists zeta before Alpha. As with the methods, the capital letter decides.
  EXPECT_LT(pos("(len=5) \"Alpha\""), pos("(len=4) \"zeta\""));
  // The parameters are sorted as a list, but the route keeps userId before postId, since it is
  // served as written. The length agrees with the text: 6 for /users, 8 for /:userId, 6 for /posts
  // and 8 for /:postId make 28.
  pos("(len=28) \"/users/:userId/posts/:postId\"");
  // Enum values sorted by name, numbers kept with their sign.
  EXPECT_LT(pos("(len=6) \"ACTIVE\""), pos("(len=3) \"ALL\""));
  // The order is by name and not by number: ACTIVE has 1, ALL has 0 and INACTIVE has 2.
  EXPECT_LT(pos("(len=3) \"ALL\""), pos("(len=8) \"INACTIVE\""));
  pos("number: (int64) -1");
  // Oneofs: synthetic fields and groups sorted by kind.
  EXPECT_LT(pos("kind: (string) (len=13) \"Account_login\""),
            pos("kind: (string) (len=13) \"Order_payment\""));
  // Two, for login and payment. The oneof that protoc makes for the optional field coupon is not
  // among them.
  pos("oneOfs: ([]*OneOf) (len=2)");
  // Empty input and output messages have zero fields.
  pos("name: (string) (len=5) \"Empty\"\n      hasZeroFields: (bool) true");
  // The parse log: one line per file, then the auths line.
  pos("parsing file: api 3\nparsing file: shop 4\nparsing file: api 0\n-> [");
  // The context of User is written with role first in kFileOptions, and the log shows it sorted.
  // The counts in the lines before it are those of top-level messages: three in opts.proto, four
  // in types.proto and none in the service file.
  pos("{id:\"u\" name:\"User\" context:[org=string role=string]}");
  // Compared with the very end of the dump, so the text has to be last and its empty lines exact;
  // anything written after it fails the test.
  const std::string tail = "\nnsJunk: ([]string) (len=0) {}\n\n";
  EXPECT_EQ(debug.substr(debug.size() - tail.size()), tail);
}

// The service file needs the other two, and protoc puts imported files before the files that
// import them, whatever the command line says. The list of files to generate does follow the
// command line, so the output must not depend on the order of that list.
TEST(FrontEnd, OrderOfFilesToGenerateDoesNotMatter) {
  auto tree = withService(richService());
  tree["types.proto"] = kRich;
  auto a = run(tree, {"opts.proto", "types.proto", "svc.proto"});
  auto b = run(tree, {"svc.proto", "types.proto", "opts.proto"});
  ASSERT_EQ(a.result.exitCode, 0) << a.result.err;
  EXPECT_EQ(a.files, b.files);
  // Without this the comparison above could also hold between two runs that wrote too few files.
  EXPECT_EQ(a.files.size(), kAlwaysWritten);
}

// The parameter joins two settings with a comma. annotate_code stands without a value, which
// counts as true; with a value it takes only "true" or "false".
TEST(FrontEnd, ModuleAndAnnotateCode) {
  auto r = run(structs(""), kTypesOnly, "module=autogenerated,annotate_code");
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  // The names come out of a map and are therefore sorted by their bytes, which the expected list
  // has to match.
  std::vector<std::string> names;
  for (const auto& [n, t] : r.files) names.push_back(n);
  // Every output of a default run without the prefix, and a .meta beside
  // each Go file.
  std::vector<std::string> expected;
  // The expected names are derived from the table of outputs, so a new output needs no change
  // here. An entry with a condition is skipped, because this run sets no parameter that would ask
  // for it.
  for (const Output& out : kOutputs) {
    if (out.enabled != nullptr) continue;
    expected.emplace_back(out.name);
    if (out.name.ends_with(".go")) expected.push_back(std::string(out.name) + ".meta");
  }
  // A sort is needed even if the table is in order, as go/types.go.meta has to take its place
  // among the other names.
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(names, expected);
  // A fixed name beside the derived list: it would fail if the table lost its Go files and both
  // lists were short in the same way.
  EXPECT_NE(std::find(names.begin(), names.end(), "go/types.go.meta"), names.end());
}

// The options are declared in a package of their own, acme.opts, so the service file has to name
// them in full. The front end finds them all the same, which shows that the package of the
// declaring file does not matter.
TEST(FrontEnd, OptionsFromImportedFileOnlyWhenGenerated) {
  std::string opts =
      "syntax = \"proto3\";\npackage acme.opts;\noption go_package = \"example.com/opts\";\n" +
      kOptions;
  std::string svc =
      "syntax = \"proto3\";\npackage acme.api;\noption go_package = \"example.com/api\";\n"
      "import \"opts.proto\";\nimport \"types.proto\";\n" +
      std::string(R"(option (acme.opts.file_options) = {
  supported_auths: { id: "u" name: "User" } supported_http_methods: "post" };
service S { rpc A (acme.shop.Item) returns (acme.shop.Item) {
  option (acme.opts.auth_type) = "User"; option (acme.opts.http_method) = "post";
  option (acme.opts.http_route) = "/a"; } }
)");
  std::map<std::string, std::string> tree = {
      {"types.proto", kTypes}, {"opts.proto", opts}, {"svc.proto", svc}};
  // Both runs use the same sources. In the first opts.proto is on the command line, its extensions
  // are registered, and the service is generated.
  auto generated = run(tree, {"opts.proto", "types.proto", "svc.proto"});
  EXPECT_EQ(generated.result.exitCode, 0) << generated.result.err;
  // Now opts.proto is an import only. protoc still reads the options, but the front end does not
  // know their declarations, so it sees a service file without a configuration and refuses it.
  // This is why kBoth names opts.proto.
  auto imported = run(tree, {"types.proto", "svc.proto"});
  EXPECT_NE(
      imported.result.err.find(
          "--apikit_out: no supported types, or HTTP methods configuration found for file: api"),
      std::string::npos)
      << imported.result.err;
}

// The extensions are declared inside the message Holder, and their option names start with it. The
// messages behind file_options are named Settings and Auth here instead of ApiOptions and
// AuthItem, so the front end must go by the names of the fields and not by those of the messages.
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
  // The auth type's name is the number 7 and the method asks for the text "7". The two only agree
  // when the number is turned into text, and the route check, which comes after the auth check, is
  // reached only if they do.
  auto r = run({{"types.proto", kTypes}, {"svc.proto", svc}}, {"types.proto", "svc.proto"});
  // Numbers declared for texts are read in their printed form: the route
  // "5" is refused for lacking its slash, after auth "7" was accepted.
  EXPECT_NE(
      r.result.err.find(
          "--apikit_out: method route (5) is empty or does not start with /(slash) for method: A"),
      std::string::npos)
      << r.result.err;
}

// Each run has a directory and a process of its own, so anything that depends on paths, addresses,
// time or the order of a hash table would show as a difference between the two maps.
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
  // Four ways for the word status to appear in a message: as a plain field, as an optional field,
  // as the name of a oneof and as a member of a oneof. In the last one the word is below the
  // oneof's own name, choice, and does not stand beside the answer's status.
  const std::string types = kTypes + R"(message Job { string id = 1; string status = 2; }
message MaybeJob { optional string status = 1; }
message Outcome { oneof status { string done = 1; string failed = 2; } }
message Pick { oneof choice { string status = 1; string other = 2; } }
)";
  const std::string refusal =
      " has a field named status, which the answer's status would overwrite";
  // Writes the keyword stream before the output type and fixes the method's name as Watch. The
  // method is not nostr, so without the refusal it would end in a warning.
  auto streaming = [](const std::string& out) {
    return "  rpc Watch (acme.shop.Item) returns (stream acme.shop." + out + ") { " + kGood +
           kRoute + " }\n";
  };
  // A row of this test alone. The rpcs text is the whole body of the service, so a row can hold
  // more than one method, as the one about the first failing method does.
  struct Case {
    const char* label;
    std::string rpcs;
    std::string error;  // empty: accepted
  };
  // The last two rows are about order. In the one with two methods, A fails for its output and B
  // for its missing route, and A is reported because it comes first. In the last row one method
  // has both faults, and the route is the one named.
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
    // The cases share the assertions below, so the label is added to any failure message to tell
    // which row it came from.
    SCOPED_TRACE(c.label);
    auto tree = withService(service(c.rpcs));
    tree["types.proto"] = types;
    auto r = run(tree, kBoth);
    // The accepted rows stop here. Only success is checked for them; stderr is printed with a
    // failure but not compared.
    if (c.error.empty()) {
      EXPECT_EQ(r.result.exitCode, 0) << r.result.err;
      continue;
    }
    EXPECT_NE(r.result.exitCode, 0);
    EXPECT_NE(r.result.err.find(resp(c.error) + "\n"), std::string::npos) << r.result.err;
    EXPECT_TRUE(r.files.empty());
  }
}

// Methods that are served, but not everywhere: one warning line each on
// stderr, in service order, the run accepted with all its files.
TEST(FrontEnd, WarningsGoToStderrAndTheRunSucceeds) {
  // Builds the options of a get method. The extra text is for an option such as nostr and comes
  // last, inside the same braces.
  auto get = [](const std::string& route, const std::string& extra = "") {
    return "option (auth_type) = \"User\"; option (http_method) = \"get\"; option (http_route) = "
           "\"" +
           route + "\"; " + extra;
  };
  // Four methods, of which two earn a warning. Find and Seek take Filter, which has no required
  // field, so an empty get request is valid for them. Sync takes Item and is kept from being
  // refused by being nostr, which leaves a warning. Watch streams its output without being nostr.
  auto tree =
      withService(service(rpc("Find", get("/find"), "acme.shop.Filter") +
                          rpc("Seek", get("/seek", "option (nostr) = true;"), "acme.shop.Filter") +
                          rpc("Sync", get("/sync", "option (nostr) = true;")) +
                          "  rpc Watch (acme.shop.Item) returns (stream acme.shop.Item) { " +
                          kGood + "option (http_route) = \"/watch\"; }\n"));
  // The keyword optional is what matters: a plain field would be required, and Find would then be
  // refused like the case get_with_required_input.
  tree["types.proto"] = kTypes + "message Filter { optional string text = 1; }\n";
  auto r = run(tree, kBoth);
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  EXPECT_EQ(r.files.size(), kAlwaysWritten);
  // The whole of stderr, so that Find and Seek are shown to give no warning. The line for Sync
  // comes before the one for Watch, as in the service.
  EXPECT_EQ(r.result.err,
            "protoc-gen-apikit: warning: method Sync uses get with the input acme.shop.Item, "
            "which has fields: GET requests carry no body, so its HTTP calls fail validation "
            "(over Nostr they work); give it an empty input or another http method\n"
            "protoc-gen-apikit: warning: method Watch streams its output but is not nostr: no "
            "transport serves it; give it option (nostr) = true\n");
  // Warnings belong on stderr, and the generated files, the debug dump included, must stay free of
  // them.
  for (const auto& [name, text] : r.files) {
    EXPECT_EQ(text.find("warning"), std::string::npos) << name;
  }
}

// Go constants that two values or members would declare are qualified by
// their type; the others, and the TypeScript enums, stay as they are.
TEST(FrontEnd, CollidingGoConstantsAreQualified) {
  // Both files have the same Go package, and Go constants share one scope per package, unlike the
  // values of a TypeScript enum. HIGH is declared by Priority and Level, and due_at is a member of
  // two oneofs, so these collide; the remaining names occur once.
  auto r = run({{"types.proto", kTypes + R"(enum Priority { HIGH = 0; LOW = 1; }
message Note { oneof due { string due_at = 1; string someday = 2; } }
message NoteInput { oneof due { string due_at = 1; bool never = 2; } }
)"},
                {"more.proto",
                 "syntax = \"proto3\";\npackage acme.more;\noption go_package = "
                 "\"example.com/shop\";\nenum Level { HIGH = 0; MID = 1; }\n"}},
               {"types.proto", "more.proto"});
  ASSERT_EQ(r.result.exitCode, 0) << r.result.err;
  const std::string go = squeezed(r.files["autogenerated/go/types.go"]);
  // Each text starts at a line end and takes in the whole line, so MID is not found as the tail of
  // a qualified name such as Level_MID. In a pair that collides both names are qualified, not just
  // the second. Member names are turned to upper case for the constant, while the value stays
  // due_at.
  for (const char* line : {"\n Level_HIGH Level = \"HIGH\"\n", "\n MID Level = \"MID\"\n",
                           "\n Priority_HIGH Priority = \"HIGH\"\n", "\n LOW Priority = \"LOW\"\n",
                           "\n Note_due_type_DUE_AT Note_due_type = \"due_at\"\n",
                           "\n SOMEDAY Note_due_type = \"someday\"\n",
                           "\n NoteInput_due_type_DUE_AT NoteInput_due_type = \"due_at\"\n",
                           "\n NEVER NoteInput_due_type = \"never\"\n"}) {
    EXPECT_NE(go.find(line), std::string::npos) << line << go;
  }
  const std::string& ts = r.files["autogenerated/ts/types.ts"];
  // The values live inside their enum here, so DUE_AT and HIGH can stay short even though another
  // enum has them too.
  EXPECT_NE(ts.find("export enum Note_due_type {\n    DUE_AT = 'due_at',\n"), std::string::npos);
  EXPECT_NE(ts.find("export enum Level {\n    HIGH = 'HIGH',\n"), std::string::npos);
}

// Refusals that protoc's own requests never give, on requests made by hand
// and answered by the plug-in as protoc runs it.
struct RequestCase {
  // The label names the test, under the same limits as in the other two tables.
  const char* label;
  // A function and not a finished request, so the request is built when its test runs and not
  // while the table is being initialised.
  CodeGeneratorRequest (*request)();
  std::string error;  // the response's error
};

// Prints the label in place of the bytes of the struct, as for OptionTextCase.
void PrintTo(const RequestCase& c, std::ostream* os) { *os << c.label; }

// A file that declares the file option `mark` with the number 50001.
std::string markFile(const std::string& package) {
  // The package name is used for the last part of the Go import path as well, so markFile("a") and
  // markFile("b") give two separate packages. Their extensions are then a.mark and b.mark:
  // different names, but one number.
  return "syntax = \"proto3\";\npackage " + package + ";\noption go_package = \"example.com/" +
         package +
         "\";\nimport \"google/protobuf/descriptor.proto\";\nextend google.protobuf.FileOptions "
         "{ string mark = 50001; }\n";
}

// Two files whose extensions share a number: protoc refuses them together,
// so each is compiled alone.
CodeGeneratorRequest extensionNumberTwice() {
  // Each call compiles one file, and the two requests are then joined. The last file of the second
  // request is taken over, because imported files come first: b.proto stands behind
  // descriptor.proto, which the first request already has.
  CodeGeneratorRequest req = requestFor({{"a.proto", markFile("a")}});
  CodeGeneratorRequest b = requestFor({{"b.proto", markFile("b")}});
  *req.add_proto_file() = b.proto_file(b.proto_file_size() - 1);
  // Needed as well as the copied file: extensions are registered for files to generate, so without
  // this line the number would be taken only once.
  req.add_file_to_generate("b.proto");
  return req;
}

// One file that the request carries twice: the pool takes the second copy
// for the first, and its extensions are registered twice.
CodeGeneratorRequest extensionTwice() {
  // The name and the number are both taken when the second copy is read. The expected error is the
  // one about the name, a.mark, where the case before has different names and gets the one about
  // the number.
  CodeGeneratorRequest req = requestFor({{"a.proto", markFile("a")}});
  // The new entry is counted from here on, so the copy is taken from two places before the end:
  // with descriptor.proto, a.proto and the empty entry the size is 3, and index 1 is a.proto.
  auto* again = req.add_proto_file();
  *again = req.proto_file(req.proto_file_size() - 2);
  again->clear_source_code_info();  // the pool compares it without
  return req;
}

// A method's query option whose bytes end inside its first item.
CodeGeneratorRequest damagedMethodOptions() {
  // The schema is valid and compiled as usual, and only then are bytes added that no .proto text
  // could produce.
  CodeGeneratorRequest req = requestFor(withService(service(rpc("A", kGood + kRoute))));
  for (auto& file : *req.mutable_proto_file()) {
    // The request also holds the imported files, so the service file is picked by its name rather
    // than by its place.
    if (file.name() != "svc.proto") continue;
    auto* opts = file.mutable_service(0)->mutable_method(0)->mutable_options();
    // The option is added as an unknown field, since the test's own MethodOptions has no such
    // extension. The outer field is well formed, so the request itself can be read; the fault is
    // inside. The first byte opens field 1 as a text and the second gives it a length of 5, but
    // only one byte, the x, follows.
    opts->GetReflection()->MutableUnknownFields(opts)->AddLengthDelimited(50014, "\x0a\x05x");
  }
  return req;
}

// The three cases cover texts that the tables above cannot reach, because protoc would stop such a
// schema itself or would not write such a request.
const std::vector<RequestCase> kRequestCases = {
    {"extension_number_twice", extensionNumberTwice,
     "extension number 50001 of google.protobuf.FileOptions is already registered"},
    {"extension_twice", extensionTwice, "extension a.mark is already registered"},
    {"damaged_method_options", damagedMethodOptions,
     "proto: cannot parse invalid wire-format data in google.protobuf.MethodOptions"},
};

// The third fixture, for cases that bypass protoc and speak to the plug-in directly.
class RequestRefusal : public ::testing::TestWithParam<RequestCase> {};

// The request goes to the plug-in as bytes, and its answer is read from standard output. An exit
// code of 0 is right even for a refusal, because the error travels inside the response. The error
// is compared without a prefix, as protoc is not there to add one.
TEST_P(RequestRefusal, IsTheResponseErrorAndNoFiles) {
  const auto& c = GetParam();
  auto r = runPluginOn(bytesOf(c.request()));
  ASSERT_EQ(r.exitCode, 0) << r.err;
  CodeGeneratorResponse response;
  ASSERT_TRUE(response.ParseFromString(r.out));
  EXPECT_EQ(response.error(), c.error);
  EXPECT_EQ(response.file_size(), 0);
}

// Names the tests by their labels, like the two tables before.
INSTANTIATE_TEST_SUITE_P(FrontEnd, RequestRefusal, ::testing::ValuesIn(kRequestCases),
                         [](const auto& info) { return std::string(info.param.label); });

// The row of the refusal table whose format gives the text, its slots
// taking any text; of several, the one with the most fixed text ("option
// NAME of method M in file F ..." before "option NAME in file F ...").
std::optional<errors::Id> rowOf(const std::string& text) {
  // Empty until a row matches, and returned empty if none does, which the caller treats as a text
  // from outside the table.
  std::optional<errors::Id> best;
  size_t bestFixed = 0;
  bool tie = false;
  for (const auto& row : errors::kRefusals) {
    // A row's format is taken apart into pieces of fixed text, each of which may be followed by a
    // slot. From these a regular expression is built that accepts any filling of the slots.
    const errors::Pieces pieces = errors::piecesOf(row);
    std::string pattern;
    size_t fixed = 0;
    for (size_t i = 0; i < pieces.count; ++i) {
      const errors::Piece& p = pieces.at[i];
      for (char c : p.text) {
        // Fixed texts contain characters with a meaning in regular expressions, such as the
        // parentheses around a route or a file name, so these are escaped before they are added.
        // The text must then have them literally.
        if (std::string_view("\\^$.|?*+()[]{}").find(c) != std::string_view::npos) pattern += '\\';
        pattern += c;
      }
      // Counts the plain length of the fixed text, without the added backslashes, so that rows can
      // be compared by how much of the text they account for.
      fixed += p.text.size();
      // A negative slot means that the piece has no slot after it. A quoted slot must have its
      // quotes in the text, which tells apart rows that differ only in that.
      if (p.slot >= 0) pattern += p.quoted ? "\"(.*)\"" : "(.*)";
    }
    // The whole text has to match, not just a part, so a row whose fixed text is merely contained
    // in a longer message is passed over.
    if (!std::regex_match(text, std::regex(pattern))) continue;
    tie = best && fixed == bestFixed;
    // The row with more fixed text wins. "option query of method A in file svc.proto must be a
    // message" also fits the shorter row, if its first slot takes "query of method A", but the
    // longer row accounts for the words " of method " as well, 11 characters more.
    if (!best || fixed > bestFixed) {
      best = row.id;
      bestFixed = fixed;
    }
  }
  EXPECT_FALSE(tie) << "two rows give: " << text;
  return best;
}

// Every row of the refusal table is the text of a case above: a new row
// comes with its case, a row protoc cannot produce with a request case.
TEST(FrontEnd, EveryRefusalHasACase) {
  // Collects the expected errors of the three tables of cases. The texts of tests that stand
  // alone, such as OutputMemberNamedStatus, are not included, so a refusal needs a row in one of
  // these tables even if another test covers it.
  std::vector<std::string> texts;
  const std::string schema = resp("");
  for (const auto& c : kRefusalCases) {
    // Only errors of the response are taken, with the prefix cut off. Lines that the plug-in
    // prints itself, made by runErr(), do not start with it and are skipped.
    if (c.error.rfind(schema, 0) == 0) texts.push_back(c.error.substr(schema.size()));
  }
  // The other two tables hold the bare texts, so nothing has to be cut off.
  for (const auto& c : kOptionTextCases) texts.push_back(c.error);
  for (const auto& c : kRequestCases) texts.push_back(c.error);
  std::set<errors::Id> produced;
  for (const auto& text : texts) {
    // A text that fits no row adds nothing and is no failure here. The check runs the other way:
    // from the rows to the cases.
    if (auto id = rowOf(text)) produced.insert(*id);
  }
  // Goes through all rows and reports each one without a case by its format, so that one run shows
  // everything that is still to be covered.
  for (const auto& row : errors::kRefusals) {
    EXPECT_TRUE(produced.contains(row.id))
        << "no case of the front-end refusal tables gives the refusal \"" << row.format << "\"";
  }
}

}  // namespace
}  // namespace apikit::testing
