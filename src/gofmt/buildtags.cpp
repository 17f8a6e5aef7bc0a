// Mirrors go/printer/gobuild.go, go/build/constraint/expr.go of Go 1.19; function names match.
#include "gofmt/buildtags.h"

#include <algorithm>
#include <deque>
#include <optional>

#include "gofmt/tabwriter.h"
#include "gofmt/unicode.h"
#include "gofmt/utf8.h"

namespace apikit::gofmt {

namespace {

bool isSpaceByte(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

std::string_view trimSpace(std::string_view s) {
  while (!s.empty() && isSpaceByte(s.front())) s.remove_prefix(1);
  while (!s.empty() && isSpaceByte(s.back())) s.remove_suffix(1);
  return s;
}

// The expression text of a "// +build" line, if it is one.
std::optional<std::string_view> splitPlusBuild(std::string_view line) {
  // Blanks may stand between the slashes and +build, unlike in the //go:build form below.
  if (line.substr(0, 2) != "//") return std::nullopt;
  line = trimSpace(line.substr(2));
  if (line.substr(0, 6) != "+build") return std::nullopt;
  line = line.substr(6);
  std::string_view trim = trimSpace(line);
  // Trailing blanks are gone by now, so equal sizes mean that no blank follows the keyword:
  // "+builder x" leaves "er x" and is refused. A bare "+build" is accepted with an empty
  // expression.
  if (line.size() == trim.size() && !line.empty()) return std::nullopt;
  return trim;
}

// The expression text of a "//go:build" line, if it is one.
std::optional<std::string_view> splitGoBuild(std::string_view line) {
  if (line.substr(0, 10) != "//go:build") return std::nullopt;
  // Trimming the end first leaves a leading blank as the one thing that can make the sizes below
  // differ.
  line = trimSpace(line).substr(10);
  std::string_view trim = trimSpace(line);
  if (line.size() == trim.size() && !line.empty()) return std::nullopt;
  return trim;
}

// A build expression: a tag, or !x, x && y, x || y.
struct Expr {
  enum Kind { tag, notOp, andOp, orOp } kind;
  std::string name;
  // Null for a tag; a negation uses x alone.
  const Expr* x = nullptr;
  const Expr* y = nullptr;
};

// Owns the nodes of the expressions. A deque does not move its elements when it grows at the end,
// so the pointers handed out stay good as long as this object lives, and trees may share nodes.
struct Exprs {
  std::deque<Expr> store;
  const Expr* tag(std::string name) {
    return &store.emplace_back(Expr{Expr::tag, std::move(name)});
  }
  const Expr* op(Expr::Kind k, const Expr* x, const Expr* y = nullptr) {
    return &store.emplace_back(Expr{k, {}, x, y});
  }
};

std::string toString(const Expr* e);

// e printed, in parentheses when it is an operator of kind k (|| inside &&).
std::string wrapIf(const Expr* e, Expr::Kind k) {
  // Mixed operators get parentheses both ways, though && binds tighter: a || (b && c) and (a || b)
  // && c.
  std::string s = toString(e);
  return e->kind == k ? "(" + s + ")" : s;
}

std::string toString(const Expr* e) {
  switch (e->kind) {
    case Expr::tag:
      return e->name;
    case Expr::notOp: {
      std::string s = toString(e->x);
      if (e->x->kind == Expr::andOp || e->x->kind == Expr::orOp) s = "(" + s + ")";
      return "!" + s;
    }
    case Expr::andOp:
      return wrapIf(e->x, Expr::orOp) + " && " + wrapIf(e->y, Expr::orOp);
    case Expr::orOp:
      return wrapIf(e->x, Expr::andOp) + " || " + wrapIf(e->y, Expr::andOp);
  }
  return {};
}

// Letters, digits, '_' and '.': what a build tag is made of.
bool isTagRune(char32_t c) {
  return isUnicodeLetter(c) || isUnicodeDigit(c) || c == '_' || c == '.';
}

// Parser of //go:build expressions; any syntax error makes the result empty.
class GoBuildParser {
 public:
  // Keeps a view of the text and a reference to the store, so both must outlive the parser.
  GoBuildParser(std::string_view s, Exprs& exprs) : s_(s), exprs_(exprs) {}

  // The expression, or null on a syntax error inside it. Like the Go
  // toolchain, a complete expression followed by more tokens counts as that
  // expression.
  const Expr* parse() { return orExpr(); }

 private:
  // Each level reads its own first token and, on success, leaves in tok_ the first one it did not
  // use. The caller tests that token for its operator. As && is handled one level down, a || b &&
  // c groups as a || (b && c).
  const Expr* orExpr() {
    const Expr* x = andExpr();
    while (x && tok_ == "||") {
      const Expr* y = andExpr();
      if (!y) return nullptr;
      x = exprs_.op(Expr::orOp, x, y);
    }
    return x;
  }

  const Expr* andExpr() {
    const Expr* x = notExpr();
    while (x && tok_ == "&&") {
      const Expr* y = notExpr();
      if (!y) return nullptr;
      x = exprs_.op(Expr::andOp, x, y);
    }
    return x;
  }

  const Expr* notExpr() {
    // Counts operands and parenthesized groups alike, which also bounds how deep nested
    // parentheses can recurse.
    if (++size_ > 1000) return nullptr;
    if (!lex()) return nullptr;
    if (tok_ == "!") {
      if (!lex()) return nullptr;
      // A doubled negation is a syntax error here; !(!a) is accepted.
      if (tok_ == "!") return nullptr;
      const Expr* a = atom();
      return a ? exprs_.op(Expr::notOp, a) : nullptr;
    }
    return atom();
  }

  const Expr* atom() {
    if (tok_ == "(") {
      // orExpr reads the token after the parenthesis itself, so no lex call is needed before it.
      const Expr* x = orExpr();
      if (!x || tok_ != ")") return nullptr;
      if (!lex()) return nullptr;
      return x;
    }
    if (!isTag_) return nullptr;
    // The text is taken before lex puts the next token in tok_.
    std::string t(tok_);
    if (!lex()) return nullptr;
    return exprs_.tag(t);
  }

  // False means a syntax error. The end of the text is a success with an empty token, which
  // matches no operator and is no tag.
  bool lex() {
    isTag_ = false;
    while (i_ < s_.size() && (s_[i_] == ' ' || s_[i_] == '\t')) i_++;
    if (i_ >= s_.size()) {
      tok_ = {};
      return true;
    }
    char c = s_[i_];
    if (c == '(' || c == ')' || c == '!') {
      tok_ = s_.substr(i_, 1);
      i_++;
      return true;
    }
    if (c == '&' || c == '|') {
      // The operators exist only doubled, so a single & or | is an error.
      if (i_ + 1 >= s_.size() || s_[i_ + 1] != c) return false;
      tok_ = s_.substr(i_, 2);
      i_ += 2;
      return true;
    }
    size_t j = i_;
    while (j < s_.size()) {
      int w;
      char32_t r = decodeRune(s_, j, w);
      if (!isTagRune(r)) break;
      j += w;
    }
    // Nothing was read, so the character belongs to no token.
    if (j == i_) return false;
    tok_ = s_.substr(i_, j - i_);
    i_ = j;
    isTag_ = true;
    return true;
  }

  std::string_view s_;
  Exprs& exprs_;
  size_t i_ = 0;
  std::string_view tok_;
  bool isTag_ = false;
  int size_ = 0;
};

bool isValidTag(std::string_view word) {
  if (word.empty()) return false;
  for (size_t i = 0; i < word.size();) {
    int w;
    char32_t r = decodeRune(word, i, w);
    if (!isTagRune(r)) return false;
    i += w;
  }
  return true;
}

// A "// +build" line: blank-separated options are or'ed, comma-separated
// tags in one anded, '!' negates a tag.
const Expr* parsePlusBuild(std::string_view text, Exprs& exprs) {
  // For "linux,!cgo darwin" this builds (linux && !cgo) || darwin.
  const Expr* x = nullptr;
  size_t i = 0;
  while (i < text.size()) {
    while (i < text.size() && isSpaceByte(text[i])) i++;
    size_t j = i;
    while (j < text.size() && !isSpaceByte(text[j])) j++;
    // Only trailing blanks were left.
    if (j == i) break;
    std::string_view clause = text.substr(i, j - i);
    i = j;
    const Expr* y = nullptr;
    size_t k = 0;
    for (;;) {
      size_t comma = clause.find(',', k);
      std::string_view lit =
          clause.substr(k, comma == std::string_view::npos ? clause.npos : comma - k);
      const Expr* z;
      // A malformed option does not fail the line: it becomes the tag ignore. A bad word after a
      // single '!' keeps its negation, so !a-b turns into !ignore.
      if (lit.substr(0, 2) == "!!" || lit == "!") {
        z = exprs.tag("ignore");
      } else {
        bool neg = false;
        if (!lit.empty() && lit[0] == '!') {
          neg = true;
          lit.remove_prefix(1);
        }
        z = exprs.tag(isValidTag(lit) ? std::string(lit) : "ignore");
        if (neg) z = exprs.op(Expr::notOp, z);
      }
      y = y ? exprs.op(Expr::andOp, y, z) : z;
      if (comma == std::string_view::npos) break;
      k = comma + 1;
    }
    x = x ? exprs.op(Expr::orOp, x, y) : y;
  }
  // A line without options still gives an expression, so the result is not null.
  return x ? x : exprs.tag("ignore");
}

// Null when the line is neither form, or is a //go:build line with a syntax error.
const Expr* parseLine(std::string_view line, Exprs& exprs) {
  if (auto e = splitGoBuild(line)) return GoBuildParser(*e, exprs).parse();
  if (auto e = splitPlusBuild(line)) return parsePlusBuild(*e, exprs);
  return nullptr;
}

// x with its negations pushed down to the tags (De Morgan).
const Expr* pushNot(const Expr* x, bool neg, Exprs& exprs) {
  // neg says whether an odd number of negations lies above x. For !(a && b) the operands are
  // visited with neg set and come back as !a and !b, joined by ||.
  switch (x->kind) {
    case Expr::notOp:
      if (x->x->kind == Expr::tag && !neg) return x;
      return pushNot(x->x, !neg, exprs);
    case Expr::tag:
      return neg ? exprs.op(Expr::notOp, x) : x;
    case Expr::andOp:
    case Expr::orOp: {
      const Expr* x1 = pushNot(x->x, neg, exprs);
      const Expr* y1 = pushNot(x->y, neg, exprs);
      Expr::Kind k = x->kind;
      if (neg) return exprs.op(k == Expr::andOp ? Expr::orOp : Expr::andOp, x1, y1);
      // Operands that came back unchanged let the old node be used again.
      if (x1 == x->x && y1 == x->y) return x;
      return exprs.op(k, x1, y1);
    }
  }
  return x;
}

// The operands of a chain of operators of kind k.
void split(const Expr* x, Expr::Kind k, std::vector<const Expr*>& out) {
  // Nesting on either side is flattened, in source order: a && (b && c) gives a, b, c.
  if (x->kind == k) {
    split(x->x, k, out);
    split(x->y, k, out);
    return;
  }
  out.push_back(x);
}

// The // +build lines of a //go:build expression, negations pushed down to
// the tags: a line for each operand of the top-level &&, its || operands
// the line's blank-separated options, their && operands tags joined by
// commas. When no line has two options, all go on one line as one option.
// None when the expression has no such form.
std::optional<std::vector<std::string>> plusBuildLines(const Expr* x, Exprs& exprs) {
  x = pushNot(x, false, exprs);
  // Three levels: lines, the options of a line, the tags of an option. (a || b) && !c becomes "//
  // +build a b" and "// +build !c".
  std::vector<std::vector<std::vector<const Expr*>>> parts;
  std::vector<const Expr*> ors;
  split(x, Expr::andOp, ors);
  for (const Expr* orExpr : ors) {
    std::vector<std::vector<const Expr*>> ands;
    std::vector<const Expr*> andList;
    split(orExpr, Expr::orOp, andList);
    for (const Expr* andExpr : andList) {
      std::vector<const Expr*> lits;
      split(andExpr, Expr::andOp, lits);
      // Negations sit on tags by now, so what fails here is an || inside an &&, as in a || (b &&
      // (c || d)), which is too deep for the three levels.
      for (const Expr* lit : lits)
        if (lit->kind != Expr::tag && lit->kind != Expr::notOp) return std::nullopt;
      ands.push_back(std::move(lits));
    }
    parts.push_back(std::move(ands));
  }
  size_t maxOr = 0;
  for (const auto& o : parts) maxOr = std::max(maxOr, o.size());
  if (maxOr == 1) {
    std::vector<const Expr*> lits;
    // split yields at least one operand, so o[0] exists. a && b thus gives the one line "// +build
    // a,b".
    for (const auto& o : parts) lits.insert(lits.end(), o[0].begin(), o[0].end());
    parts = {{lits}};
  }
  std::vector<std::string> lines;
  for (const auto& o : parts) {
    std::string line = "// +build";
    for (const auto& a : o) {
      std::string clause;
      for (size_t i = 0; i < a.size(); i++) {
        if (i > 0) clause += ",";
        clause += toString(a[i]);
      }
      line += " " + clause;
    }
    lines.push_back(std::move(line));
  }
  return lines;
}

bool isNL(char c) { return c == '\n' || c == '\f'; }

// Includes the line break when there is one, so that deleting the line leaves no empty one. The
// view is good only until out changes.
std::string_view lineAt(const std::string& out, size_t start) {
  size_t pos = start;
  while (pos < out.size() && !isNL(out[pos])) pos++;
  if (pos < out.size()) pos++;
  return std::string_view(out).substr(start, pos - start);
}

std::string_view commentTextAt(const std::string& out, size_t start) {
  // The offset may point at the escape byte that opens the comment or at its text.
  if (start < out.size() && out[start] == escapeByte) start++;
  size_t pos = start;
  while (pos < out.size() && out[pos] != escapeByte && !isNL(out[pos])) pos++;
  return std::string_view(out).substr(start, pos - start);
}

// Appends y to x without creating a doubled blank line.
void appendLines(std::string& x, std::string_view y) {
  // At the start of x or after a blank line, one leading break of y is dropped. This closes the
  // gap a removed directive leaves between two blank lines.
  if (!y.empty() && isNL(y[0]) &&
      (x.empty() || (x.size() >= 2 && isNL(x[x.size() - 1]) && isNL(x[x.size() - 2]))))
    y.remove_prefix(1);
  x.append(y);
}

}  // namespace

bool isGoBuildLine(std::string_view comment) { return splitGoBuild(comment).has_value(); }
bool isPlusBuildLine(std::string_view comment) { return splitPlusBuild(comment).has_value(); }

// Gathers the build constraints of the printed file into one block near the top, rewriting out in
// place. Both lists hold offsets into out, with the first entry taken as the earliest; they no
// longer fit the text afterwards.
void fixGoBuildLines(std::string& out, const std::vector<size_t>& goBuild,
                     const std::vector<size_t>& plusBuild) {
  if (goBuild.empty() && plusBuild.empty()) return;
  // The latest place for the block: after the last blank line before the
  // first line that is neither blank nor a // comment.
  size_t insert = 0;
  for (size_t pos = 0;;) {
    bool blank = true;
    while (pos < out.size() && (out[pos] == ' ' || out[pos] == '\t')) pos++;
    if (pos + 3 < out.size() && out[pos] == escapeByte && out[pos + 1] == '/' &&
        out[pos + 2] == '/') {
      blank = false;
      while (pos < out.size() && !isNL(out[pos])) pos++;
    }
    // Ends the scan at the first line holding anything else, or at the end of the text.
    if (pos >= out.size() || !isNL(out[pos])) break;
    pos++;
    // With a license comment, a blank line and then the package clause, this stops at the start of
    // the package line.
    if (blank) insert = pos;
  }
  // A directive already above that place pulls the block up to where it stands.
  if (!goBuild.empty() && goBuild[0] < insert)
    insert = goBuild[0];
  else if (!plusBuild.empty() && plusBuild[0] < insert)
    insert = plusBuild[0];

  Exprs exprs;
  const Expr* x = nullptr;
  if (goBuild.empty()) {
    for (size_t pos : plusBuild) {
      const Expr* y = parseLine(commentTextAt(out, pos), exprs);
      if (!y) {
        x = nullptr;
        break;
      }
      // Separate +build lines must all hold, so lines a and b combine to a && b.
      x = x ? exprs.op(Expr::andOp, x, y) : y;
    }
  } else if (goBuild.size() == 1) {
    // A single //go:build line decides alone, and the +build lines are derived from it again. With
    // several, x stays null.
    x = parseLine(commentTextAt(out, goBuild[0]), exprs);
  }

  std::string block;
  // Without a usable expression the lines are moved as they are, the //go:build ones first.
  if (!x) {
    for (size_t pos : goBuild) block.append(lineAt(out, pos));
    for (size_t pos : plusBuild) block.append(lineAt(out, pos));
  } else {
    block += escapeByte;
    block += "//go:build " + toString(x);
    block += escapeByte;
    block += '\n';
    // Old-style lines are written only where the file already had some.
    if (!plusBuild.empty()) {
      auto lines = plusBuildLines(x, exprs);
      if (!lines)
        lines =
            std::vector<std::string>{"// +build error: expression too complex for // +build lines"};
      for (const auto& line : *lines) {
        block += escapeByte;
        block += line;
        block += escapeByte;
        block += '\n';
      }
    }
  }
  // The blank line keeps the constraints apart from a package comment that follows.
  block += '\n';

  std::vector<size_t> toDelete(goBuild);
  toDelete.insert(toDelete.end(), plusBuild.begin(), plusBuild.end());
  // In ascending order, one forward pass can copy the text between the lines to drop.
  std::sort(toDelete.begin(), toDelete.end());
  std::string after;
  size_t start = insert;
  for (size_t end : toDelete) {
    if (end < start) continue;
    appendLines(after, std::string_view(out).substr(start, end - start));
    start = end + lineAt(out, end).size();
  }
  appendLines(after, std::string_view(out).substr(start));
  // Cuts a blank line at the very end, such as a removed directive may leave.
  if (after.size() >= 2 && isNL(after[after.size() - 1]) && isNL(after[after.size() - 2]))
    after.pop_back();
  // Comes last because lineAt and the pieces copied above read from out.
  out.resize(insert);
  out += block;
  out += after;
}

}  // namespace apikit::gofmt
