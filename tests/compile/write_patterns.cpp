// Writes the patterns of the compile test (grep -E, one a line): the
// refusals of the table that a schema of the compile test may end in, the
// texts that say where and what to change. A slot matches any text (a quoted
// one any quoted text) unless the list below narrows it.
// usage: write_patterns FILE
#include <cstdio>
#include <fstream>
#include <string>
#include <string_view>

#include "parser/refusals.h"

namespace {

using apikit::errors::Id;

struct Narrowed {
  std::string_view slot;
  std::string_view pattern;
};

struct Allowed {
  Id id;
  Narrowed narrowed[2];
};

constexpr Allowed kAllowed[] = {
    {Id::tooManyServices, {{"file", "[^)]+"}}},
    {Id::dontMixMethodsAndStructs, {{"file", "[^)]+"}}},
    {Id::groupField, {}},
    {Id::clientStreaming, {}},
    {Id::fieldTypeNotDeclared, {}},
    {Id::inputNotDeclared, {}},
    {Id::outputNotDeclared, {}},
    {Id::authNotInLastFileOptions, {}},
    {Id::contextTypeUnsupported, {}},
    {Id::routeParamNotName, {}},
    {Id::queryItemNotName, {}},
    {Id::sameRoute, {}},
    {Id::getWithRequiredFields, {}},
    {Id::declaredTwice, {{"file", R"((ts/types\.ts|go/types\.go|go/http_client\.go))"}}},
};

std::string escaped(std::string_view text) {
  std::string out;
  for (char c : text) {
    if (std::string_view(R"(\^$.|?*+()[]{})").find(c) != std::string_view::npos) out += '\\';
    out += c;
  }
  return out;
}

// Every narrowed slot is one of the row's.
bool narrowsItsSlots(const Allowed& allowed) {
  for (const auto& n : allowed.narrowed) {
    if (n.slot.empty()) continue;
    bool found = false;
    for (const auto& slot : apikit::errors::row(allowed.id).slots)
      found = found || slot.name == n.slot;
    if (!found) return false;
  }
  return true;
}

std::string pattern(const Allowed& allowed) {
  const apikit::errors::Refusal& row = apikit::errors::row(allowed.id);
  const apikit::errors::Pieces pieces = apikit::errors::piecesOf(row);
  std::string out = "^";
  for (std::size_t i = 0; i < pieces.count; ++i) {
    const apikit::errors::Piece& p = pieces.at[i];
    out += escaped(p.text);
    if (p.slot < 0) break;
    std::string slot = p.quoted ? "\".*\"" : ".+";
    for (const auto& n : allowed.narrowed) {
      if (!n.slot.empty() && n.slot == row.slots[p.slot].name) slot = n.pattern;
    }
    out += slot;
  }
  return out + "$";
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: %s FILE\n", argv[0]);
    return 2;
  }
  for (const Allowed& allowed : kAllowed) {
    if (!narrowsItsSlots(allowed)) {
      std::fprintf(stderr, "%s: a narrowed slot of row %d is not one of its slots\n", argv[0],
                   static_cast<int>(allowed.id));
      return 1;
    }
  }
  std::ofstream out(argv[1], std::ios::binary);
  for (const Allowed& allowed : kAllowed) out << pattern(allowed) << '\n';
  out.close();
  if (!out) {
    std::fprintf(stderr, "%s: cannot write %s\n", argv[0], argv[1]);
    return 1;
  }
  return 0;
}
