// Re-layout of Go source for differential tests of the re-printer: the same
// tokens and comments in the same order, with line breaks, blank lines,
// indentation and blanks between them moved at random. The text stays valid
// Go: a line break is put only where the scanner inserts no semicolon it did
// not insert before, and every inserted semicolon keeps a line break.
// Shared by the fuzz target and the corpus test.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "gofmt/scanner.h"

namespace apikit::gofmt::relayout {

// splitmix64: small, fast, the same sequence on every platform.
struct Rng {
  uint64_t state;
  uint64_t next() {
    uint64_t z = (state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  int below(int n) { return static_cast<int>(next() % static_cast<uint64_t>(n)); }
  bool chance(int percent) { return below(100) < percent; }
};

inline uint64_t hashBytes(std::string_view s) {
  uint64_t h = 0xCBF29CE484222325ull;
  for (unsigned char c : s) h = (h ^ c) * 0x100000001B3ull;
  return h;
}

struct Piece {
  std::string_view text;
  Tok tok;
  bool semiBefore;  // the scanner inserted a semicolon between this and the token before
};

// Tokens that never merge with a neighbour written right next to them.
inline bool standsAlone(Tok t) {
  switch (t) {
    case Tok::LPAREN:
    case Tok::RPAREN:
    case Tok::LBRACK:
    case Tok::RBRACK:
    case Tok::LBRACE:
    case Tok::RBRACE:
    case Tok::COMMA:
    case Tok::SEMICOLON:
      return true;
    default:
      return false;
  }
}

inline bool isLineComment(const Piece& p) {
  return p.tok == Tok::COMMENT && p.text.size() > 1 && p.text[1] == '/';
}

inline bool hasNewline(std::string_view s) { return s.find('\n') != std::string_view::npos; }

// The tokens and comments of src; false when it does not scan cleanly.
inline bool pieces(std::string_view src, std::vector<Piece>& out) {
  Source source(src);
  ErrorList errors;
  Scanner scanner(source, errors);
  std::vector<size_t> starts;
  bool semi = false;
  for (;;) {
    Token t = scanner.scan();
    if (t.tok == Tok::END) break;
    if (t.tok == Tok::ILLEGAL) return false;
    if (t.tok == Tok::SEMICOLON && t.lit == "\n") {
      semi = true;
      continue;
    }
    starts.push_back(static_cast<size_t>(t.pos - 1));
    out.push_back({{}, t.tok, semi});
    semi = false;
  }
  if (!errors.list.empty()) return false;
  // A token runs up to the white space before the next one.
  for (size_t i = 0; i < out.size(); i++) {
    size_t end = i + 1 < out.size() ? starts[i + 1] : src.size();
    while (end > starts[i] && (src[end - 1] == ' ' || src[end - 1] == '\t' ||
                               src[end - 1] == '\r' || src[end - 1] == '\n'))
      end--;
    out[i].text = src.substr(starts[i], end - starts[i]);
  }
  return true;
}

// What may go between two pieces.
enum class Gap { noBreak, mayBreak, mustBreak };

inline std::string lineStart(Rng& rng) {
  std::string s = "\n";
  if (rng.chance(15)) s += "\n";
  if (rng.chance(5)) s += "\n\n";
  switch (rng.below(4)) {
    case 0:
      break;
    case 1:
      s.append(static_cast<size_t>(rng.below(5)), '\t');
      break;
    case 2:
      s.append(static_cast<size_t>(rng.below(9)), ' ');
      break;
    default:
      s.append(static_cast<size_t>(rng.below(3)), '\t');
      s.append(static_cast<size_t>(rng.below(4)), ' ');
  }
  return s;
}

inline std::string blanks(Rng& rng) {
  switch (rng.below(6)) {
    case 0:
      return "  ";
    case 1:
      return "\t";
    case 2:
      return " \t ";
    default:
      return " ";
  }
}

// The white space between two pieces: the original (`orig`) or one chosen
// at random, as `gap` allows; `percent` is how often it is changed.
inline std::string gapText(Rng& rng, Gap gap, std::string_view orig, bool canJoin,
                           bool afterLineComment, int percent) {
  if (!rng.chance(percent)) {
    // The original is always valid where it meets the gap's rule.
    bool origBreaks = hasNewline(orig);
    if (gap == Gap::mayBreak || (gap == Gap::mustBreak) == origBreaks) return std::string(orig);
  }
  // Blanks after a line comment would become part of it (of a //line
  // directive, too).
  if (gap == Gap::mustBreak)
    return (!afterLineComment && rng.chance(20) ? blanks(rng) : "") + lineStart(rng);
  int choice = rng.below(10);
  if (gap == Gap::mayBreak && choice < 5) return lineStart(rng);
  if (canJoin && choice < 7) return "";
  return blanks(rng);
}

// Writes src with its layout changed (seeded by `seed`); false when src does
// not scan cleanly, or has nothing to move.
inline bool relayout(std::string_view src, uint64_t seed, std::string& out) {
  std::vector<Piece> ps;
  if (!pieces(src, ps) || ps.empty()) return false;
  Rng rng{seed};
  static const int strengths[] = {5, 15, 40, 80};
  int percent = strengths[rng.below(4)];
  out.clear();
  out.reserve(src.size() + src.size() / 4);
  if (src.substr(0, 3) == "\xEF\xBB\xBF") out += "\xEF\xBB\xBF";
  const char* base = src.data();
  // Whether the scanner put a semicolon before the next token that is no
  // comment, for the gap before every piece.
  std::vector<bool> semiStretches(ps.size(), false);
  for (size_t i = 0, from = 0; i < ps.size(); i++) {
    if (ps[i].tok == Tok::COMMENT) continue;
    bool semi = false;
    for (size_t k = from; k <= i; k++) semi = semi || ps[k].semiBefore;
    for (size_t k = from; k <= i; k++) semiStretches[k] = semi;
    from = i + 1;
  }
  Tok lastToken = Tok::ILLEGAL;  // the last piece that is no comment
  bool brokeSinceToken = false;  // a line break was written after it
  for (size_t i = 0; i < ps.size(); i++) {
    const Piece& p = ps[i];
    if (i > 0) {
      const Piece& prev = ps[i - 1];
      size_t from = static_cast<size_t>(prev.text.data() + prev.text.size() - base);
      std::string_view orig = src.substr(from, static_cast<size_t>(p.text.data() - base) - from);
      Gap gap = Gap::mayBreak;
      // Between a token that may end a statement and the next token, the
      // comments and gaps hold a line break exactly when the scanner put a
      // semicolon there.
      bool semiStretch = semiStretches[i];
      if (isLineComment(prev)) {
        gap = Gap::mustBreak;
      } else if (endsStatement(lastToken) && !brokeSinceToken) {
        if (!semiStretch) {
          gap = Gap::noBreak;
        } else if (p.tok != Tok::COMMENT) {
          gap = Gap::mustBreak;  // the last chance for the break
        }
      }
      bool canJoin = (standsAlone(prev.tok) || standsAlone(p.tok)) && gap != Gap::mustBreak;
      // A //line comment is a directive only at the start of a line: it
      // stays where it was, in or out of the first column.
      bool lineDirective = p.tok == Tok::COMMENT && p.text.substr(0, 7) == "//line ";
      std::string ws = lineDirective
                           ? std::string(orig)
                           : gapText(rng, gap, orig, canJoin, isLineComment(prev), percent);
      if (hasNewline(ws)) brokeSinceToken = true;
      out += ws;
    }
    out += p.text;
    if (p.tok == Tok::COMMENT) {
      if (hasNewline(p.text) || isLineComment(p)) brokeSinceToken = true;
    } else {
      lastToken = p.tok;
      brokeSinceToken = false;
    }
  }
  out += rng.chance(90) ? "\n" : "";
  return true;
}

}  // namespace apikit::gofmt::relayout
