// The comments and deprecated marks the front end reads off the request's
// source information, for every element kind.
#include <gtest/gtest.h>

#include <algorithm>

#include "robust/requests.h"

namespace apikit::testing {
namespace {

// The service file imports this text as opts.proto, so generatorFor must be given it under that
// name. The option file_options is a message, which is why kService sets it with braces, while
// auth_type and http_method are plain texts.
const char* kOpts = R"(syntax = "proto3";
package acme.api;
option go_package = "example.com/api";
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

// Get has its comment above it and Put has one after its opening brace, so the two methods cover
// the leading and the trailing position.
const char* kService = R"(syntax = "proto3";
package acme.api;
option go_package = "example.com/api";
import "opts.proto";
import "types.proto";
option (file_options) = {
  supported_auths: { id: "u" name: "User" }
  supported_http_methods: "post"
};

// The shop.
//   Indented line.
service Shop {
  // Gets an item.
  rpc Get (acme.shop.Item) returns (acme.shop.Item) {
    option (auth_type) = "User"; option (http_method) = "post"; option (http_route) = "/get";
    option deprecated = true;
  }
  rpc Put (acme.shop.Item) returns (acme.shop.Item) {  // Puts one.
    option (auth_type) = "User"; option (http_method) = "post"; option (http_route) = "/put";
  }
}
)";

// The elements carry their comments in different places: in a block, on lines above, behind the
// declaration, or not at all. The blank line after the first comment detaches it from Item. The
// comment behind note belongs to note, so kind, which follows it, must come out with no text.
const char* kTypes = R"(syntax = "proto3";
package acme.shop;
option go_package = "example.com/shop";

// Detached: not read.

/* An item
 * of the shop. */
message Item {
  option deprecated = true;
  // Its id.
  //
  // Second paragraph.
  string id = 1;
  string note = 2 [deprecated = true];  // Trailing.
  Kind kind = 3;
  // How it is paid.
  oneof pay {
    string cash = 4;
    string card = 5;
  }
  // Nested.
  //	code, indented by a tab
  message Part { string name = 1; }
  Part part = 6;
}

//No blank.
enum Kind {
  option deprecated = true;
  // Unset.
  KIND_UNSPECIFIED = 0;
  KIND_BIG = 1 [deprecated = true];
}
)";

TEST(Docs, EveryElementKindKeepsItsCommentAndDeprecatedMark) {
  auto g =
      generatorFor({{"opts.proto", kOpts}, {"service.proto", kService}, {"types.proto", kTypes}});
  ASSERT_TRUE(g);
  // One blank after the slashes is dropped and further ones stay: the three blanks before
  // "Indented" leave two.
  EXPECT_EQ(g->serviceDoc.text, "The shop.\n  Indented line.");
  ASSERT_EQ(g->methods.size(), 2u);
  EXPECT_EQ(g->methods[0]->doc.text, "Gets an item.");
  EXPECT_TRUE(g->methods[0]->doc.deprecated);
  EXPECT_EQ(g->methods[1]->doc.text, "Puts one.");  // trailing, no leading
  EXPECT_FALSE(g->methods[1]->doc.deprecated);

  auto message = [&](const std::string& name) {
    auto it = std::find_if(g->messages.begin(), g->messages.end(),
                           [&](const auto& m) { return m->name == name; });
    // An unknown name gives null, which the assertion at the caller catches before the pointer is
    // used.
    return it == g->messages.end() ? nullptr : *it;
  };
  auto item = message("Item");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->doc.text, "An item\nof the shop.");
  EXPECT_TRUE(item->doc.deprecated);
  auto fieldOf = [&](const std::string& name) -> const Field* {
    for (const auto& f : item->fields) {
      if (f->name == name) return f.get();
    }
    return nullptr;
  };
  ASSERT_TRUE(fieldOf("id") && fieldOf("note") && fieldOf("kind") && fieldOf("pay"));
  EXPECT_EQ(fieldOf("id")->doc.text, "Its id.\n\nSecond paragraph.");
  EXPECT_EQ(fieldOf("note")->doc.text, "Trailing.");
  EXPECT_TRUE(fieldOf("note")->doc.deprecated);
  EXPECT_EQ(fieldOf("kind")->doc.text, "");
  EXPECT_FALSE(fieldOf("kind")->doc.deprecated);
  EXPECT_EQ(fieldOf("pay")->doc.text, "How it is paid.");
  ASSERT_TRUE(message("Item_Part"));
  // A nested message is found under its path joined with an underscore. Its second comment line
  // starts with a tab, which is kept: only a blank is dropped after the slashes.
  EXPECT_EQ(message("Item_Part")->doc.text, "Nested.\n\tcode, indented by a tab");
  ASSERT_EQ(g->oneOfs.size(), 1u);
  EXPECT_EQ(g->oneOfs[0]->doc.text, "How it is paid.");

  ASSERT_EQ(g->enums.size(), 1u);
  EXPECT_EQ(g->enums[0]->doc.text, "No blank.");
  EXPECT_TRUE(g->enums[0]->doc.deprecated);
  ASSERT_EQ(g->enums[0]->values.size(), 2u);
  // Values are held sorted by name, so KIND_BIG with number 1 comes before KIND_UNSPECIFIED with
  // number 0, against the order of declaration.
  EXPECT_EQ(g->enums[0]->values[0].name, "KIND_BIG");
  EXPECT_TRUE(g->enums[0]->values[0].doc.deprecated);
  EXPECT_EQ(g->enums[0]->values[1].doc.text, "Unset.");
}

}  // namespace
}  // namespace apikit::testing
