// The Go generators write the canonical layout themselves and mark the file
// so that it is not re-printed: the text as written must be what the
// re-printer makes of it, on every golden run, the Node tests' schemas, the
// example, the benchmark's smallest API and the reference vectors; and a
// file that holds a text the checks do not vouch for is never marked.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "gen/outputs.h"
#include "parser/parser.h"
#include "plugin/request.h"
#include "plugin/response.h"
#include "support/support.h"
#include "view/generator.h"

namespace apikit::testing {
namespace {

// The two Go files of a model as their generators wrote them, unfinished.
std::vector<OutputFile> goFiles(const Generator& g) {
  Plugin out;
  for (const Output& o : kOutputs) {
    if (o.name.size() > 3 && o.name.substr(o.name.size() - 3) == ".go") {
      EXPECT_FALSE(generateOutput(o, g, kOutputPrefix, out)) << o.name;
    }
  }
  return {out.files.begin(), out.files.end()};
}

// A marked file re-prints to itself; with `marked`, each file must be marked.
void expectCanonical(const std::vector<OutputFile>& files, bool marked) {
  for (const OutputFile& f : files) {
    SCOPED_TRACE(f.name);
    if (marked) {
      EXPECT_TRUE(f.canonicalGo);
    }
    if (!f.canonicalGo) continue;
    std::string printed;
    Status err = reprintGoSource(f.name, f.content, printed);
    ASSERT_FALSE(err) << err->text;
    EXPECT_EQ(firstDifference(printed, f.content), "");
  }
}

// The request protoc sends for `command` (run in `dir`, "PLUGIN" standing
// for the plug-in and "OUT" for the output folder), caught by a stand-in
// plug-in that keeps it and answers with a response without files (that
// supports proto3 optional fields).
std::string requestOf(const fs::path& dir, std::string command) {
  TempDir tmp;
  const fs::path catcher = tmp.path / "catch.sh";
  const fs::path caught = tmp.path / "request.bin";
  writeFile(catcher,
            "#!/bin/sh\ncat > " + shellQuote(caught.string()) + " && printf '\\020\\001'\n");
  fs::permissions(catcher, fs::perms::owner_all);
  fs::create_directory(tmp.path / "out");
  auto replace = [&](const std::string& from, const std::string& to) {
    for (size_t at = 0; (at = command.find(from, at)) != std::string::npos; at += to.size()) {
      command.replace(at, from.size(), to);
    }
  };
  replace("PLUGIN", shellQuote(catcher.string()));
  replace("OUT", shellQuote((tmp.path / "out").string()));
  replace("protoc ", shellQuote(protocPath().string()) + " ");
  CommandResult r = runCommand("cd " + shellQuote(dir.string()) + " && " + command);
  EXPECT_EQ(r.exitCode, 0) << command << "\n" << r.err;
  return fs::exists(caught) ? readFile(caught) : "";
}

std::string protocCommand(const std::vector<std::string>& files) {
  std::string command = "protoc -I . --plugin=protoc-gen-apikit=PLUGIN --apikit_out=OUT";
  for (const auto& f : files) command += " " + shellQuote(f);
  return command;
}

// The Go files of a request, generated in process as the driver does. A
// schema the front end refuses fails the test, or gives no files when
// `refusals` is set.
std::vector<OutputFile> goFilesOf(const std::string& request, bool refusals = false) {
  Request req;
  if (Status err = loadRequest(request, req)) {
    ADD_FAILURE() << err->text;
    return {};
  }
  Parser p;
  for (const auto& file : req.files) {
    if (!file.generate) continue;
    if (Status err = p.parseFile(file)) {
      if (!refusals) ADD_FAILURE() << err->text;
      return {};
    }
  }
  return goFiles(*newGenerator(p));
}

class GoCanonicalGolden : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(GoCanonicalGolden, WrittenAsReprinted) {
  const GoldenRun& run = GetParam();
  expectCanonical(goFilesOf(requestOf(run.in, protocCommand(run.files))), true);
}

INSTANTIATE_TEST_SUITE_P(Runs, GoCanonicalGolden, ::testing::ValuesIn(goldenRuns()),
                         [](const auto& info) { return info.param.name; });

// The schemas of the Node tests: their files (relative to the sources),
// copied into one folder under their own names, then compiled in this order.
struct Fixture {
  const char* label;
  std::vector<std::string> files;
};

const Fixture kFixtures[] = {
    {"clients_node",
     {"tests/gen/clients_node/proto/options.proto", "tests/gen/clients_node/proto/api.proto",
      "tests/gen/clients_node/proto/svc.proto"}},
    {"server_node",
     {"tests/gen/golden/in/server/options.proto", "tests/gen/golden/in/server/types.proto",
      "tests/gen/server_node/service.proto"}},
    {"ts_types_node", {"tests/gen/ts_types_node/order.proto"}},
};

void PrintTo(const Fixture& f, std::ostream* os) { *os << f.label; }

class GoCanonicalFixture : public ::testing::TestWithParam<Fixture> {};

TEST_P(GoCanonicalFixture, WrittenAsReprinted) {
  TempDir in;
  std::vector<std::string> names;
  for (const auto& file : GetParam().files) {
    const fs::path from = sourceDir() / file;
    names.push_back(from.filename().string());
    fs::copy_file(from, in.path / names.back());
  }
  expectCanonical(goFilesOf(requestOf(in.path, protocCommand(names))), true);
}

INSTANTIATE_TEST_SUITE_P(Fixtures, GoCanonicalFixture, ::testing::ValuesIn(kFixtures),
                         [](const auto& info) { return std::string(info.param.label); });

TEST(GoCanonical, ExampleWrittenAsReprinted) {
  const std::string command =
      protocCommand({"shop/catalog.proto", "shop/orders.proto", "shop/shop_service.proto"});
  expectCanonical(goFilesOf(requestOf(sourceDir() / "examples", command)), true);
}

// The benchmark's smallest synthetic API (bench_schema, built with the
// benchmarks).
TEST(GoCanonical, BenchmarkApiWrittenAsReprinted) {
#ifndef APIKIT_BENCH_SCHEMA
  GTEST_SKIP() << "built without the benchmarks (APIKIT_BENCH)";
#else
  TempDir in;
  CommandResult made =
      runCommand(shellQuote(APIKIT_BENCH_SCHEMA) + " S " + shellQuote(in.path.string()));
  ASSERT_EQ(made.exitCode, 0) << made.err;
  std::vector<std::string> files;
  std::istringstream list(readFile(in.path / "files.txt"));
  for (std::string line; std::getline(list, line);) {
    if (!line.empty()) files.push_back(line);
  }
  ASSERT_FALSE(files.empty());
  expectCanonical(goFilesOf(requestOf(in.path, protocCommand(files))), true);
#endif
}

// Every reference vector that yields files, run with its own command.
TEST(GoCanonical, VectorsWrittenAsReprinted) {
  const fs::path root = sharedDir() / "vectors-v3";
  if (!fs::exists(root)) GTEST_SKIP() << "reference vectors not found: " << root.string();
  int seen = 0;
  for (const auto& e : fs::directory_iterator(root)) {
    if (!e.is_directory() || !fs::exists(e.path() / "command")) continue;
    SCOPED_TRACE(e.path().filename().string());
    std::string command = readFile(e.path() / "command");
    while (!command.empty() && (command.back() == '\n' || command.back() == ' ')) {
      command.pop_back();
    }
    // Vectors whose schema is refused now give no files.
    expectCanonical(goFilesOf(requestOf(e.path(), command), true), true);
    ++seen;
  }
  EXPECT_GT(seen, 0) << "no vectors in " << root.string();
}

// A model that reaches every text the Go generators insert: two auth types
// (one with a context), a plain method with input, output, route parameter
// and query item, a get method without either, a batch and a streaming
// method; an enum and one without values, messages with every field shape
// and a oneof group.
Generator model() {
  Generator g;
  g.goPackageName = "shop";
  auto user = std::make_shared<authContext>(authContext{"org", "string"});
  g.supportedAuthTypes = {{"g", "Guest", {}}, {"u", "User", {user}}};
  auto method = [&](const std::string& name, size_t auth, const std::string& http) {
    auto m = std::make_shared<Method>();
    m->name = name;
    m->in = {"Order", false};
    m->out = {"Item", false};
    m->opts = std::make_shared<methodOptions>();
    m->opts->authType = std::make_shared<supportedAuth>(g.supportedAuthTypes[auth]);
    m->opts->method = http;
    m->opts->route = {"/orders/:id", {"id"}};
    m->opts->query = {"page"};
    return m;
  };
  g.methods = {method("AddOrder", 1, "post"), method("Bulk", 1, "post"), method("Ping", 0, "get"),
               method("Watch", 0, "post")};
  g.methods[1]->opts->batch = true;
  g.methods[2]->in.hasZeroFields = g.methods[2]->out.hasZeroFields = true;
  g.methods[2]->opts->route = {"/ping", {}};
  g.methods[2]->opts->query.clear();
  g.methods[3]->serverStream = true;
  auto e = std::make_shared<Enum>();
  e->name = "Status";
  e->values = {{0, "OPEN"}, {1, "CLOSED"}};
  auto none = std::make_shared<Enum>();  // only in a raw request
  none->name = "Unset";
  g.enums = {e, none};
  auto field = [](const std::string& name, const std::string& kind) {
    auto f = std::make_shared<Field>();
    f->name = name;
    f->kind = kind;
    return f;
  };
  auto order = std::make_shared<SortableMessage>();
  order->name = order->fullName = "Order";
  order->fields = {field("amount", "float"), field("id", "string"),     field("items", "Item"),
                   field("main", "Item"),    field("pay", "Order_pay"), field("tags", "string")};
  order->fields[2]->isArray = order->fields[2]->isMessage = true;
  order->fields[3]->isMessage = true;
  order->fields[4]->isMessage = true;
  order->fields[5]->isMap = true;
  auto item = std::make_shared<SortableMessage>();
  item->name = item->fullName = "Item";
  item->fields = {field("name", "string")};
  g.messages = {item, order};
  auto pay = std::make_shared<OneOf>();
  pay->kind = "Order_pay";
  pay->fields = {field("card", "Item"), field("cash", "float")};
  pay->fields[0]->isMessage = true;
  g.oneOfs = {pay};
  return g;
}

TEST(GoCanonical, ModelWrittenAsReprinted) { expectCanonical(goFiles(model()), true); }

// One inserted text of the model replaced: whatever the text, a marked file
// re-prints to itself, so that skipping the re-printer changes nothing
// (names that are not Go leave the file unmarked and the re-printer reports
// them).
struct Site {
  const char* label;
  std::function<void(Generator&, const std::string&)> set;
};

const Site kSites[] = {
    {"package", [](Generator& g, const std::string& s) { g.goPackageName = s; }},
    {"auth_name",
     [](Generator& g, const std::string& s) {
       g.supportedAuthTypes[1].name = s;
       for (auto& m : g.methods) {
         if (m->opts->authType->id == "u") m->opts->authType->name = s;
       }
     }},
    {"context_name",
     [](Generator& g, const std::string& s) { g.supportedAuthTypes[1].context[0]->itemName = s; }},
    {"context_type",
     [](Generator& g, const std::string& s) { g.supportedAuthTypes[1].context[0]->itemType = s; }},
    {"method_name", [](Generator& g, const std::string& s) { g.methods[0]->name = s; }},
    {"batch_method_name", [](Generator& g, const std::string& s) { g.methods[1]->name = s; }},
    {"stream_method_name", [](Generator& g, const std::string& s) { g.methods[3]->name = s; }},
    {"input_name", [](Generator& g, const std::string& s) { g.methods[0]->in.name = s; }},
    {"output_name", [](Generator& g, const std::string& s) { g.methods[0]->out.name = s; }},
    {"route", [](Generator& g, const std::string& s) { g.methods[0]->opts->route.route = s; }},
    {"route_param",
     [](Generator& g, const std::string& s) { g.methods[0]->opts->route.params[0] = s; }},
    {"query_item", [](Generator& g, const std::string& s) { g.methods[0]->opts->query[0] = s; }},
    {"http_method", [](Generator& g, const std::string& s) { g.methods[0]->opts->method = s; }},
    {"enum_name", [](Generator& g, const std::string& s) { g.enums[0]->name = s; }},
    {"enum_value", [](Generator& g, const std::string& s) { g.enums[0]->values[1].name = s; }},
    {"message_name", [](Generator& g, const std::string& s) { g.messages[0]->name = s; }},
    {"field_name", [](Generator& g, const std::string& s) { g.messages[1]->fields[1]->name = s; }},
    {"field_kind", [](Generator& g, const std::string& s) { g.messages[1]->fields[1]->kind = s; }},
    {"map_kind", [](Generator& g, const std::string& s) { g.messages[1]->fields[5]->kind = s; }},
    {"oneof_kind", [](Generator& g, const std::string& s) { g.oneOfs[0]->kind = s; }},
    {"member_name", [](Generator& g, const std::string& s) { g.oneOfs[0]->fields[1]->name = s; }},
    {"member_kind", [](Generator& g, const std::string& s) { g.oneOfs[0]->fields[1]->kind = s; }},
};

const char* const kOddTexts[] = {
    "",     "a b", "func", "map",  "Größe", "ü",    "1a", "x\"y",
    "a\\b", "a`b", "a\nb", "a\tb", "/* c",  "// c", "_",  "a.b",
};

void PrintTo(const Site& s, std::ostream* os) { *os << s.label; }

class GoCanonicalSite : public ::testing::TestWithParam<Site> {};

TEST_P(GoCanonicalSite, MarkedOnlyWhenReprintingChangesNothing) {
  for (const char* text : kOddTexts) {
    SCOPED_TRACE(std::string("text: ") + text);
    Generator g = model();
    GetParam().set(g, text);
    expectCanonical(goFiles(g), false);
  }
}

INSTANTIATE_TEST_SUITE_P(Sites, GoCanonicalSite, ::testing::ValuesIn(kSites),
                         [](const auto& info) { return std::string(info.param.label); });

}  // namespace
}  // namespace apikit::testing
