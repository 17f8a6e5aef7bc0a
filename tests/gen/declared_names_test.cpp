// Go constants qualified only where they collide, and every name the
// outputs would declare twice found, on hand-built parsers.
#include <gtest/gtest.h>

#include <functional>

#include "gen/outputs.h"
#include "gen/parts/names.h"
#include "parser/errors.h"
#include "parser/parser.h"
#include "view/generator.h"
#include "view/hand_built.h"

namespace apikit {
namespace {

using testing::addMessage;
using testing::field;

// Puts an enum straight into the parser's list, past parsing, so a test can hold names in any
// combination. Name and full name are the same, as for an enum outside a package.
void addEnum(Parser& p, const std::string& name, std::vector<std::string> values) {
  auto e = std::make_shared<Enum>();
  e->name = e->fullName = name;
  // Each value gets the number 0; these tests tell values apart by name alone.
  for (const auto& v : values) e->values.push_back({0, v});
  p.enums.push_back(e);
}

// Adds a post method with empty input and output. Only its name, route parameters and query items
// vary, so a clash in a test comes from those or from what the test adds itself.
void addMethod(Parser& p, const std::string& name, std::vector<std::string> params = {},
               std::vector<std::string> query = {}) {
  // Added once and shared by later calls: a second auth type named User would be a clash of its
  // own, over UserContext, and would blur the cases that add two methods.
  if (p.supportedAuthTypes.empty()) p.supportedAuthTypes.push_back({"u", "User", {}});
  auto m = std::make_shared<Method>();
  m->name = name;
  m->in = {"Empty", true};
  m->out = {"Empty", true};
  m->opts = std::make_shared<methodOptions>();
  // The method holds its own copy of the first auth type, so a later change of name in the
  // parser's list does not reach it.
  m->opts->authType = std::make_shared<supportedAuth>(p.supportedAuthTypes.front());
  m->opts->method = "post";
  m->opts->route.params = std::move(params);
  m->opts->query = std::move(query);
  p.methods.push_back(m);
}

TEST(DeclaredNames, OnlyCollidingConstantsAreQualified) {
  Parser p;
  addEnum(p, "Priority", {"HIGH", "LOW"});
  // HIGH repeats a value of Priority, and due_at becomes the constant DUE_AT, which the oneof
  // member due_at of Note also gives.
  addEnum(p, "Level", {"HIGH", "due_at"});
  addMessage(p, "Note", {field("due_at", "due"), field("someday", "due")});
  auto g = newGenerator(p);
  const GoConstNames consts = goConstNames(*g);
  // LOW and SOMEDAY are missing from the set because a single type yields each of them.
  EXPECT_EQ(consts.colliding, (std::set<std::string>{"DUE_AT", "HIGH"}));
  // A colliding constant becomes type, underscore, constant, in each type that has it; the second
  // argument is already in its upper-case Go form.
  EXPECT_EQ(consts.name("Priority", "HIGH"), "Priority_HIGH");
  EXPECT_EQ(consts.name("Priority", "LOW"), "LOW");
  EXPECT_EQ(consts.name("Note_due_type", "DUE_AT"), "Note_due_type_DUE_AT");
  EXPECT_EQ(consts.name("Note_due_type", "SOMEDAY"), "SOMEDAY");
  // Once the shared constants are qualified nothing is left twice, so sharing a value name between
  // enums is accepted.
  EXPECT_FALSE(declareOutputNames(*g));
}

// One schema that must be refused. The label becomes the test's name, so it has to be unique and
// made of letters, digits and underscores; build fills an empty parser; error is the whole
// expected message.
struct Case {
  const char* label;
  std::function<void(Parser&)> build;
  std::string error;
};

class Twice : public ::testing::TestWithParam<Case> {};

TEST_P(Twice, IsRefusedNamingBothElements) {
  Parser p;
  GetParam().build(p);
  Declared twice = declareOutputNames(*newGenerator(p));
  // Stops here when no clash is found, since the next line reads through the result.
  ASSERT_TRUE(twice);
  // Compares the complete message, so the file, the name and the order of the two elements are all
  // pinned.
  EXPECT_EQ(errors::declaredTwice(twice->file, twice->name, twice->first, twice->second).text,
            GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Gen, Twice,
    ::testing::Values(
        // Qualified constants that are still alike.
        Case{"enum_values_alike_in_go",
             [](Parser& p) {
               // Both values become A in Go, so both are qualified, and both end up as E_A. The
               // message names A first although a is added first.
               addEnum(p, "E", {"a", "A"});
             },
             "go/types.go would declare E_A twice: for value A of enum E and for value a of enum "
             "E"},
        Case{"two_auth_types_of_one_name",
             [](Parser& p) {
               // The ids a and b differ; the clash comes from the name, which UserContext is built
               // from.
               p.supportedAuthTypes = {{"a", "User", {}}, {"b", "User", {}}};
             },
             "ts/types.ts would declare UserContext twice: for auth type User and for auth type "
             "User"},
        Case{"context_items_alike_in_go",
             [](Parser& p) {
               // The two items differ only in the case of one letter, and both become Userid in
               // Go.
               p.supportedAuthTypes = {
                   {"u",
                    "User",
                    {std::make_shared<authContext>(authContext{"userId", "string"}),
                     std::make_shared<authContext>(authContext{"userid", "string"})}}};
             },
             "go/types.go would declare Userid twice: for context item userId of auth type User "
             "and for context item userid of auth type User"},
        Case{"methods_of_one_name_in_two_services",
             [](Parser& p) {
               // The second call reuses the auth type of the first, which leaves the method's own
               // names, such as Ping_Input, as the clash.
               addMethod(p, "Ping");
               addMethod(p, "Ping");
             },
             "ts/types.ts would declare Ping_Input twice: for method Ping and for method Ping"},
        Case{"route_parameters_alike_in_go",
             [](Parser& p) {
               // Distinct as route parameters, but both become the Go name Id.
               addMethod(p, "Get", {"id", "Id"});
             },
             "go/types.go would declare Id twice: for route parameter Id of method Get and for "
             "route parameter id of method Get"},
        Case{"message_named_like_the_client_params",
             [](Parser& p) { addMessage(p, "ClientParams", {}); },
             "go/http_client.go would declare ClientParams twice: for message ClientParams and "
             "for the file's own ClientParams"},
        Case{"oneof_member_named_type_in_go",
             [](Parser& p) {
               // The Go form of a oneof has a tag called Type, so a member of that name meets it;
               // x is just a second, harmless member.
               addMessage(p, "Box", {field("Type", "pick"), field("x", "pick")});
             },
             "go/types.go would declare Type twice: for the tag of oneof pick of message Box and "
             "for member Type of oneof pick of message Box"},
        Case{"message_named_like_a_client_helper",
             [](Parser& p) { addMessage(p, "pathSegment", {}); },
             "go/http_client.go would declare pathSegment twice: for message pathSegment and for "
             "the file's own pathSegment"},
        Case{"message_named_like_a_batch_entry",
             [](Parser& p) {
               addMethod(p, "Bulk");
               // The helper has no batch argument, so the flag is set on the method just added; it
               // is what makes Bulk declare BulkEntry.
               p.methods.back()->opts->batch = true;
               addMessage(p, "BulkEntry", {});
             },
             "go/http_client.go would declare BulkEntry twice: for message BulkEntry and for "
             "method Bulk"},
        Case{"message_named_like_a_batch_entry_constructor",
             [](Parser& p) {
               addMethod(p, "Bulk");
               p.methods.back()->opts->batch = true;
               // The constructor's name joins New, the batch method and the method it wraps, so
               // Get must exist for NewBulkGet to be declared.
               addMethod(p, "Get");
               addMessage(p, "NewBulkGet", {});
             },
             "go/http_client.go would declare NewBulkGet twice: for message NewBulkGet and for "
             "method Bulk"},
        Case{"message_named_like_a_batch_answer_local",
             [](Parser& p) { addMessage(p, "answer", {}); },
             "go/http_client.go would declare answer twice: for message answer and for the Go "
             "client's local answer"},
        Case{"message_named_like_a_validator",
             [](Parser& p) {
               // Note brings its validator NoteValidate along, which meets the second message's
               // own name.
               addMessage(p, "Note", {});
               addMessage(p, "NoteValidate", {});
             },
             "ts/types.ts would declare NoteValidate twice: for message Note and for message "
             "NoteValidate"},
        // Names no element may take in ts/types.ts, named before the element.
        Case{"message_named_like_a_global", [](Parser& p) { addMessage(p, "Error", {}); },
             "ts/types.ts would declare Error twice: for TypeScript's global Error and for "
             "message Error"},
        Case{"enum_named_like_a_keyword", [](Parser& p) { addEnum(p, "class", {"A"}); },
             "ts/types.ts would declare class twice: for the TypeScript keyword class and for "
             "enum class"},
        Case{"message_named_like_a_type", [](Parser& p) { addMessage(p, "unknown", {}); },
             "ts/types.ts would declare unknown twice: for the TypeScript type unknown and for "
             "message unknown"},
        Case{"message_named_like_the_nostr_request",
             [](Parser& p) { addMessage(p, "NostrRequest", {}); },
             "ts/types.ts would declare NostrRequest twice: for the file's own NostrRequest and "
             "for message NostrRequest"},
        Case{"context_item_named_like_a_metric_member",
             [](Parser& p) {
               // The item id is accepted; only batchSize meets a member of the metric.
               p.supportedAuthTypes = {
                   {"u",
                    "User",
                    {std::make_shared<authContext>(authContext{"id", "string"}),
                     std::make_shared<authContext>(authContext{"batchSize", "string"})}}};
             },
             "ts/types.ts would declare batchSize twice: for the metric's member batchSize and "
             "for context item batchSize of auth type User"},
        Case{"enum_value_named_proto",
             [](Parser& p) {
               // tsConstEnums is not set here; the last test sets it and has the same value name
               // accepted.
               addEnum(p, "Mark", {"A", "__proto__"});
             },
             "ts/types.ts would declare __proto__ twice: for the prototype of enum Mark and for "
             "value __proto__ of enum Mark"}),
    [](const auto& info) { return std::string(info.param.label); });

// Reserved names are refused only as messages, enums and context items:
// fields, query items and route parameters are members, and a const object
// defines a member __proto__ (a computed key) instead of setting its
// prototype.
TEST(DeclaredNames, ReservedNamesAsMembersAreFine) {
  Parser p;
  addEnum(p, "Mark", {"class", "__proto__", "Error"});
  addMessage(p, "Note", {field("class", ""), field("Error", ""), field("rpcName", "")});
  addMethod(p, "Get", {"delete"}, {"error", "Object"});
  auto g = newGenerator(p);
  // Needed for the value __proto__, which is refused in the case enum_value_named_proto, where
  // this option is left alone.
  g->tsConstEnums = true;
  EXPECT_FALSE(declareOutputNames(*g));
  OutputFile f;
  // Finding no clash is not enough: the file is generated too, to see how the member is written.
  ASSERT_FALSE(generateTsTypesFile(*g, f));
  // The brackets matter: in an object literal a plain '__proto__' key followed by a colon sets the
  // prototype instead of adding a member. The line breaks in the pattern make it match a whole
  // line.
  EXPECT_NE(f.content.find("\n    ['__proto__']: '__proto__',\n"), std::string::npos) << f.content;
}

}  // namespace
}  // namespace apikit
