// Writes the random schemas of the compile test: COUNT schemas from seeds
// FIRST, FIRST+1, ... into DIR/random_<seed>/, each with the list of its
// files to generate (files.txt, command-line order).
// usage: write_schemas DIR FIRST COUNT
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "valid_schema.h"

namespace {

bool write(const std::filesystem::path& p, const std::string& text) {
  std::filesystem::create_directories(p.parent_path());
  std::ofstream out(p, std::ios::binary);
  out << text;
  return static_cast<bool>(out);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s DIR FIRST COUNT\n", argv[0]);
    return 2;
  }
  const std::filesystem::path dir = argv[1];
  const auto first = static_cast<uint32_t>(std::strtoul(argv[2], nullptr, 10));
  const auto count = static_cast<uint32_t>(std::strtoul(argv[3], nullptr, 10));
  for (uint32_t seed = first; seed < first + count; ++seed) {
    const std::string name = "random_" + std::to_string(seed);
    const auto schema = apikit::fuzz::validSchema(seed, "example.com/compile/" + name + ";" + name);
    std::string list;
    for (const auto& f : schema.toGenerate) list += f + "\n";
    bool ok = write(dir / name / "files.txt", list);
    for (const auto& [path, text] : schema.files) ok = ok && write(dir / name / path, text);
    if (!ok) {
      std::fprintf(stderr, "%s: cannot write %s\n", argv[0], (dir / name).c_str());
      return 1;
    }
  }
  return 0;
}
