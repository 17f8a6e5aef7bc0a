// The order of the Express routes: most specific first where two routes can
// match one path, else method order.
#include "gen/parts/route_order.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace apikit {
namespace {

// Turns short rows of name, HTTP method and path into Method objects, passes them to routeOrder
// and compares the names it returns with the expected sequence. A row's place in its list matters,
// since it is the method order that decides wherever no route has to precede another. The table
// pairs routes that can match one path with near misses that cannot, such as another segment count
// or HTTP method.
struct Route {
  const char* name;
  const char* httpMethod;
  const char* route;
  bool stream = false;
};

struct OrderCase {
  const char* label;
  // The rows have to be written in this order by hand; orderOf passes them on without sorting.
  std::vector<Route> methods;  // in method (name) order
  std::vector<std::string> order;
};

// gtest finds this by the argument's namespace and prints the label instead of the raw bytes of
// the struct.
void PrintTo(const OrderCase& c, std::ostream* os) { *os << c.label; }

std::vector<std::string> orderOf(const std::vector<Route>& routes) {
  std::vector<std::shared_ptr<Method>> methods;
  for (const Route& r : routes) {
    auto m = std::make_shared<Method>();
    m->name = r.name;
    m->serverStream = r.stream;
    // opts starts as a pointer to fill: it needs its object before the fields below can be set
    // through it.
    m->opts = std::make_shared<methodOptions>();
    m->opts->authType = std::make_shared<supportedAuth>();
    m->opts->method = r.httpMethod;
    m->opts->route.route = r.route;
    methods.push_back(m);
  }
  std::vector<std::string> names;
  // Copies the names while the methods vector still owns the objects behind the pointers.
  for (const Method* m : routeOrder(methods)) names.push_back(m->name);
  return names;
}

class RouteOrder : public ::testing::TestWithParam<OrderCase> {};

// The expected orders can be worked out by taking, again and again, the first method that no
// remaining one must precede. In streams_have_no_route, A waits for Z, so M comes first, then Z,
// then A. M has the literal path too, but as a stream it competes with neither.
TEST_P(RouteOrder, MostSpecificFirst) { EXPECT_EQ(orderOf(GetParam().methods), GetParam().order); }

// The label becomes part of the test's name, so it must be unique and made of letters, digits and
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Gen, RouteOrder,
    ::testing::Values(
        OrderCase{"no_route_shadows_another",
                  {{"A", "get", "/a/:id"}, {"B", "get", "/b/x"}, {"C", "post", "/a/x"}},
                  {"A", "B", "C"}},
        OrderCase{"literal_before_parameter",
                  {{"AGetItem", "get", "/items/:id"}, {"GetLatest", "get", "/items/latest"}},
                  {"GetLatest", "AGetItem"}},
        OrderCase{"literals_equal_ignoring_case",
                  {{"A", "get", "/items/:id"}, {"B", "get", "/ITEMS/latest"}},
                  {"B", "A"}},
        OrderCase{"other_literal_matches_no_common_path",
                  {{"A", "get", "/items/:id"}, {"B", "get", "/things/latest"}},
                  {"A", "B"}},
        OrderCase{"other_segment_count",
                  {{"A", "get", "/items/:id"},
                   {"B", "get", "/items/latest/more"},
                   {"C", "get", "/"},
                   {"D", "get", "/:id"}},
                  {"A", "B", "C", "D"}},
        OrderCase{"trailing_slash_is_no_segment",
                  {{"A", "get", "/items/:id"}, {"B", "get", "/items/latest/"}},
                  {"B", "A"}},
        OrderCase{"other_http_method",
                  {{"A", "get", "/items/:id"}, {"B", "post", "/items/latest"}},
                  {"A", "B"}},
        // A get route answers HEAD requests too.
        OrderCase{"head_literal_before_get_parameter",
                  {{"A", "get", "/items/:id"}, {"B", "head", "/items/latest"}},
                  {"B", "A"}},
        OrderCase{"head_before_get_of_one_shape",
                  {{"A", "get", "/x/:id"}, {"B", "head", "/X/:key/"}, {"C", "post", "/x/:id"}},
                  {"B", "A", "C"}},
        OrderCase{
            "first_difference_decides", {{"A", "get", "/:a/b"}, {"B", "get", "/a/:b"}}, {"B", "A"}},
        // B and C before A, B before C; D before A; ties in method order.
        OrderCase{"ties_in_method_order",
                  {{"A", "get", "/:x/:y"},
                   {"B", "get", "/a/:y"},
                   {"C", "get", "/:x/c"},
                   {"D", "get", "/z/w"}},
                  {"B", "C", "D", "A"}},
        OrderCase{"streams_have_no_route",
                  {{"A", "post", "/items/:id"},
                   {"M", "post", "/items/latest", true},
                   {"Z", "post", "/items/new"}},
                  {"M", "Z", "A"}},
        OrderCase{"batch_route_like_any_route",
                  {{"ACreate", "post", "/:kind/batch"}, {"AdminBatch", "post", "/admin/batch"}},
                  {"AdminBatch", "ACreate"}}),
    [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace apikit
