// The parameters openapi and openapi_version.
#include <gtest/gtest.h>

#include "plugin/params.h"

namespace apikit {
namespace {

// Parses each row's text into a fresh Params, so no setting carries over between rows, then
// compares either the refusal or both parsed values. A later setting wins: "openapi,openapi=false"
// ends up false.
TEST(OpenApiParameters, OnOffVersionAndRefusal) {
  struct Case {
    const char* text;
    bool openapi;
    const char* version;
    // Empty when the text must be accepted; otherwise the exact refusal, and the row's openapi and
    // version are not compared.
    const char* error;
  } cases[] = {
      {"", false, "0.0.0", ""},
      {"openapi", true, "0.0.0", ""},
      {"openapi=true", true, "0.0.0", ""},
      {"openapi=", true, "0.0.0", ""},
      {"openapi=false", false, "0.0.0", ""},
      {"openapi,openapi=false", false, "0.0.0", ""},
      {"openapi_version=2.1.0-rc.1", false, "2.1.0-rc.1", ""},
      {"openapi,openapi_version=v1 \"x\"", true, "v1 \"x\"", ""},
      {"openapi_version=", false, "", ""},
      {"openapi=yes", false, "", "bad value for parameter \"openapi\": want \"true\" or \"false\""},
      {"openapi=True", false, "",
       "bad value for parameter \"openapi\": want \"true\" or \"false\""},
  };
  for (const auto& c : cases) {
    Params p;
    Status err = parseParameters(c.text, p);
    if (*c.error) {
      ASSERT_TRUE(err) << c.text;
      EXPECT_EQ(err->text, c.error) << c.text;
      continue;
    }
    // The streamed err->text is evaluated only on failure, when err does hold an error.
    ASSERT_FALSE(err) << c.text << ": " << err->text;
    EXPECT_EQ(p.openapi, c.openapi) << c.text;
    EXPECT_EQ(p.openapiVersion, c.version) << c.text;
  }
}

}  // namespace
}  // namespace apikit
