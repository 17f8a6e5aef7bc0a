// Sorting and oneof processing on a hand-built parser.
#include <gtest/gtest.h>

#include "parser/parser.h"
#include "view/generator.h"
#include "view/hand_built.h"

namespace apikit {
namespace {

using testing::addMessage;
using testing::field;

// Keeps the order of the fields, so that comparisons check sorting as well as content.
std::vector<std::string> names(const std::vector<std::shared_ptr<Field>>& fields) {
  std::vector<std::string> out;
  for (const auto& f : fields) out.push_back(f->name);
  return out;
}

// Sets only the name and the two lists that get sorted; the auth type and the HTTP method stay
// unset.
std::shared_ptr<Method> method(const std::string& name, std::vector<std::string> params,
                               std::vector<std::string> query) {
  auto m = std::make_shared<Method>();
  m->name = name;
  m->opts = std::make_shared<methodOptions>();
  m->opts->route.params = std::move(params);
  m->opts->query = std::move(query);
  return m;
}

TEST(NewGenerator, OneofsBecomeSyntheticFieldsAndGroups) {
  Parser p;
  // cash and card leave the field list of Order, and one field named after their oneof, payment,
  // takes their place.
  addMessage(p, "Order",
             {field("id"), field("note"), field("cash", "payment"), field("card", "payment")});
  addMessage(p, "Account", {field("phone", "login"), field("email", "login")});
  // An optional field with no oneof name must stay an ordinary field and form no group, hence two
  // groups below and not three.
  auto optional = field("coupon");
  optional->isOptional = true;
  addMessage(p, "Coupon", {optional});
  addMessage(p, "Blank", {});
  auto g = newGenerator(p);

  // Sizes are asserted first because the lines below index into the sorted list: Account, Blank,
  // Coupon, Order.
  ASSERT_EQ(g->messages.size(), 4u);
  EXPECT_EQ(g->messages[0]->name, "Account");
  EXPECT_EQ(g->messages[1]->name, "Blank");
  EXPECT_TRUE(g->messages[1]->fields.empty());
  EXPECT_EQ(names(g->messages[2]->fields), std::vector<std::string>{"coupon"});
  const auto& order = g->messages[3];
  EXPECT_EQ(names(order->fields), (std::vector<std::string>{"id", "note", "payment"}));
  const auto& payment = *order->fields[2];
  // The kind joins message and oneof name, and the same text is the kind of the group in oneOfs,
  // which ties the field to its members.
  EXPECT_EQ(payment.kind, "Order_payment");
  EXPECT_TRUE(payment.isMessage);
  EXPECT_EQ(payment.oneOfName, "payment");
  EXPECT_FALSE(payment.isMap || payment.isArray || payment.isEnum || payment.isOptional);

  ASSERT_EQ(g->oneOfs.size(), 2u);
  EXPECT_EQ(g->oneOfs[0]->kind, "Account_login");
  EXPECT_EQ(g->oneOfs[1]->kind, "Order_payment");
  EXPECT_EQ(names(g->oneOfs[1]->fields), (std::vector<std::string>{"card", "cash"}));
}

TEST(NewGenerator, SortsEverythingByteWise) {
  Parser p;
  // Capitals come before small letters in byte order, so GetItem precedes addUser and Alpha
  // precedes id; a prefix comes first, so id precedes id2.
  p.methods = {method("getUser", {"userId", "postId"}, {"zeta", "Alpha", "id2", "id"}),
               method("GetItem", {}, {}), method("addUser", {}, {})};
  p.supportedAuthTypes = {{"u", "alpha", {}}, {"z", "Zeta", {}}};
  auto e = std::make_shared<Enum>();
  e->name = "Status";
  e->values = {{0, "ALL"}, {1, "ACTIVE"}, {2, "INACTIVE"}};
  auto e2 = std::make_shared<Enum>();
  e2->name = "Color";
  p.enums = {e, e2};
  // The parser's own method list is reordered as well: getUser was put first, yet afterwards
  // p.methods[0] is the record of GetItem, as the last check shows.
  auto g = newGenerator(p);

  std::vector<std::string> methodNames;
  for (const auto& m : g->methods) methodNames.push_back(m->name);
  EXPECT_EQ(methodNames, (std::vector<std::string>{"GetItem", "addUser", "getUser"}));
  EXPECT_EQ(g->methods[2]->opts->route.params, (std::vector<std::string>{"postId", "userId"}));
  EXPECT_EQ(g->methods[2]->opts->query, (std::vector<std::string>{"Alpha", "id", "id2", "zeta"}));
  EXPECT_EQ(g->supportedAuthTypes[0].name, "Zeta");
  EXPECT_EQ(g->enums[0]->name, "Color");
  // Values are ordered by name and not by number: ACTIVE, numbered 1, comes before ALL, numbered
  // 0.
  std::vector<std::string> values;
  for (const auto& v : g->enums[1]->values) values.push_back(v.name);
  EXPECT_EQ(values, (std::vector<std::string>{"ACTIVE", "ALL", "INACTIVE"}));
  // The generator shares the parser's records.
  EXPECT_EQ(g->methods[0].get(), p.methods[0].get());
}

}  // namespace
}  // namespace apikit
