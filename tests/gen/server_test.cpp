// The Nostr auth type list the Express server and the Nostr transport rely
// on.
#include <gtest/gtest.h>

#include <cstdlib>

#include "gen/parts/nostr_auths.h"
#include "support/support.h"

namespace apikit {
namespace {

// Every call builds its own options and auth object, so two methods with the same auth name share
// no pointer; the "shared auth once" case passes only if duplicates are found by value.
std::shared_ptr<Method> method(const std::string& name, const std::string& auth, bool nostr,
                               bool batch = false, bool serverStream = false) {
  auto opts = std::make_shared<methodOptions>();
  opts->authType = std::make_shared<supportedAuth>(supportedAuth{"id-" + auth, auth, {}});
  opts->nostr = nostr;
  opts->batch = batch;
  return std::make_shared<Method>(Method{{"In", false}, name, {"Out", false}, opts, serverStream});
}

// Byte order puts upper case first, then the underscore, then lower case: A is 0x41, Z 0x5A, _
// 0x5F and a 0x61, hence Alpha, Zed, _x, admin.
TEST(FindNostrAuthTypes, DistinctNostrAuthNamesInByteOrder) {
  struct Case {
    const char* what;
    std::vector<std::shared_ptr<Method>> methods;
    std::vector<std::string> want;
  };
  const std::vector<Case> cases = {
      {"no methods", {}, {}},
      {"no nostr method", {method("A", "User", false), method("B", "Admin", false)}, {}},
      {"shared auth once",
       {method("A", "User", true), method("B", "User", true), method("C", "Admin", false)},
       {"User"}},
      {"batch and streaming count",
       {method("A", "Bot", true, true), method("B", "Sync", true, false, true)},
       {"Bot", "Sync"}},
      {"upper case before lower case, not method order",
       {method("A", "admin", true), method("B", "Zed", true), method("C", "Alpha", true),
        method("D", "_x", true)},
       {"Alpha", "Zed", "_x", "admin"}},
  };
  // The vectors are compared element by element, so a wrong order or a repeated name fails too;
  // EXPECT lets the remaining cases run after a failure.
  for (const auto& c : cases) {
    EXPECT_EQ(findNostrAuthTypes(c.methods), c.want) << c.what;
  }
}

}  // namespace
}  // namespace apikit
