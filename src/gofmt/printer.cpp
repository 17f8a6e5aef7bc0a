#include "gofmt/printer.h"

#include <cmath>
#include <deque>
#include <unordered_map>
#include <utility>

#include "gofmt/buildtags.h"
#include "gofmt/doccomment.h"
#include "gofmt/tabwriter.h"
#include "gofmt/unicode.h"

namespace apikit::gofmt {

namespace {

// Whitespace items buffered between tokens.
enum Ws : char {
  ignore = 0,
  blank = ' ',
  vtab = '\v',
  newline = '\n',
  formfeed = '\f',
  indent = '>',
  unindent = '<',
};

// Printer modes toggled around tokens.
constexpr int noExtraBlank = 1;
constexpr int noExtraLinebreak = 2;

// Expression list modes.
constexpr int commaTerm = 1;
constexpr int noIndent = 2;

enum class ParamMode { funcParam, funcTParam, typeTParam };

constexpr int infinity = 1 << 30;
constexpr int sizeInfinity = 1000000;  // larger than any source line
constexpr int maxNewlines = 2;

int nlimit(int n) { return n > maxNewlines ? maxNewlines : n; }

// Raised by a size-measuring printer once the text cannot fit.
struct TooLarge {};

// Raised once the printer would recurse below its stack limit.
struct TooDeep {};

// Results shared by a printer and the printers measuring parts for it.
struct BinaryShape;
struct Caches;

bool isBlankText(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) > ' ') return false;
  return true;
}

std::string_view commonPrefix(std::string_view a, std::string_view b) {
  size_t i = 0;
  while (i < a.size() && i < b.size() && a[i] == b[i] &&
         (static_cast<unsigned char>(a[i]) <= ' ' || a[i] == '*'))
    i++;
  return a.substr(0, i);
}

std::string_view trimRight(std::string_view s) {
  while (!s.empty()) {
    auto c = static_cast<unsigned char>(s.back());
    if (c < 0x80) {
      if (!isUnicodeSpaceRune(c)) break;
      s.remove_suffix(1);
      continue;
    }
    // Find the start of the last rune.
    size_t i = s.size() - 1;
    while (i > 0 && (static_cast<unsigned char>(s[i]) & 0xC0) == 0x80) i--;
    int w;
    char32_t r = decodeRune(s, i, w);
    if (i + w != s.size() || !isUnicodeSpaceRune(r)) break;
    s = s.substr(0, i);
  }
  return s;
}

// Removes the indentation that all lines of a /*-style comment share.
void stripCommonPrefix(std::vector<std::string>& lines) {
  if (lines.size() <= 1) return;
  std::string prefix;
  bool prefixSet = false;
  if (lines.size() > 2) {
    for (size_t i = 1; i + 1 < lines.size(); i++) {
      if (isBlankText(lines[i])) {
        lines[i].clear();
      } else {
        if (!prefixSet) {
          prefix = lines[i];
          prefixSet = true;
        }
        prefix = std::string(commonPrefix(prefix, lines[i]));
      }
    }
  }
  if (!prefixSet) {
    const std::string& line = lines.back();
    prefix = std::string(commonPrefix(line, line));
  }
  bool lineOfStars = false;
  if (auto star = prefix.find('*'); star != std::string::npos) {
    prefix.resize(star);
    if (!prefix.empty() && prefix.back() == ' ') prefix.pop_back();
    lineOfStars = true;
  } else {
    const std::string& first = lines[0];
    if (isBlankText(std::string_view(first).substr(2))) {
      size_t i = prefix.size();
      for (int n = 0; n < 3 && i > 0 && prefix[i - 1] == ' '; n++) i--;
      if (i == prefix.size() && i > 0 && prefix[i - 1] == '\t') i--;
      prefix.resize(i);
    } else {
      std::string suffix(first.size(), '\0');
      size_t n = 2;
      while (n < first.size() && static_cast<unsigned char>(first[n]) <= ' ') {
        suffix[n] = first[n];
        n++;
      }
      if (n > 2 && suffix[2] == '\t') {
        suffix = suffix.substr(2, n - 2);
      } else {
        suffix[0] = ' ';
        suffix[1] = ' ';
        suffix.resize(n);
      }
      if (prefix.size() >= suffix.size() &&
          prefix.compare(prefix.size() - suffix.size(), suffix.size(), suffix) == 0)
        prefix.resize(prefix.size() - suffix.size());
    }
  }
  std::string& last = lines.back();
  std::string closing = "*/";
  size_t at = last.find(closing);
  std::string_view before =
      std::string_view(last).substr(0, at == std::string::npos ? last.size() : at);
  if (isBlankText(before)) {
    if (lineOfStars) closing = " */";
    last = prefix + closing;
  } else {
    prefix = std::string(commonPrefix(prefix, last));
  }
  for (size_t i = 1; i < lines.size(); i++) {
    if (!lines[i].empty()) lines[i] = lines[i].substr(std::min(prefix.size(), lines[i].size()));
  }
}

bool combinesWithName(const Node* x) {
  for (;;) {
    switch (x->kind) {
      case Kind::StarExpr:
        return !isTypeElem(x->x);
      case Kind::BinaryExpr:
        if (isTypeElem(x->y)) return false;
        x = x->x;
        continue;
      default:
        return false;
    }
  }
}

const Node* stripParensAlways(const Node* x) {
  while (x->kind == Kind::ParenExpr) x = x->x;
  return x;
}

bool isTypeName(const Node* x) {
  while (x->kind == Kind::SelectorExpr) x = x->x;
  return x->kind == Kind::Ident;
}

// Whether a composite literal with a type name occurs outside parentheses.
// The nodes still to look at are kept on the heap, not the stack.
bool hasUnparenthesizedTypedLiteral(const Node* root) {
  std::vector<const Node*> todo{root};
  while (!todo.empty()) {
    const Node* n = todo.back();
    todo.pop_back();
    if (!n || n->kind == Kind::ParenExpr) continue;
    if (n->kind == Kind::CompositeLit) {
      if (n->type && isTypeName(n->type)) return true;
      continue;
    }
    for (const Node* c : {n->x, n->y, n->type, n->name, n->body, n->init, n->cond, n->post})
      if (c) todo.push_back(c);
    todo.insert(todo.end(), n->list.begin(), n->list.end());
    todo.insert(todo.end(), n->list2.begin(), n->list2.end());
  }
  return false;
}

const Node* stripParens(const Node* x) {
  while (x->kind == Kind::ParenExpr) {
    if (hasUnparenthesizedTypedLiteral(x->x)) return x;
    x = x->x;
  }
  return x;
}

// What the operand tree of a binary expression holds: operators of
// precedence 4 and 5, and the worst token pair that must stay apart.
struct BinaryShape {
  bool has4 = false;
  bool has5 = false;
  int maxProblem = 0;
};

using ShapeCache = std::unordered_map<const Node*, BinaryShape>;

struct Caches {
  std::unordered_map<const Node*, int> sizes;
  ShapeCache shapes;
};

// Walks down the left operands of equal or higher precedence in a loop and
// works the results out from the bottom up; only right operands, as deep as
// the parse went, take stack.
BinaryShape walkBinary(const Node* e, ShapeCache& cache) {
  // Most chains are short: their nodes stay in the frame.
  constexpr size_t inFrame = 16;
  const Node* near[inFrame];
  std::vector<const Node*> far;
  size_t count = 0;
  auto at = [&](size_t i) { return i < inFrame ? near[i] : far[i - inFrame]; };
  BinaryShape below;
  bool mergeBelow = false;  // the last node's left operand is known
  for (const Node* n = e;;) {
    auto it = cache.find(n);
    if (it != cache.end()) {
      below = it->second;
      mergeBelow = true;
      break;
    }
    if (count < inFrame)
      near[count] = n;
    else
      far.push_back(n);
    count++;
    const Node* l = n->x;
    if (l->kind != Kind::BinaryExpr || precedence(l->op) < precedence(n->op)) break;
    n = l;
  }
  for (size_t i = count; i-- > 0;) {
    const Node* n = at(i);
    BinaryShape r;
    switch (precedence(n->op)) {
      case 4:
        r.has4 = true;
        break;
      case 5:
        r.has5 = true;
        break;
    }
    auto merge = [&r](const BinaryShape& s) {
      r.has4 = r.has4 || s.has4;
      r.has5 = r.has5 || s.has5;
      if (r.maxProblem < s.maxProblem) r.maxProblem = s.maxProblem;
    };
    if (i + 1 < count || mergeBelow) merge(below);
    const Node* y = n->y;
    if (y->kind == Kind::BinaryExpr) {
      if (precedence(y->op) > precedence(n->op)) merge(walkBinary(y, cache));
    } else if (y->kind == Kind::StarExpr) {
      if (n->op == Tok::QUO) r.maxProblem = 5;
    } else if (y->kind == Kind::UnaryExpr) {
      Tok a = n->op, b = y->op;
      if ((a == Tok::QUO && b == Tok::MUL) || (a == Tok::AND && (b == Tok::AND || b == Tok::XOR))) {
        r.maxProblem = 5;
      } else if ((a == Tok::ADD && b == Tok::ADD) || (a == Tok::SUB && b == Tok::SUB)) {
        if (r.maxProblem < 4) r.maxProblem = 4;
      }
    }
    cache[n] = r;
    below = r;
  }
  return below;
}

int cutoff(const Node* e, int depth, ShapeCache& cache) {
  BinaryShape s = walkBinary(e, cache);
  if (s.maxProblem > 0) return s.maxProblem + 1;
  if (s.has4 && s.has5) return depth == 1 ? 5 : 4;
  return depth == 1 ? 6 : 4;
}

int diffPrec(const Node* x, int prec) {
  if (x->kind != Kind::BinaryExpr || prec != precedence(x->op)) return 1;
  return 0;
}

int reduceDepth(int depth) { return depth - 1 < 1 ? 1 : depth - 1; }

bool mayCombine(Tok prev, char next) {
  switch (prev) {
    case Tok::INT:
      return next == '.';
    case Tok::ADD:
      return next == '+';
    case Tok::SUB:
      return next == '-';
    case Tok::QUO:
      return next == '*';
    case Tok::LSS:
      return next == '-' || next == '<';
    case Tok::AND:
      return next == '&' || next == '^';
    default:
      return false;
  }
}

class Printer {
 public:
  Printer(const Source& src, const std::vector<CommentGroup*>* comments, Caches& caches,
          int rawLimit, StackLimit stack)
      : src_(src), comments_(comments), caches_(caches), rawLimit_(rawLimit), stack_(stack) {
    wsbuf_.reserve(16);
    nextComment();
  }

  std::string& output() { return out_; }

  // Gathers the build constraint comments into their canonical block.
  void fixBuildConstraints() { fixBuildLines(out_, goBuild_, plusBuild_); }

  void file(const Node* f) {
    printPos(f->pos);
    printTok(Tok::PACKAGE);
    printWs(blank);
    expr(f->name);
    declList(f->list);
    printWs(newline);
  }

  void finish() {
    impliedSemi_ = false;
    Position end;
    end.offset = infinity;
    end.line = infinity;
    end.column = 0;
    flush(end, Tok::END);
  }

  // Size measurement entry points.
  void measure(const Node* n) {
    switch (n->kind) {
      case Kind::BadStmt:
      case Kind::DeclStmt:
      case Kind::EmptyStmt:
      case Kind::LabeledStmt:
      case Kind::ExprStmt:
      case Kind::SendStmt:
      case Kind::IncDecStmt:
      case Kind::AssignStmt:
      case Kind::GoStmt:
      case Kind::DeferStmt:
      case Kind::ReturnStmt:
      case Kind::BranchStmt:
      case Kind::BlockStmt:
      case Kind::IfStmt:
      case Kind::CaseClause:
      case Kind::SwitchStmt:
      case Kind::TypeSwitchStmt:
      case Kind::CommClause:
      case Kind::SelectStmt:
      case Kind::ForStmt:
      case Kind::RangeStmt:
        if (n->kind == Kind::LabeledStmt) indent_ = 1;
        stmt(n, false);
        break;
      default:
        expr(n);
    }
  }

 private:
  // ---- positions ----

  Position posFor(Pos p) const { return src_.position(p); }
  int lineFor(Pos p) const { return src_.lineOf(p); }

  // ---- low-level output ----

  void rawCheck() {
    if (rawLimit_ >= 0 && rawCount_ > rawLimit_ + 16) throw TooLarge{};
  }

  void writeIndent() {
    int n = indent_;
    out_.append(static_cast<size_t>(n), '\t');
    pos_.offset += n;
    pos_.column += n;
    outPos_.column += n;
    if (rawLimit_ >= 0) {
      rawCount_ += n;
      rawCheck();
    }
  }

  void writeByte(char ch, int n) {
    if (endAlignment_) {
      // After a literal that spans lines, the rest of its line takes part in
      // no column and the line ends the column blocks.
      if (ch == '\t' || ch == '\v') {
        ch = ' ';
      } else if (ch == '\n' || ch == '\f') {
        ch = '\f';
        endAlignment_ = false;
      }
    }
    if (outPos_.column == 1) writeIndent();
    out_.append(static_cast<size_t>(n), ch);
    pos_.offset += n;
    if (ch == '\n' || ch == '\f') {
      if (rawLimit_ >= 0) throw TooLarge{};
      pos_.line += n;
      outPos_.line += n;
      pos_.column = 1;
      outPos_.column = 1;
      return;
    }
    pos_.column += n;
    outPos_.column += n;
    if (rawLimit_ >= 0) {
      rawCount_ += n;
      rawCheck();
    }
  }

  void writeString(Position pos, std::string_view s, bool isLit) {
    if (outPos_.column == 1) writeIndent();
    if (pos.valid()) pos_ = pos;
    if (isLit) out_ += escapeByte;
    out_.append(s);
    int nlines = 0;
    size_t li = 0;
    for (size_t i = 0; i < s.size(); i++) {
      if (s[i] == '\n' || s[i] == '\f') {
        nlines++;
        li = i;
        endAlignment_ = true;
      }
    }
    pos_.offset += static_cast<int>(s.size());
    if (nlines > 0) {
      if (rawLimit_ >= 0) throw TooLarge{};
      pos_.line += nlines;
      outPos_.line += nlines;
      int c = static_cast<int>(s.size() - li);
      pos_.column = c;
      outPos_.column = c;
    } else {
      pos_.column += static_cast<int>(s.size());
      outPos_.column += static_cast<int>(s.size());
    }
    if (isLit) out_ += escapeByte;
    last_ = pos_;
    if (rawLimit_ >= 0) {
      rawCount_ += static_cast<int>(s.size());
      rawCheck();
    }
  }

  void writeWhitespace(size_t n) {
    for (size_t i = 0; i < n; i++) {
      char ch = wsbuf_[i];
      switch (ch) {
        case ignore:
          break;
        case indent:
          indent_++;
          break;
        case unindent:
          indent_--;
          if (indent_ < 0) indent_ = 0;
          break;
        case newline:
        case formfeed:
          if (i + 1 < n && wsbuf_[i + 1] == unindent) {
            wsbuf_[i] = unindent;
            wsbuf_[i + 1] = formfeed;
            i--;
            continue;
          }
          writeByte(ch, 1);
          break;
        default:
          writeByte(ch, 1);
      }
    }
    wsbuf_.erase(wsbuf_.begin(), wsbuf_.begin() + static_cast<long>(n));
  }

  // ---- comments ----

  bool commentsHaveNewline(const CommentGroup* g) const {
    int line = lineFor(g->list[0].pos);
    for (size_t i = 0; i < g->list.size(); i++) {
      const auto& c = g->list[i];
      if (i > 0 && lineFor(c.pos) != line) return true;
      auto t = c.text;
      if (t.size() >= 2 && (t[1] == '/' || t.find('\n') != std::string_view::npos)) return true;
    }
    return false;
  }

  void nextComment() {
    while (comments_ && cindex_ < comments_->size()) {
      const CommentGroup* c = (*comments_)[cindex_++];
      if (!c->list.empty()) {
        comment_ = c;
        commentOffset_ = c->list[0].pos - 1;
        commentNewline_ = commentsHaveNewline(c);
        return;
      }
    }
    commentOffset_ = infinity;
  }

  bool commentBefore(const Position& next) const {
    return commentOffset_ < next.offset && (!impliedSemi_ || !commentNewline_);
  }

  int commentSizeBefore(const Position& next) {
    auto savedIndex = cindex_;
    auto savedComment = comment_;
    auto savedOffset = commentOffset_;
    auto savedNewline = commentNewline_;
    int size = 0;
    while (commentBefore(next)) {
      for (const auto& c : comment_->list) size += static_cast<int>(c.text.size());
      nextComment();
    }
    cindex_ = savedIndex;
    comment_ = savedComment;
    commentOffset_ = savedOffset;
    commentNewline_ = savedNewline;
    return size;
  }

  bool containsLinebreak() const {
    for (char ch : wsbuf_)
      if (ch == newline || ch == formfeed) return true;
    return false;
  }

  void writeCommentPrefix(Position pos, Position next, const Comment* prev, Tok tok) {
    if (out_.empty()) return;
    if (pos.line == last_.line && (!prev || prev->text[1] != '/')) {
      bool hasSep = false;
      if (!prev) {
        size_t j = 0;
        for (size_t i = 0; i < wsbuf_.size(); i++) {
          char ch = wsbuf_[i];
          if (ch == blank) {
            wsbuf_[i] = ignore;
            continue;
          }
          if (ch == vtab) {
            hasSep = true;
            continue;
          }
          if (ch == indent) continue;
          j = i;
          break;
        }
        writeWhitespace(j);
      }
      if (!hasSep) {
        char sep = '\t';
        if (pos.line == next.line) sep = ' ';
        writeByte(sep, 1);
      }
    } else {
      bool droppedLinebreak = false;
      size_t j = 0;
      for (size_t i = 0; i < wsbuf_.size(); i++) {
        char ch = wsbuf_[i];
        bool stop = true;
        switch (ch) {
          case blank:
          case vtab:
            wsbuf_[i] = ignore;
            stop = false;
            break;
          case indent:
            stop = false;
            break;
          case unindent:
            if (i + 1 < wsbuf_.size() && wsbuf_[i + 1] == unindent) {
              stop = false;
            } else if (tok != Tok::RBRACE && pos.column == next.column) {
              stop = false;
            }
            break;
          case newline:
          case formfeed:
            wsbuf_[i] = ignore;
            droppedLinebreak = prev == nullptr;
            break;
          default:
            break;
        }
        if (!stop) continue;
        j = i;
        break;
      }
      writeWhitespace(j);
      int n = 0;
      if (pos.valid() && last_.valid()) {
        n = pos.line - last_.line;
        if (n < 0) n = 0;
      }
      if (indent_ == 0 && droppedLinebreak) n++;
      if (n == 0 && prev && prev->text[1] == '/') n = 1;
      if (n > 0) writeByte('\f', nlimit(n));
    }
  }

  void writeComment(const Comment& c) {
    std::string_view text = c.text;
    Position pos = posFor(c.pos);
    int savedIndent = indent_;
    bool lineDirective = text.substr(0, 7) == "//line " && pos.column == 1;
    if (lineDirective) indent_ = 0;
    if (text[1] == '/') {
      if (isGoBuildLine(text))
        goBuild_.push_back(out_.size());
      else if (isPlusBuildLine(text))
        plusBuild_.push_back(out_.size());
      writeString(pos, trimRight(text), true);
      indent_ = savedIndent;
      return;
    }
    std::vector<std::string> lines;
    size_t start = 0;
    for (;;) {
      size_t nl = text.find('\n', start);
      if (nl == std::string_view::npos) {
        lines.emplace_back(text.substr(start));
        break;
      }
      lines.emplace_back(text.substr(start, nl - start));
      start = nl + 1;
    }
    if (pos.valid() && pos.column == 1 && indent_ > 0) {
      for (size_t i = 1; i < lines.size(); i++) lines[i] = "   " + lines[i];
    }
    stripCommonPrefix(lines);
    for (size_t i = 0; i < lines.size(); i++) {
      if (i > 0) {
        writeByte('\f', 1);
        pos = pos_;
      }
      if (!lines[i].empty()) writeString(pos, trimRight(lines[i]), true);
    }
    indent_ = savedIndent;
  }

  std::pair<bool, bool> writeCommentSuffix(bool needsLinebreak) {
    bool wroteNewline = false, droppedFF = false;
    for (auto& ch : wsbuf_) {
      switch (ch) {
        case blank:
        case vtab:
          ch = ignore;
          break;
        case indent:
        case unindent:
          break;
        case newline:
        case formfeed:
          if (needsLinebreak) {
            needsLinebreak = false;
            wroteNewline = true;
          } else {
            if (ch == formfeed) droppedFF = true;
            ch = ignore;
          }
          break;
        default:
          break;
      }
    }
    writeWhitespace(wsbuf_.size());
    if (needsLinebreak) {
      writeByte('\n', 1);
      wroteNewline = true;
    }
    return {wroteNewline, droppedFF};
  }

  std::pair<bool, bool> intersperseComments(Position next, Tok tok) {
    const Comment* last = nullptr;
    bool removed = false;  // an empty doc comment was dropped
    while (commentBefore(next)) {
      const CommentGroup* group = comment_;
      const std::vector<Comment>* list = &group->list;
      std::vector<Comment> formatted;
      bool changed = false;
      if (lastTok_ != Tok::IMPORT && posFor(group->pos()).column == 1 &&
          posFor(group->end() + 1).offset == next.offset && next.valid()) {
        // A doc comment: whether reformatted or not, the position after it
        // is taken from the source (a form feed in it counts as no line).
        changed = true;
        if (formatDocComment(group->list, formatted, docStore_)) {
          list = &formatted;
          if (formatted.empty()) {
            // A doc comment with nothing in it disappears; the space before
            // it stays, and no line break follows.
            writeCommentPrefix(posFor(group->pos()), next, last, tok);
            for (auto& ch : wsbuf_)
              if (ch == newline || ch == formfeed) ch = ignore;
            pos_ = next;
            last_ = next;
            last = nullptr;
            removed = true;
            nextComment();
            continue;
          }
        }
      }
      for (const auto& c : *list) {
        writeCommentPrefix(posFor(c.pos), next, last, tok);
        writeComment(c);
        last = &c;
      }
      if (changed && !group->list.empty()) {
        last = &group->list.back();
        pos_ = posFor(last->end());
        last_ = pos_;
      }
      nextComment();
    }
    if (last) {
      bool needsLinebreak = false;
      if ((mode_ & noExtraBlank) == 0 && last->text[1] == '*' && lineFor(last->pos) == next.line &&
          tok != Tok::COMMA && (tok != Tok::RPAREN || prevOpen_ == Tok::LPAREN) &&
          (tok != Tok::RBRACK || prevOpen_ == Tok::LBRACK)) {
        if (containsLinebreak() && (mode_ & noExtraLinebreak) == 0 && level_ == 0) {
          needsLinebreak = true;
        } else {
          writeByte(' ', 1);
        }
      }
      if (last->text[1] == '/' || tok == Tok::END ||
          (tok == Tok::RBRACE && (mode_ & noExtraLinebreak) == 0)) {
        needsLinebreak = true;
      }
      return writeCommentSuffix(needsLinebreak);
    }
    if (removed) return writeCommentSuffix(false);
    return {false, false};
  }

  std::pair<bool, bool> flush(Position next, Tok tok) {
    if (commentBefore(next)) return intersperseComments(next, tok);
    writeWhitespace(wsbuf_.size());
    return {false, false};
  }

  // ---- print items ----

  void updatePrevOpen() {
    switch (lastTok_) {
      case Tok::ILLEGAL:
        break;
      case Tok::LPAREN:
      case Tok::LBRACK:
        prevOpen_ = lastTok_;
        break;
      default:
        prevOpen_ = Tok::ILLEGAL;
    }
  }

  void printWs(char ws) {
    updatePrevOpen();
    if (ws == ignore) return;
    if (wsbuf_.size() == 16) writeWhitespace(16);
    wsbuf_.push_back(ws);
    if (ws == newline || ws == formfeed) impliedSemi_ = false;
    lastTok_ = Tok::ILLEGAL;
  }

  void printPos(Pos p) {
    updatePrevOpen();
    if (p != noPos) pos_ = posFor(p);
  }

  void toggleMode(int m) {
    updatePrevOpen();
    mode_ ^= m;
  }

  void emit(std::string_view data, bool isLit, bool impliedSemi) {
    Position next = pos_;
    auto [wroteNewline, droppedFF] = flush(next, lastTok_);
    if (!impliedSemi_) {
      int n = nlimit(next.line - pos_.line);
      if (wroteNewline && n == maxNewlines) n = maxNewlines - 1;
      if (n > 0) {
        writeByte(droppedFF ? '\f' : '\n', n);
        impliedSemi = false;
      }
    }
    if (linePtr_) {
      *linePtr_ = outPos_.line;
      linePtr_ = nullptr;
    }
    writeString(next, data, isLit);
    impliedSemi_ = impliedSemi;
  }

  void printTok(Tok t) {
    updatePrevOpen();
    std::string_view s = tokString(t);
    if (mayCombine(lastTok_, s[0])) {
      wsbuf_.clear();
      wsbuf_.push_back(' ');
    }
    bool implied = false;
    switch (t) {
      case Tok::BREAK:
      case Tok::CONTINUE:
      case Tok::FALLTHROUGH:
      case Tok::RETURN:
      case Tok::INC:
      case Tok::DEC:
      case Tok::RPAREN:
      case Tok::RBRACK:
      case Tok::RBRACE:
        implied = true;
        break;
      default:
        break;
    }
    lastTok_ = t;
    emit(s, false, implied);
  }

  void printIdent(const Node* id) {
    updatePrevOpen();
    lastTok_ = Tok::IDENT;
    emit(id->text, false, true);
  }

  void printLit(const Node* lit) {
    updatePrevOpen();
    lastTok_ = lit->op;
    emit(lit->text, true, true);
  }

  void printLitText(std::string_view text, Tok kind) {
    updatePrevOpen();
    lastTok_ = kind;
    emit(text, true, true);
  }

  // ---- layout helpers ----

  int linebreak(int line, int min, char ws, bool newSection) {
    int n = nlimit(line - pos_.line);
    if (n < min) n = min;
    int nbreaks = 0;
    if (n > 0) {
      printWs(ws);
      if (newSection) {
        printWs(formfeed);
        n--;
        nbreaks = 2;
      }
      nbreaks += n;
      for (; n > 0; n--) printWs(newline);
    }
    return nbreaks;
  }

  void recordLine(int* line) { linePtr_ = line; }
  int linesFrom(int line) const { return outPos_.line - line; }

  int nodeSize(const Node* n, int maxSize) {
    // Names and single-line literals print as written.
    if (n->kind == Kind::Ident ||
        (n->kind == Kind::BasicLit && n->text.find_first_of("\n\f") == std::string_view::npos)) {
      int size = static_cast<int>(n->text.size());
      return size <= maxSize ? size : maxSize + 1;
    }
    auto& sizes = caches_.sizes;
    auto it = sizes.find(n);
    if (it != sizes.end()) return it->second;
    int size = maxSize + 1;
    sizes[n] = size;
    Printer sub(src_, nullptr, caches_, maxSize, stack_);
    try {
      sub.measure(n);
      sub.finish();
    } catch (const TooLarge&) {
      return size;
    }
    // The measured text without escape bytes and trailing blanks.
    const std::string& text = sub.output();
    int width = 0, trailing = 0;
    for (char c : text) {
      if (c == '\n' || c == '\f') return size;
      if (c == escapeByte) continue;
      width++;
      trailing = (c == ' ' || c == '\t' || c == '\v') ? trailing + 1 : 0;
    }
    width -= trailing;
    if (width <= maxSize) {
      size = width;
      sizes[n] = size;
    }
    return size;
  }

  int numLines(const Node* n) const {
    Pos from = nodePos(n), to = nodeEnd(n);
    if (from != noPos && to != noPos) return lineFor(to) - lineFor(from) + 1;
    return infinity;
  }

  int distanceFrom(Pos startPos, int startOutCol) const {
    if (startPos != noPos && pos_.valid() && posFor(startPos).line == pos_.line)
      return outPos_.column - startOutCol;
    return infinity;
  }

  // ---- expressions ----

  void exprList(Pos prev0, const NodeList& list, int depth, int mode, Pos next0) {
    if (list.empty()) return;
    Position prev = posFor(prev0);
    Position next = posFor(next0);
    int line = lineFor(nodePos(list[0]));
    int endLine = lineFor(nodeEnd(list.back()));
    if (prev.valid() && prev.line == line && line == endLine) {
      for (size_t i = 0; i < list.size(); i++) {
        if (i > 0) {
          printPos(nodePos(list[i]));
          printTok(Tok::COMMA);
          printWs(blank);
        }
        expr0(list[i], depth);
      }
      return;
    }
    char ws = ignore;
    if ((mode & noIndent) == 0) ws = indent;
    int prevBreak = -1;
    if (prev.valid() && prev.line < line && linebreak(line, 0, ws, true) > 0) {
      ws = ignore;
      prevBreak = 0;
    }
    int size = 0;
    double lnsum = 0;
    int count = 0;
    int prevLine = prev.line;
    for (size_t i = 0; i < list.size(); i++) {
      const Node* x = list[i];
      line = lineFor(nodePos(x));
      bool useFF = true;
      int prevSize = size;
      size = nodeSize(x, sizeInfinity);
      bool isPair = x->kind == Kind::KeyValueExpr;
      if (size <= sizeInfinity && prev.valid() && next.valid()) {
        if (isPair) size = nodeSize(x->x, sizeInfinity);
      } else {
        size = 0;
      }
      if (prevSize > 0 && size > 0) {
        constexpr int smallSize = 40;
        if (count == 0 || (prevSize <= smallSize && size <= smallSize)) {
          useFF = false;
        } else {
          constexpr double r = 2.5;
          double geomean = std::exp(lnsum / count);
          double ratio = static_cast<double>(size) / geomean;
          useFF = r * ratio <= 1 || r <= ratio;
        }
      }
      bool needsLinebreak = 0 < prevLine && prevLine < line;
      if (i > 0) {
        if (!needsLinebreak) printPos(nodePos(x));
        printTok(Tok::COMMA);
        bool needsBlank = true;
        if (needsLinebreak) {
          int nbreaks = linebreak(line, 0, ws, useFF || prevBreak + 1 < static_cast<int>(i));
          if (nbreaks > 0) {
            ws = ignore;
            prevBreak = static_cast<int>(i);
            needsBlank = false;
          }
          if (nbreaks > 1) {
            lnsum = 0;
            count = 0;
          }
        }
        if (needsBlank) printWs(blank);
      }
      if (list.size() > 1 && isPair && size > 0 && needsLinebreak) {
        expr(x->x);
        printPos(x->opPos);
        printTok(Tok::COLON);
        printWs(vtab);
        expr(x->y);
      } else {
        expr0(x, depth);
      }
      if (size > 0) {
        lnsum += std::log(static_cast<double>(size));
        count++;
      }
      // The next element is held against the line this one began on, so
      // one after an element that spans lines counts as on a new line.
      prevLine = line;
    }
    if ((mode & commaTerm) != 0 && next.valid() && pos_.line < next.line) {
      printTok(Tok::COMMA);
      if (ws == ignore && (mode & noIndent) == 0) printWs(unindent);
      printWs(formfeed);
      return;
    }
    if (ws == ignore && (mode & noIndent) == 0) printWs(unindent);
  }

  void identList(const NodeList& list, bool doIndent) {
    exprList(noPos, list, 1, doIndent ? 0 : noIndent, noPos);
  }

  void parameters(const Node* fields, ParamMode mode) {
    Tok openTok = Tok::LPAREN, closeTok = Tok::RPAREN;
    if (mode != ParamMode::funcParam) {
      openTok = Tok::LBRACK;
      closeTok = Tok::RBRACK;
    }
    printPos(fields->open);
    printTok(openTok);
    if (!fields->list.empty()) {
      int prevLine = lineFor(fields->open);
      char ws = indent;
      for (size_t i = 0; i < fields->list.size(); i++) {
        const Node* par = fields->list[i];
        int parLineBeg = lineFor(nodePos(par));
        int parLineEnd = lineFor(nodeEnd(par->type));
        bool needsLinebreak = 0 < prevLine && prevLine < parLineBeg;
        if (i > 0) {
          if (!needsLinebreak) printPos(nodePos(par));
          printTok(Tok::COMMA);
        }
        if (needsLinebreak && linebreak(parLineBeg, 0, ws, true) > 0) {
          ws = ignore;
        } else if (i > 0) {
          printWs(blank);
        }
        if (!par->list.empty()) {
          identList(par->list, ws == indent);
          printWs(blank);
        }
        expr(stripParensAlways(par->type));
        prevLine = parLineEnd;
      }
      int closing = lineFor(fields->close);
      if (0 < prevLine && prevLine < closing) {
        printTok(Tok::COMMA);
        linebreak(closing, 0, ignore, true);
      } else if (mode == ParamMode::typeTParam && fields->list.size() == 1 &&
                 fields->list[0]->list.size() <= 1 && combinesWithName(fields->list[0]->type)) {
        printTok(Tok::COMMA);
      }
      if (ws == ignore) printWs(unindent);
    }
    printPos(fields->close);
    printTok(closeTok);
  }

  void signature(const Node* sig) {
    if (sig->init) parameters(sig->init, ParamMode::funcTParam);
    if (sig->x) {
      parameters(sig->x, ParamMode::funcParam);
    } else {
      printTok(Tok::LPAREN);
      printTok(Tok::RPAREN);
    }
    const Node* res = sig->y;
    size_t n = 0;
    if (res) {
      for (const Node* f : res->list) n += f->list.empty() ? 1 : f->list.size();
    }
    if (n > 0) {
      printWs(blank);
      if (n == 1 && res->list[0]->list.empty()) {
        expr(stripParensAlways(res->list[0]->type));
        return;
      }
      parameters(res, ParamMode::funcParam);
    }
  }

  static int identListSize(const NodeList& list, int maxSize) {
    int size = 0;
    for (size_t i = 0; i < list.size(); i++) {
      if (i > 0) size += 2;
      size += runeCount(list[i]->text);
      if (size >= maxSize) break;
    }
    return size;
  }

  bool isOneLineFieldList(const NodeList& list) {
    if (list.size() != 1) return false;
    const Node* f = list[0];
    if (f->y || f->comment) return false;
    constexpr int maxSize = 30;
    int namesSize = identListSize(f->list, maxSize);
    if (namesSize > 0) namesSize = 1;
    int typeSize = nodeSize(f->type, maxSize);
    return namesSize + typeSize <= maxSize;
  }

  void fieldList(const Node* fields, bool isStruct, bool isIncomplete) {
    Pos lbrace = fields->open;
    const auto& list = fields->list;
    Pos rbrace = fields->close;
    bool hasComments = isIncomplete || commentBefore(posFor(rbrace));
    bool srcIsOneLine = lbrace != noPos && rbrace != noPos && lineFor(lbrace) == lineFor(rbrace);
    if (!hasComments && srcIsOneLine) {
      if (list.empty()) {
        printPos(lbrace);
        printTok(Tok::LBRACE);
        printPos(rbrace);
        printTok(Tok::RBRACE);
        return;
      }
      if (isOneLineFieldList(list)) {
        printPos(lbrace);
        printTok(Tok::LBRACE);
        printWs(blank);
        const Node* f = list[0];
        if (isStruct) {
          for (size_t i = 0; i < f->list.size(); i++) {
            if (i > 0) {
              printTok(Tok::COMMA);
              printWs(blank);
            }
            expr(f->list[i]);
          }
          if (!f->list.empty()) printWs(blank);
          expr(f->type);
        } else {
          if (!f->list.empty()) {
            expr(f->list[0]);
            signature(f->type);
          } else {
            expr(f->type);
          }
        }
        printWs(blank);
        printPos(rbrace);
        printTok(Tok::RBRACE);
        return;
      }
    }
    printWs(blank);
    printPos(lbrace);
    printTok(Tok::LBRACE);
    printWs(indent);
    if (hasComments || !list.empty()) printWs(formfeed);
    if (isStruct) {
      char sep = vtab;
      if (list.size() == 1) sep = blank;
      int line = 0;
      for (size_t i = 0; i < list.size(); i++) {
        const Node* f = list[i];
        if (i > 0) linebreak(lineFor(nodePos(f)), 1, ignore, linesFrom(line) > 0);
        int extraTabs = 0;
        recordLine(&line);
        if (!f->list.empty()) {
          identList(f->list, false);
          printWs(sep);
          expr(f->type);
          extraTabs = 1;
        } else {
          expr(f->type);
          extraTabs = 2;
        }
        if (f->y) {
          if (!f->list.empty() && sep == vtab) printWs(sep);
          printWs(sep);
          expr(f->y);
          extraTabs = 0;
        }
        if (f->comment) {
          for (; extraTabs > 0; extraTabs--) printWs(sep);
        }
      }
    } else {
      int line = 0;
      for (size_t i = 0; i < list.size(); i++) {
        const Node* f = list[i];
        if (i > 0) linebreak(lineFor(nodePos(f)), 1, ignore, linesFrom(line) > 0);
        recordLine(&line);
        if (!f->list.empty()) {
          expr(f->list[0]);
          signature(f->type);
        } else {
          expr(f->type);
        }
      }
    }
    printWs(unindent);
    printWs(formfeed);
    printPos(rbrace);
    printTok(Tok::RBRACE);
  }

  void binaryExpr(const Node* x, int prec1, int cut, int depth) {
    int prec = precedence(x->op);
    if (prec < prec1) {
      printTok(Tok::LPAREN);
      expr0(x, reduceDepth(depth));
      printTok(Tok::RPAREN);
      return;
    }
    bool printBlank = prec < cut;
    char ws = indent;
    expr1(x->x, prec, depth + diffPrec(x->x, prec));
    if (printBlank) printWs(blank);
    int xline = pos_.line;
    int yline = lineFor(nodePos(x->y));
    printPos(x->opPos);
    printTok(x->op);
    if (xline != yline && xline > 0 && yline > 0) {
      if (linebreak(yline, 1, ws, true) > 0) {
        ws = ignore;
        printBlank = false;
      }
    }
    if (printBlank) printWs(blank);
    expr1(x->y, prec + 1, depth + 1);
    if (ws == ignore) printWs(unindent);
  }

  bool selectorExpr(const Node* x, int depth, bool isMethod) {
    expr1(x->x, highestPrec, depth);
    printTok(Tok::PERIOD);
    int line = lineFor(x->name->pos);
    if (pos_.valid() && pos_.line < line) {
      printWs(indent);
      printWs(newline);
      printPos(x->name->pos);
      printIdent(x->name);
      if (!isMethod) printWs(unindent);
      return true;
    }
    printPos(x->name->pos);
    printIdent(x->name);
    return false;
  }

  bool possibleSelectorExpr(const Node* x, int prec1, int depth) {
    if (x->kind == Kind::SelectorExpr) return selectorExpr(x, depth, true);
    expr1(x, prec1, depth);
    return false;
  }

  void expr0(const Node* x, int depth) { expr1(x, lowestPrec, depth); }
  void expr(const Node* x) { expr1(x, lowestPrec, 1); }

  void expr1(const Node* x, int prec1, int depth) {
    if (stack_.reached()) throw TooDeep{};
    printPos(nodePos(x));
    switch (x->kind) {
      case Kind::BadExpr:
        printLitText("BadExpr", Tok::STRING);
        break;
      case Kind::Ident:
        printIdent(x);
        break;
      case Kind::BinaryExpr:
        binaryExpr(x, prec1, cutoff(x, depth, caches_.shapes), depth);
        break;
      case Kind::KeyValueExpr:
        expr(x->x);
        printPos(x->opPos);
        printTok(Tok::COLON);
        printWs(blank);
        expr(x->y);
        break;
      case Kind::StarExpr:
        if (unaryPrec < prec1) {
          printTok(Tok::LPAREN);
          printTok(Tok::MUL);
          expr(x->x);
          printTok(Tok::RPAREN);
        } else {
          printTok(Tok::MUL);
          expr(x->x);
        }
        break;
      case Kind::UnaryExpr:
        if (unaryPrec < prec1) {
          printTok(Tok::LPAREN);
          expr(x);
          printTok(Tok::RPAREN);
        } else {
          printTok(x->op);
          if (x->op == Tok::RANGE) printWs(blank);
          expr1(x->x, unaryPrec, depth);
        }
        break;
      case Kind::BasicLit:
        printLit(x);
        break;
      case Kind::FuncLit: {
        printPos(nodePos(x->type));
        printTok(Tok::FUNC);
        int startCol = outPos_.column - 4;
        signature(x->type);
        funcBody(distanceFrom(nodePos(x->type), startCol), blank, x->body);
        break;
      }
      case Kind::ParenExpr:
        if (x->x->kind == Kind::ParenExpr) {
          expr0(x->x, depth);
        } else {
          printTok(Tok::LPAREN);
          expr0(x->x, reduceDepth(depth));
          printPos(x->close);
          printTok(Tok::RPAREN);
        }
        break;
      case Kind::SelectorExpr:
        selectorExpr(x, depth, false);
        break;
      case Kind::TypeAssertExpr:
        expr1(x->x, highestPrec, depth);
        printTok(Tok::PERIOD);
        printPos(x->open);
        printTok(Tok::LPAREN);
        if (x->type)
          expr(x->type);
        else
          printTok(Tok::TYPE);
        printPos(x->close);
        printTok(Tok::RPAREN);
        break;
      case Kind::IndexExpr:
        expr1(x->x, highestPrec, 1);
        printPos(x->open);
        printTok(Tok::LBRACK);
        expr0(x->y, depth + 1);
        printPos(x->close);
        printTok(Tok::RBRACK);
        break;
      case Kind::IndexListExpr:
        expr1(x->x, highestPrec, 1);
        printPos(x->open);
        printTok(Tok::LBRACK);
        exprList(x->open, x->list, depth + 1, commaTerm, x->close);
        printPos(x->close);
        printTok(Tok::RBRACK);
        break;
      case Kind::SliceExpr: {
        expr1(x->x, highestPrec, 1);
        printPos(x->open);
        printTok(Tok::LBRACK);
        const Node* indices[3] = {x->init, x->cond, x->post};
        size_t count = x->post ? 3 : 2;
        bool needsBlanks = false;
        if (depth <= 1) {
          int indexCount = 0;
          bool hasBinaries = false;
          for (size_t i = 0; i < count; i++) {
            if (indices[i]) {
              indexCount++;
              if (indices[i]->kind == Kind::BinaryExpr) hasBinaries = true;
            }
          }
          if (indexCount > 1 && hasBinaries) needsBlanks = true;
        }
        for (size_t i = 0; i < count; i++) {
          if (i > 0) {
            if (indices[i - 1] && needsBlanks) printWs(blank);
            printTok(Tok::COLON);
            if (indices[i] && needsBlanks) printWs(blank);
          }
          if (indices[i]) expr0(indices[i], depth + 1);
        }
        printPos(x->close);
        printTok(Tok::RBRACK);
        break;
      }
      case Kind::CallExpr: {
        if (x->list.size() > 1) depth++;
        bool wasIndented;
        if (x->x->kind == Kind::FuncType) {
          printTok(Tok::LPAREN);
          wasIndented = possibleSelectorExpr(x->x, highestPrec, depth);
          printTok(Tok::RPAREN);
        } else {
          wasIndented = possibleSelectorExpr(x->x, highestPrec, depth);
        }
        printPos(x->open);
        printTok(Tok::LPAREN);
        if (x->ellipsis != noPos) {
          exprList(x->open, x->list, depth, 0, x->ellipsis);
          printPos(x->ellipsis);
          printTok(Tok::ELLIPSIS);
          if (x->close != noPos && lineFor(x->ellipsis) < lineFor(x->close)) {
            printTok(Tok::COMMA);
            printWs(formfeed);
          }
        } else {
          exprList(x->open, x->list, depth, commaTerm, x->close);
        }
        printPos(x->close);
        printTok(Tok::RPAREN);
        if (wasIndented) printWs(unindent);
        break;
      }
      case Kind::CompositeLit: {
        if (x->type) expr1(x->type, highestPrec, depth);
        level_++;
        printPos(x->open);
        printTok(Tok::LBRACE);
        exprList(x->open, x->list, 1, commaTerm, x->close);
        int mode = noExtraLinebreak;
        if (!x->list.empty()) mode |= noExtraBlank;
        printWs(indent);
        printWs(unindent);
        toggleMode(mode);
        printPos(x->close);
        printTok(Tok::RBRACE);
        toggleMode(mode);
        level_--;
        break;
      }
      case Kind::Ellipsis:
        printTok(Tok::ELLIPSIS);
        if (x->x) expr(x->x);
        break;
      case Kind::ArrayType:
        printTok(Tok::LBRACK);
        if (x->x) expr(x->x);
        printTok(Tok::RBRACK);
        expr(x->y);
        break;
      case Kind::StructType:
        printTok(Tok::STRUCT);
        fieldList(x->x, true, x->incomplete);
        break;
      case Kind::FuncType:
        printTok(Tok::FUNC);
        signature(x);
        break;
      case Kind::InterfaceType:
        printTok(Tok::INTERFACE);
        fieldList(x->x, false, x->incomplete);
        break;
      case Kind::MapType:
        printTok(Tok::MAP);
        printTok(Tok::LBRACK);
        expr(x->x);
        printTok(Tok::RBRACK);
        expr(x->y);
        break;
      case Kind::ChanType:
        switch (x->dir) {
          case chanSend | chanRecv:
            printTok(Tok::CHAN);
            break;
          case chanRecv:
            printTok(Tok::ARROW);
            printTok(Tok::CHAN);
            break;
          default:
            printTok(Tok::CHAN);
            printPos(x->opPos);
            printTok(Tok::ARROW);
        }
        printWs(blank);
        expr(x->y);
        break;
      default:
        break;
    }
  }

  // ---- statements ----

  void stmtList(const NodeList& list, int nindent, bool nextIsRBrace) {
    if (nindent > 0) printWs(indent);
    int line = 0;
    int i = 0;
    for (size_t k = 0; k < list.size(); k++) {
      const Node* s = list[k];
      if (s->kind == Kind::EmptyStmt) continue;
      if (!out_.empty())
        linebreak(lineFor(nodePos(s)), 1, ignore, i == 0 || nindent == 0 || linesFrom(line) > 0);
      recordLine(&line);
      stmt(s, nextIsRBrace && k == list.size() - 1);
      for (const Node* t = s; t->kind == Kind::LabeledStmt; t = t->x) line++;
      i++;
    }
    if (nindent > 0) printWs(unindent);
  }

  void block(const Node* b, int nindent) {
    printPos(b->open);
    printTok(Tok::LBRACE);
    stmtList(b->list, nindent, true);
    linebreak(lineFor(b->close), 1, ignore, true);
    printPos(b->close);
    printTok(Tok::RBRACE);
  }

  void controlClause(bool isForStmt, const Node* init, const Node* e, const Node* post) {
    printWs(blank);
    bool needsBlank = false;
    if (!init && !post) {
      if (e) {
        expr(stripParens(e));
        needsBlank = true;
      }
    } else {
      if (init) stmt(init, false);
      printTok(Tok::SEMICOLON);
      printWs(blank);
      if (e) {
        expr(stripParens(e));
        needsBlank = true;
      }
      if (isForStmt) {
        printTok(Tok::SEMICOLON);
        printWs(blank);
        needsBlank = false;
        if (post) {
          stmt(post, false);
          needsBlank = true;
        }
      }
    }
    if (needsBlank) printWs(blank);
  }

  bool indentList(const NodeList& list) const {
    if (list.size() >= 2) {
      int b = lineFor(nodePos(list[0]));
      int e = lineFor(nodeEnd(list.back()));
      if (0 < b && b < e) {
        int n = 0;
        int line = b;
        for (const Node* x : list) {
          int xb = lineFor(nodePos(x));
          int xe = lineFor(nodeEnd(x));
          if (line < xb) return true;
          if (xb < xe) n++;
          line = xe;
        }
        return n > 1;
      }
    }
    return false;
  }

  void stmt(const Node* s, bool nextIsRBrace) {
    if (stack_.reached()) throw TooDeep{};
    printPos(nodePos(s));
    switch (s->kind) {
      case Kind::BadStmt:
        printLitText("BadStmt", Tok::STRING);
        break;
      case Kind::DeclStmt:
        decl(s->x);
        break;
      case Kind::EmptyStmt:
        break;
      case Kind::LabeledStmt: {
        printWs(unindent);
        expr(s->name);
        printPos(s->opPos);
        printTok(Tok::COLON);
        printWs(indent);
        const Node* inner = s->x;
        if (inner->kind == Kind::EmptyStmt) {
          if (!nextIsRBrace) {
            printWs(newline);
            printPos(inner->pos);
            printTok(Tok::SEMICOLON);
            break;
          }
        } else {
          linebreak(lineFor(nodePos(inner)), 1, ignore, true);
        }
        stmt(inner, nextIsRBrace);
        break;
      }
      case Kind::ExprStmt:
        expr0(s->x, 1);
        break;
      case Kind::SendStmt:
        expr0(s->x, 1);
        printWs(blank);
        printPos(s->opPos);
        printTok(Tok::ARROW);
        printWs(blank);
        expr0(s->y, 1);
        break;
      case Kind::IncDecStmt:
        expr0(s->x, 2);
        printPos(s->opPos);
        printTok(s->op);
        break;
      case Kind::AssignStmt: {
        int depth = 1;
        if (s->list.size() > 1 && s->list2.size() > 1) depth++;
        exprList(nodePos(s), s->list, depth, 0, s->opPos);
        printWs(blank);
        printPos(s->opPos);
        printTok(s->op);
        printWs(blank);
        exprList(s->opPos, s->list2, depth, 0, noPos);
        break;
      }
      case Kind::GoStmt:
        printTok(Tok::GO);
        printWs(blank);
        expr(s->x);
        break;
      case Kind::DeferStmt:
        printTok(Tok::DEFER);
        printWs(blank);
        expr(s->x);
        break;
      case Kind::ReturnStmt:
        printTok(Tok::RETURN);
        if (!s->list.empty()) {
          printWs(blank);
          if (indentList(s->list)) {
            printWs(indent);
            exprList(noPos, s->list, 1, noIndent, noPos);
            printWs(unindent);
          } else {
            exprList(noPos, s->list, 1, 0, noPos);
          }
        }
        break;
      case Kind::BranchStmt:
        printTok(s->op);
        if (s->name) {
          printWs(blank);
          expr(s->name);
        }
        break;
      case Kind::BlockStmt:
        block(s, 1);
        break;
      case Kind::IfStmt:
        printTok(Tok::IF);
        controlClause(false, s->init, s->cond, nullptr);
        block(s->body, 1);
        if (s->post) {
          printWs(blank);
          printTok(Tok::ELSE);
          printWs(blank);
          if (s->post->kind == Kind::BlockStmt || s->post->kind == Kind::IfStmt) {
            stmt(s->post, nextIsRBrace);
          } else {
            printTok(Tok::LBRACE);
            printWs(indent);
            printWs(formfeed);
            stmt(s->post, true);
            printWs(unindent);
            printWs(formfeed);
            printTok(Tok::RBRACE);
          }
        }
        break;
      case Kind::CaseClause:
        if (!s->list.empty()) {
          printTok(Tok::CASE);
          printWs(blank);
          exprList(s->pos, s->list, 1, 0, s->opPos);
        } else {
          printTok(Tok::DEFAULT);
        }
        printPos(s->opPos);
        printTok(Tok::COLON);
        stmtList(s->list2, 1, nextIsRBrace);
        break;
      case Kind::SwitchStmt:
        printTok(Tok::SWITCH);
        controlClause(false, s->init, s->cond, nullptr);
        block(s->body, 0);
        break;
      case Kind::TypeSwitchStmt:
        printTok(Tok::SWITCH);
        if (s->init) {
          printWs(blank);
          stmt(s->init, false);
          printTok(Tok::SEMICOLON);
        }
        printWs(blank);
        stmt(s->x, false);
        printWs(blank);
        block(s->body, 0);
        break;
      case Kind::CommClause:
        if (s->x) {
          printTok(Tok::CASE);
          printWs(blank);
          stmt(s->x, false);
        } else {
          printTok(Tok::DEFAULT);
        }
        printPos(s->opPos);
        printTok(Tok::COLON);
        stmtList(s->list2, 1, nextIsRBrace);
        break;
      case Kind::SelectStmt: {
        printTok(Tok::SELECT);
        printWs(blank);
        const Node* body = s->body;
        if (body->list.empty() && !commentBefore(posFor(body->close))) {
          printPos(body->open);
          printTok(Tok::LBRACE);
          printPos(body->close);
          printTok(Tok::RBRACE);
        } else {
          block(body, 0);
        }
        break;
      }
      case Kind::ForStmt:
        printTok(Tok::FOR);
        controlClause(true, s->init, s->cond, s->post);
        block(s->body, 1);
        break;
      case Kind::RangeStmt:
        printTok(Tok::FOR);
        printWs(blank);
        if (s->x) {
          expr(s->x);
          if (s->y) {
            printPos(nodePos(s->y));
            printTok(Tok::COMMA);
            printWs(blank);
            expr(s->y);
          }
          printWs(blank);
          printPos(s->opPos);
          printTok(s->op);
          printWs(blank);
        }
        printTok(Tok::RANGE);
        printWs(blank);
        expr(stripParens(s->cond));
        printWs(blank);
        block(s->body, 1);
        break;
      default:
        break;
    }
  }

  // ---- declarations ----

  static std::vector<bool> keepTypeColumn(const NodeList& items) {
    std::vector<bool> m(items.size(), false);
    auto populate = [&](size_t i, size_t j, bool keepType) {
      if (keepType)
        for (; i < j; i++) m[i] = true;
    };
    long i0 = -1;
    bool keepType = false;
    for (size_t i = 0; i < items.size(); i++) {
      const Node* t = items[i];
      if (!t->list2.empty()) {
        if (i0 < 0) {
          i0 = static_cast<long>(i);
          keepType = false;
        }
      } else if (i0 >= 0) {
        populate(static_cast<size_t>(i0), i, keepType);
        i0 = -1;
      }
      if (t->type) keepType = true;
    }
    if (i0 >= 0) populate(static_cast<size_t>(i0), items.size(), keepType);
    return m;
  }

  void valueSpec(const Node* s, bool keepType) {
    identList(s->list, false);
    int extraTabs = 3;
    if (s->type || keepType) {
      printWs(vtab);
      extraTabs--;
    }
    if (s->type) expr(s->type);
    if (!s->list2.empty()) {
      printWs(vtab);
      printTok(Tok::ASSIGN);
      printWs(blank);
      exprList(noPos, s->list2, 1, 0, noPos);
      extraTabs--;
    }
    if (s->comment) {
      for (; extraTabs > 0; extraTabs--) printWs(vtab);
    }
  }

  // An import path is printed as its value in double quotes.
  static std::string_view canonicalImportPath(const Node* lit, std::string& storage) {
    std::string value = unquote(lit->text);
    if (!isValidImportPath(value)) return lit->text;
    storage = "\"" + value + "\"";
    if (storage == lit->text) return lit->text;
    return storage;
  }

  void declItem(const Node* s, size_t n, bool doIndent) {
    switch (s->kind) {
      case Kind::ImportSpec: {
        if (s->name) {
          expr(s->name);
          printWs(blank);
        }
        std::string storage;
        std::string_view path = canonicalImportPath(s->x, storage);
        printPos(s->x->pos);
        if (path.data() == s->x->text.data()) {
          printLit(s->x);
        } else {
          docStore_.push_back(std::move(storage));
          printLitText(docStore_.back(), Tok::STRING);
        }
        printPos(s->endPos);
        break;
      }
      case Kind::ValueSpec:
        identList(s->list, doIndent);
        if (s->type) {
          printWs(blank);
          expr(s->type);
        }
        if (!s->list2.empty()) {
          printWs(blank);
          printTok(Tok::ASSIGN);
          printWs(blank);
          exprList(noPos, s->list2, 1, 0, noPos);
        }
        break;
      case Kind::TypeSpec:
        expr(s->name);
        if (s->init) parameters(s->init, ParamMode::typeTParam);
        if (n == 1)
          printWs(blank);
        else
          printWs(vtab);
        if (s->opPos != noPos) {
          printTok(Tok::ASSIGN);
          printWs(blank);
        }
        expr(s->type);
        break;
      default:
        break;
    }
  }

  void genDecl(const Node* d) {
    printPos(d->pos);
    printTok(d->op);
    printWs(blank);
    if (d->open != noPos || d->list.size() > 1) {
      printPos(d->open);
      printTok(Tok::LPAREN);
      size_t n = d->list.size();
      if (n > 0) {
        printWs(indent);
        printWs(formfeed);
        if (n > 1 && (d->op == Tok::CONST || d->op == Tok::VAR)) {
          auto keepType = keepTypeColumn(d->list);
          int line = 0;
          for (size_t i = 0; i < n; i++) {
            const Node* s = d->list[i];
            if (i > 0) linebreak(lineFor(nodePos(s)), 1, ignore, linesFrom(line) > 0);
            recordLine(&line);
            valueSpec(s, keepType[i]);
          }
        } else {
          int line = 0;
          for (size_t i = 0; i < n; i++) {
            const Node* s = d->list[i];
            if (i > 0) linebreak(lineFor(nodePos(s)), 1, ignore, linesFrom(line) > 0);
            recordLine(&line);
            declItem(s, n, false);
          }
        }
        printWs(unindent);
        printWs(formfeed);
      }
      printPos(d->close);
      printTok(Tok::RPAREN);
    } else if (!d->list.empty()) {
      declItem(d->list[0], 1, true);
    }
  }

  int bodySize(const Node* b, int maxSize) {
    Pos pos1 = b->open, pos2 = b->close;
    if (pos1 != noPos && pos2 != noPos && lineFor(pos1) != lineFor(pos2)) return maxSize + 1;
    if (b->list.size() > 5) return maxSize + 1;
    int size = commentSizeBefore(posFor(pos2));
    for (size_t i = 0; i < b->list.size(); i++) {
      if (size > maxSize) break;
      if (i > 0) size += 2;
      size += nodeSize(b->list[i], maxSize);
    }
    return size;
  }

  void funcBody(int headerSize, char sep, const Node* b) {
    if (!b) return;
    int savedLevel = level_;
    level_ = 0;
    constexpr int maxSize = 100;
    if (headerSize + bodySize(b, maxSize) <= maxSize) {
      printWs(sep);
      printPos(b->open);
      printTok(Tok::LBRACE);
      if (!b->list.empty()) {
        printWs(blank);
        for (size_t i = 0; i < b->list.size(); i++) {
          if (i > 0) {
            printTok(Tok::SEMICOLON);
            printWs(blank);
          }
          stmt(b->list[i], i == b->list.size() - 1);
        }
        printWs(blank);
      }
      toggleMode(noExtraLinebreak);
      printPos(b->close);
      printTok(Tok::RBRACE);
      toggleMode(noExtraLinebreak);
      level_ = savedLevel;
      return;
    }
    if (sep != ignore) printWs(blank);
    block(b, 1);
    level_ = savedLevel;
  }

  void funcDecl(const Node* d) {
    printPos(nodePos(d));
    printTok(Tok::FUNC);
    printWs(blank);
    int startCol = outPos_.column - 5;
    if (d->init) {
      parameters(d->init, ParamMode::funcParam);
      printWs(blank);
    }
    expr(d->name);
    signature(d->type);
    funcBody(distanceFrom(nodePos(d), startCol), vtab, d->body);
  }

  void decl(const Node* d) {
    switch (d->kind) {
      case Kind::BadDecl:
        printPos(d->pos);
        printLitText("BadDecl", Tok::STRING);
        break;
      case Kind::GenDecl:
        genDecl(d);
        break;
      case Kind::FuncDecl:
        funcDecl(d);
        break;
      default:
        break;
    }
  }

  static Tok declToken(const Node* d) {
    if (d->kind == Kind::GenDecl) return d->op;
    if (d->kind == Kind::FuncDecl) return Tok::FUNC;
    return Tok::ILLEGAL;
  }

  void declList(const NodeList& list) {
    Tok tok = Tok::ILLEGAL;
    for (const Node* d : list) {
      Tok prev = tok;
      tok = declToken(d);
      if (!out_.empty()) {
        int min = 1;
        if (prev != tok || d->doc) min = 2;
        linebreak(lineFor(nodePos(d)), min, ignore, tok == Tok::FUNC && numLines(d) > 1);
      }
      decl(d);
    }
  }

  const Source& src_;
  const std::vector<CommentGroup*>* comments_;
  Caches& caches_;
  int rawLimit_;  // < 0: full printing; otherwise the size budget of a measurement
  StackLimit stack_;
  int rawCount_ = 0;

  std::string out_;
  std::vector<char> wsbuf_;
  int indent_ = 0;
  int level_ = 0;
  int mode_ = 0;
  bool impliedSemi_ = false;
  Tok lastTok_ = Tok::ILLEGAL;
  Tok prevOpen_ = Tok::ILLEGAL;
  Position pos_{0, 1, 1};
  Position outPos_{0, 1, 1};
  Position last_{};
  int* linePtr_ = nullptr;
  bool endAlignment_ = false;  // a literal spanning lines was written on this line

  size_t cindex_ = 0;
  const CommentGroup* comment_ = nullptr;
  int commentOffset_ = infinity;
  bool commentNewline_ = false;
  std::deque<std::string> docStore_;
  std::vector<size_t> goBuild_;    // output offsets of //go:build comments
  std::vector<size_t> plusBuild_;  // output offsets of // +build comments
};

}  // namespace

std::optional<std::string> printFile(const Source& src, const FileAst& ast, StackLimit stack) {
  Caches caches;
  Printer p(src, &ast.comments, caches, -1, stack);
  try {
    p.file(ast.file);
  } catch (const TooDeep&) {
    return std::nullopt;
  }
  p.finish();
  p.fixBuildConstraints();
  return alignColumns(p.output());
}

}  // namespace apikit::gofmt
