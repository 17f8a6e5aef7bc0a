/*
 * Checks the schema lookups against small tables: kinds to JavaScript types, auth type names, and
 * which scalar kinds are accepted.
 */
#include "schema/ops.h"

#include <gtest/gtest.h>

namespace apikit {
namespace {

TEST(MapJsType, Table) {
  EXPECT_EQ(mapJsType("int64"), "number");
  EXPECT_EQ(mapJsType("float"), "number");
  EXPECT_EQ(mapJsType("bool"), "boolean");
  EXPECT_EQ(mapJsType("string"), "string");
  // A name that is not a listed kind comes back unchanged, and case counts: "Int64" is not
  // "int64".
  EXPECT_EQ(mapJsType("Int64"), "Int64");
  EXPECT_EQ(mapJsType("Order_payment"), "Order_payment");
}

TEST(Auths, GetNamesWithSuffix) {
  supportedAuths auths = {{"a", "Admin", {}}, {"u", "User", {}}};
  EXPECT_EQ(getNamesWithSuffix(auths, "Context"),
            (std::vector<std::string>{"AdminContext", "UserContext"}));
  EXPECT_TRUE(getNamesWithSuffix({}, "Context").empty());
  EXPECT_TRUE(containsName(auths, "User"));
  EXPECT_FALSE(containsName(auths, "user"));
  auto item = getItem(auths, "Admin");
  ASSERT_TRUE(item);
  EXPECT_EQ(item->id, "a");
}

TEST(Kinds, Supported) {
  for (const char* k : {"string", "int64", "float", "bool"}) EXPECT_TRUE(isSupportedKind(k));
  // double and int32 are valid protobuf kinds, yet refused here.
  for (const char* k : {"double", "int32", "bytes", "String"}) EXPECT_FALSE(isSupportedKind(k));
}

}  // namespace
}  // namespace apikit
