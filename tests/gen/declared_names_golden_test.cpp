// The declared-names check against the files themselves: on every golden
// run, each top-level name of the Go outputs whose names it covers, as the
// Go parser of src/gofmt reads them, is one the check declares in the Go
// package; and the README's list of the names every such file declares is
// the check's.
#include <gtest/gtest.h>

#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "gen/outputs.h"
#include "gofmt/arena.h"
#include "gofmt/parser.h"
#include "support/support.h"

namespace apikit::testing {
namespace {

// The top-level names of a Go file: imports (by their name or the path's
// last element), types, constants, variables and functions; methods
// belong to their type.
std::vector<std::string> goTopLevelNames(const std::string& text) {
  gofmt::Source src(text);
  gofmt::Arena arena;
  gofmt::ParseResult parsed = gofmt::parseFile(src, arena);
  EXPECT_TRUE(parsed.ok) << parsed.error;
  std::vector<std::string> names;
  if (!parsed.ok) return names;
  for (const gofmt::Node* decl : gofmt::decls(parsed.ast.file)) {
    if (decl->kind == gofmt::Kind::FuncDecl) {
      if (gofmt::recv(decl) == nullptr) names.emplace_back(decl->name->text);
      continue;
    }
    if (decl->kind != gofmt::Kind::GenDecl) continue;
    for (const gofmt::Node* spec : gofmt::specs(decl)) {
      if (spec->kind == gofmt::Kind::ImportSpec) {
        if (spec->name != nullptr) {
          names.emplace_back(spec->name->text);
        } else {
          std::string_view path = gofmt::path(spec)->text;  // quoted
          path = path.substr(1, path.size() - 2);
          names.emplace_back(path.substr(path.rfind('/') + 1));
        }
      } else if (spec->kind == gofmt::Kind::TypeSpec) {
        names.emplace_back(spec->name->text);
      } else {
        for (const gofmt::Node* name : gofmt::names(spec)) names.emplace_back(name->text);
      }
    }
  }
  return names;
}

bool isGoFile(const std::string& file) { return file.ends_with(".go"); }

class DeclaredNamesGolden : public ::testing::TestWithParam<GoldenRun> {};

TEST_P(DeclaredNamesGolden, GoTopLevelNamesAreDeclared) {
  const GoldenRun& run = GetParam();
  TempDir out;
  std::string command = "cd " + shellQuote(run.in.string()) + " && " +
                        shellQuote(protocPath().string()) +
                        " -I . --plugin=protoc-gen-apikit=" + shellQuote(pluginPath().string()) +
                        " --plugin=protoc-gen-names=" + shellQuote(APIKIT_NAMES_PLUGIN);
  const std::string opt = run.parameter.empty() ? "" : shellQuote(run.parameter) + ":";
  command += " --apikit_out=" + opt + shellQuote(out.path.string());
  command += " --names_out=" + opt + shellQuote(out.path.string());
  for (const auto& f : run.files) command += " " + shellQuote(f);
  CommandResult r = runCommand(command);
  ASSERT_EQ(r.exitCode, 0) << r.err;

  // The package's names, and the Go files the check covers.
  std::set<std::string> declared, files;
  std::istringstream dump(readFile(out.path / "declared_names.txt"));
  for (std::string file, name; dump >> file >> name;) {
    if (!isGoFile(file)) continue;
    files.insert(file);
    declared.insert(name);
  }
  ASSERT_FALSE(files.empty());
  for (const std::string& file : files) {
    SCOPED_TRACE(file);
    const std::vector<std::string> names =
        goTopLevelNames(readFile(out.path / kOutputPrefix / file));
    EXPECT_FALSE(names.empty());
    for (const std::string& name : names) {
      EXPECT_TRUE(declared.count(name)) << name << " is not declared by the check";
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Runs, DeclaredNamesGolden, ::testing::ValuesIn(goldenRuns()),
                         [](const auto& info) { return info.param.name; });

// The names of `the file's own NAME` in the README's table, TypeScript's
// (before "(TypeScript)") and Go's (up to "(Go)"; those after "the
// imports" as "import NAME").
struct ReadmeOwnNames {
  std::set<std::string> ts;
  std::set<std::string> go;
};

ReadmeOwnNames readmeOwnNames() {
  const std::string readme = readFile(sourceDir() / "README.md");
  const std::string row = "| `the file's own NAME` | ";
  const size_t start = readme.find(row);
  EXPECT_NE(start, std::string::npos) << "no row " << row << "in README.md";
  if (start == std::string::npos) return {};
  const std::string cell =
      readme.substr(start + row.size(), readme.find('\n', start) - start - row.size());
  const size_t ts = cell.find("(TypeScript)");
  const size_t go = cell.find("(Go)");
  const size_t imports = cell.find("the imports", ts);
  EXPECT_TRUE(ts != std::string::npos && go != std::string::npos && imports < go) << cell;
  ReadmeOwnNames names;
  const std::regex quoted("`([^`]+)`");
  auto collect = [&](size_t from, size_t to, const std::string& prefix, std::set<std::string>& in) {
    const std::string part = cell.substr(from, to - from);
    for (std::sregex_iterator it(part.begin(), part.end(), quoted), end; it != end; ++it) {
      in.insert(prefix + (*it)[1].str());
    }
  };
  collect(0, ts, "", names.ts);
  collect(ts, imports, "", names.go);
  collect(imports, go, "import ", names.go);
  return names;
}

// Without any schema element every name declared is the file's own: the
// ones of the README.
TEST(DeclaredNamesReadme, OwnNamesAreTheChecks) {
  const std::string own = "the file's own ";
  std::vector<Declaration> log;
  EXPECT_FALSE(declareOutputNames(Generator{}, &log));
  ReadmeOwnNames found;
  for (const Declaration& d : log) {
    ASSERT_TRUE(d.element.starts_with(own)) << d.file << ": " << d.element;
    (isGoFile(d.file) ? found.go : found.ts).insert(d.element.substr(own.size()));
  }
  const ReadmeOwnNames readme = readmeOwnNames();
  EXPECT_EQ(readme.ts, found.ts);
  EXPECT_EQ(readme.go, found.go);
}

}  // namespace
}  // namespace apikit::testing
