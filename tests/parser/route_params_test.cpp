// The route parameters of a method's route: every piece after a slash that
// starts with ':', without it.
#include <gtest/gtest.h>

#include "parser/parser.h"

namespace apikit {
namespace {

TEST(RouteParams, SplitAtSlashes) {
  EXPECT_EQ(parseRouteParams("/users/:id/posts/:postId"),
            (std::vector<std::string>{"id", "postId"}));
  EXPECT_EQ(parseRouteParams("/a/::b/:"), (std::vector<std::string>{":b", ""}));
  EXPECT_TRUE(parseRouteParams("/").empty());
}

}  // namespace
}  // namespace apikit
