/*
 * Works on names and routes byte by byte with fixed ASCII ranges, so results do not depend on the
 * locale. routeSegments is the one splitter: matchedSegments trims its list and routeShape rejoins
 * it with parameter names dropped. The segments are views into the route, whose characters must
 * outlive them.
 */
#include "base/text.h"

namespace apikit {

namespace {

bool isAsciiLetter(unsigned char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Letters, digits, underscores, apostrophes and non-ASCII bytes keep a word
// going; anything else ends it.
bool isWordByte(unsigned char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '\'' || c >= 0x80;
}

}  // namespace

bool isAsciiWordChar(char c) { return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_'; }

bool isAsciiIdentifier(std::string_view s) {
  if (s.empty() || (s[0] >= '0' && s[0] <= '9')) return false;
  for (char c : s) {
    if (!isAsciiWordChar(c)) return false;
  }
  return true;
}

std::string titleCase(std::string_view name) {
  std::string out(name);
  bool inWord = false;
  bool seenLetter = false;
  for (auto& ch : out) {
    auto c = static_cast<unsigned char>(ch);
    if (!isWordByte(c)) {
      inWord = false;
      seenLetter = false;
      continue;
    }
    if (!inWord) {
      inWord = true;
      seenLetter = false;
    }
    // Digits, underscores and apostrophes leave seenLetter alone, so the first letter after them
    // is still raised: 2nd gives 2Nd. A non-ASCII byte counts as the first letter, and ASCII
    // letters after it are lowered.
    if (isAsciiLetter(c)) {
      if (!seenLetter) {
        if (c >= 'a' && c <= 'z') ch = static_cast<char>(c - 'a' + 'A');
        seenLetter = true;
      } else if (c >= 'A' && c <= 'Z') {
        ch = static_cast<char>(c - 'A' + 'a');
      }
    } else if (c >= 0x80) {
      seenLetter = true;
    }
  }
  return out;
}

std::string upperCase(std::string_view name) {
  std::string out(name);
  for (auto& ch : out) {
    if (ch >= 'a' && ch <= 'z') ch = static_cast<char>(ch - 'a' + 'A');
  }
  return out;
}

std::vector<std::string_view> routeSegments(std::string_view route) {
  std::vector<std::string_view> out;
  size_t start = 0;
  for (;;) {
    const size_t end = route.find('/', start);
    // Pushed before the end test, so the list is never empty: an empty route gives one empty
    // segment, and "/a/" ends with one.
    out.push_back(route.substr(start, end == std::string_view::npos ? end : end - start));
    if (end == std::string_view::npos) return out;
    start = end + 1;
  }
}

std::vector<std::string_view> matchedSegments(std::string_view route) {
  std::vector<std::string_view> out = routeSegments(route);
  if (!out.empty() && out.front().empty()) out.erase(out.begin());
  // Tested again because an empty route has just lost its only segment. At most one is dropped at
  // each end, so "//" keeps one empty segment.
  if (!out.empty() && out.back().empty()) out.pop_back();
  return out;
}

std::string routeShape(std::string_view route) {
  const std::vector<std::string_view> pieces = routeSegments(route);
  std::string out;
  for (size_t i = 0; i < pieces.size(); ++i) {
    if (i) out += '/';
    out += !pieces[i].empty() && pieces[i][0] == ':' ? std::string_view(":") : pieces[i];
  }
  return out;
}

std::string join(const std::vector<std::string>& items, std::string_view sep) {
  std::string out;
  for (size_t i = 0; i < items.size(); ++i) {
    if (i) out += sep;
    out += items[i];
  }
  return out;
}

}  // namespace apikit
