// The layers of src/, held by the includes: a file includes from its own
// folder or from a folder its row allows, never upwards or sideways, and
// every folder a row allows is included from.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "support/support.h"

namespace apikit {
namespace {

namespace fs = std::filesystem;

// One row per folder of src/, from the top: the folders it may include
// from, and whether it may include protobuf's headers. The build writes the
// table of src/CMakeLists.txt, from which every library's links come, to
// layers.txt: "folder | uses... | protobuf".
struct Layer {
  std::string folder;
  std::vector<std::string> uses;
  bool protobuf = false;
};

std::vector<std::string> words(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string w; in >> w;) out.push_back(w);
  return out;
}

const std::vector<Layer>& layers() {
  static const std::vector<Layer> table = [] {
    std::vector<Layer> rows;
    std::ifstream in(fs::path(APIKIT_BINARY_DIR) / "layers.txt");
    for (std::string line; std::getline(in, line);) {
      const size_t a = line.find('|');
      const size_t b = line.find('|', a + 1);
      if (a == std::string::npos || b == std::string::npos) continue;
      const auto folder = words(line.substr(0, a));
      if (folder.size() != 1) continue;
      rows.push_back({folder[0], words(line.substr(a + 1, b - a - 1)),
                      words(line.substr(b + 1)) == std::vector<std::string>{"protobuf"}});
    }
    return rows;
  }();
  return table;
}

const Layer* findLayer(const std::vector<Layer>& table, const std::string& folder) {
  for (const Layer& l : table) {
    if (l.folder == folder) return &l;
  }
  return nullptr;
}

std::string folderOf(const fs::path& relative) { return relative.parent_path().generic_string(); }

// Every include of every .h and .cpp below root that runs against the
// table, as "file:line: what".
std::vector<std::string> layerViolations(const fs::path& root, const std::vector<Layer>& table) {
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  static const std::regex protobuf(R"re(^\s*#\s*include\s*<google/protobuf/)re");
  std::vector<std::string> out;
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) {
      continue;
    }
    const fs::path relative = fs::relative(path, root);
    const std::string from = folderOf(relative);
    const Layer* layer = findLayer(table, from);
    const std::string where = relative.generic_string() + ":";
    if (!layer) {
      out.push_back(where + " folder " + from + " has no row in the layer table");
      continue;
    }
    std::ifstream in(path);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
      const std::string at = where + std::to_string(n) + ": ";
      std::smatch m;
      if (std::regex_search(line, protobuf) && !layer->protobuf) {
        out.push_back(at + from + " may not include protobuf");
        continue;
      }
      if (!std::regex_search(line, m, quoted)) continue;
      const fs::path target = m[1].str();
      if (!fs::is_regular_file(root / target)) {
        out.push_back(at + target.generic_string() + " is no file under src/");
        continue;
      }
      const std::string to = folderOf(target);
      if (to == from) continue;
      if (std::find(layer->uses.begin(), layer->uses.end(), to) == layer->uses.end()) {
        out.push_back(at + from + " may not include " + target.generic_string());
      }
    }
  }
  std::sort(out.begin(), out.end());
  return out;
}

// The grants of table that no include below root uses, as "folder -> use:
// no include uses it" ("protobuf" for protobuf's headers).
std::vector<std::string> unusedGrants(const fs::path& root, const std::vector<Layer>& table) {
  static const std::regex quoted(R"re(^\s*#\s*include\s*"([^"]+)")re");
  static const std::regex protobuf(R"re(^\s*#\s*include\s*<google/protobuf/)re");
  std::map<std::string, std::set<std::string>> used;  // folder -> folders it includes from
  for (const auto& entry : fs::recursive_directory_iterator(root)) {
    const fs::path& path = entry.path();
    if (!entry.is_regular_file() || (path.extension() != ".h" && path.extension() != ".cpp")) {
      continue;
    }
    std::set<std::string>& uses = used[folderOf(fs::relative(path, root))];
    std::ifstream in(path);
    for (std::string line; std::getline(in, line);) {
      std::smatch m;
      if (std::regex_search(line, protobuf)) uses.insert("protobuf");
      if (std::regex_search(line, m, quoted)) uses.insert(folderOf(fs::path(m[1].str())));
    }
  }
  std::vector<std::string> out;
  for (const Layer& l : table) {
    std::vector<std::string> grants = l.uses;
    if (l.protobuf) grants.push_back("protobuf");
    for (const auto& g : grants) {
      if (used[l.folder].count(g) == 0)
        out.push_back(l.folder + " -> " + g + ": no include uses it");
    }
  }
  return out;
}

TEST(Layers, SourcesFollowTheTable) {
  const auto violations = layerViolations(testing::sourceDir() / "src", layers());
  std::string all;
  for (const auto& v : violations) all += v + "\n";
  EXPECT_TRUE(violations.empty()) << all;
}

TEST(Layers, EveryGrantIsUsed) {
  const auto unused = unusedGrants(testing::sourceDir() / "src", layers());
  std::string all;
  for (const auto& u : unused) all += u + "\n";
  EXPECT_TRUE(unused.empty()) << all;
}

TEST(Layers, TableHasEveryFolder) {
  ASSERT_FALSE(layers().empty()) << "layers.txt of the build holds no rows";
}

// src/README.md shows the table: between its two "    folder" lines, one
// line a row, "folder  -> uses..." (and "protobuf" where allowed).
TEST(Layers, ReadmeShowsTheTable) {
  std::string expected;
  for (const Layer& l : layers()) {
    std::string line = "    " + l.folder;
    line.resize(std::max<size_t>(line.size() + 1, 28), ' ');
    line += "->";
    for (const auto& u : l.uses) line += " " + u;
    if (l.protobuf) line += ", protobuf";
    expected += line + "\n";
  }
  const std::string readme = testing::readFile(testing::sourceDir() / "src/README.md");
  const std::string open = "<!-- layers: from APIKIT_LAYERS in src/CMakeLists.txt -->\n```\n";
  const size_t from = readme.find(open);
  ASSERT_NE(from, std::string::npos) << "src/README.md has no layers block";
  const size_t to = readme.find("```\n", from + open.size());
  ASSERT_NE(to, std::string::npos);
  EXPECT_EQ(readme.substr(from + open.size(), to - from - open.size()), expected);
}

// A table of its own for the planted trees below.
const std::vector<Layer> kPlantedTable = {
    {"gen", {"view", "schema", "base"}, false},
    {"view", {"plugin", "schema", "base"}, false},
    {"parser", {"plugin", "schema", "base"}, true},
    {"plugin", {"schema", "base"}, true},
    {"schema", {"base"}, false},
    {"gofmt", {"base"}, false},
    {"base", {}, false},
};

// A small tree with one fault of each kind beside includes that pass.
TEST(Layers, PlantedFaultsAreFound) {
  testing::TempDir tmp;
  testing::writeTree(
      tmp.path,
      {
          {"base/error.h", "#pragma once\n"},
          {"schema/model.h", "#include \"base/error.h\"\n"},
          {"base/quote.h", "#include \"schema/model.h\"\n"},
          {"plugin/output.h", "#include \"view/generator.h\"\n"},
          {"view/generator.h", "#include \"plugin/output.h\"\n#include \"schema/model.h\"\n"},
          {"gofmt/gofmt.cpp", "#include <string>\n  #  include <google/protobuf/message.h>\n"},
          {"parser/parser.cpp", "#include <google/protobuf/message.h>\n#include \"gen/x.h\"\n"},
          {"gen/ts_types.cpp", "#include \"view/generator.h\"\n"},
          {"tools/extra.cpp", "#include \"base/error.h\"\n"},
      });
  EXPECT_EQ(layerViolations(tmp.path, kPlantedTable),
            (std::vector<std::string>{
                "base/quote.h:1: base may not include schema/model.h",
                "gofmt/gofmt.cpp:2: gofmt may not include protobuf",
                "parser/parser.cpp:2: gen/x.h is no file under src/",
                "plugin/output.h:1: plugin may not include view/generator.h",
                "tools/extra.cpp: folder tools has no row in the layer table",
            }));
}

// Grants of a small table over a small tree: those that an include uses
// pass, the others are found, a folder without files among them.
TEST(Layers, PlantedUnusedGrantsAreFound) {
  testing::TempDir tmp;
  testing::writeTree(tmp.path, {
                                   {"base/error.h", "#pragma once\n"},
                                   {"schema/model.h", "#include \"base/error.h\"\n"},
                                   {"plugin/output.h", "#include <google/protobuf/message.h>\n"},
                                   {"plugin/request.cpp", "#include \"plugin/output.h\"\n"},
                               });
  const std::vector<Layer> table = {
      {"plugin", {"schema", "base"}, true},
      {"schema", {"base"}, true},
      {"cli", {"base"}, false},
      {"base", {}, false},
  };
  EXPECT_EQ(unusedGrants(tmp.path, table), (std::vector<std::string>{
                                               "plugin -> schema: no include uses it",
                                               "plugin -> base: no include uses it",
                                               "schema -> protobuf: no include uses it",
                                               "cli -> base: no include uses it",
                                           }));
}

}  // namespace
}  // namespace apikit
