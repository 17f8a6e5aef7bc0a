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
#include "gen/parts/names.h"
#include "gofmt/arena.h"
#include "gofmt/gofmt.h"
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

// The backquoted names of the README's row that starts with `row`, the
// text between `from` and `to` (both searched in the row's last cell).
std::set<std::string> readmeNames(const std::string& row, const std::string& from,
                                  const std::string& to, const std::string& prefix = "") {
  const std::string readme = readFile(sourceDir() / "README.md");
  const size_t start = readme.find(row);
  EXPECT_NE(start, std::string::npos) << "no row " << row << "in README.md";
  if (start == std::string::npos) return {};
  const std::string line = readme.substr(start, readme.find('\n', start) - start);
  const std::string cell = line.substr(line.rfind(" | ") + 3);
  const size_t begin = from.empty() ? 0 : cell.find(from);
  const size_t end = cell.find(to, begin == std::string::npos ? 0 : begin);
  EXPECT_TRUE(begin != std::string::npos && end != std::string::npos) << cell;
  if (begin == std::string::npos || end == std::string::npos) return {};
  std::set<std::string> names;
  const std::string part = cell.substr(begin, end - begin);
  const std::regex quoted("`([^`]+)`");
  for (std::sregex_iterator it(part.begin(), part.end(), quoted), end2; it != end2; ++it) {
    names.insert(prefix + (*it)[1].str());
  }
  return names;
}

// Without any schema element every name declared is the file's own, a Go
// keyword, one of Go's predeclared names or a local of the Go client: the
// ones of the README's rows.
TEST(DeclaredNamesReadme, OwnNamesAreTheChecks) {
  const std::vector<std::string> wordings = {"the file's own ", "the Go keyword ",
                                             "Go's predeclared ", "the Go client's local "};
  std::vector<Declaration> log;
  EXPECT_FALSE(declareOutputNames(Generator{}, &log));
  std::set<std::string> ts, goOwn, keywords, predeclared, locals;
  std::vector<std::set<std::string>*> goSets = {&goOwn, &keywords, &predeclared, &locals};
  for (const Declaration& d : log) {
    size_t w = 0;
    while (w < wordings.size() && !d.element.starts_with(wordings[w])) ++w;
    ASSERT_LT(w, wordings.size()) << d.file << ": " << d.element;
    const std::string name = d.element.substr(wordings[w].size());
    if (!isGoFile(d.file)) {
      EXPECT_EQ(w, 0u) << d.element;
      ts.insert(name);
    } else {
      goSets[w]->insert(name);
    }
  }
  const std::string own = "| `the file's own NAME` | ";
  EXPECT_EQ(readmeNames(own, "", "(TypeScript)"), ts);
  std::set<std::string> readmeGo = readmeNames(own, "(TypeScript)", "the imports");
  for (const auto& name : readmeNames(own, "the imports", "(Go)", "import ")) readmeGo.insert(name);
  EXPECT_EQ(readmeGo, goOwn);
  EXPECT_EQ(readmeNames("| `the Go keyword NAME`", "", "predeclared"), keywords);
  EXPECT_EQ(readmeNames("| `the Go keyword NAME`", "predeclared", "."), predeclared);
  EXPECT_EQ(readmeNames("| `the Go client's local NAME`", "", "."), locals);
}

// The lists of Go's keywords and predeclared names: each keyword is one
// for the re-printer's scanner too, no predeclared name is.
TEST(DeclaredNamesGo, KeywordsAreTheScannersAndPredeclaredNamesAreNone) {
  EXPECT_EQ(goKeywords().size(), 25u);
  for (std::string_view word : goKeywords()) EXPECT_TRUE(gofmt::isGoKeyword(word)) << word;
  for (std::string_view name : goPredeclaredNames()) EXPECT_FALSE(gofmt::isGoKeyword(name)) << name;
}

}  // namespace
}  // namespace apikit::testing
