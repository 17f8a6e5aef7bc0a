// Mirrors go/printer/printer.go of Go 1.19 (state, output engine, comments); names match.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "gofmt/ast.h"
#include "gofmt/buildtags.h"
#include "gofmt/position.h"
#include "gofmt/stack.h"

namespace apikit::gofmt {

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

class Printer {
 public:
  // Raised by a size-measuring printer once the text cannot fit.
  struct TooLarge {};

  // Raised once the printer would recurse below its stack limit.
  struct TooDeep {};

  Printer(const Source& src, const std::vector<CommentGroup*>* comments, Caches& caches,
          int rawLimit, StackLimit stack)
      : src_(src), comments_(comments), caches_(caches), rawLimit_(rawLimit), stack_(stack) {
    wsbuf_.reserve(16);
    nextComment();
  }

  std::string& output() { return out_; }

  // Gathers the build constraint comments into their canonical block.
  void fixBuildConstraints() { fixGoBuildLines(out_, goBuild_, plusBuild_); }

  void file(const Node* f);
  void finish();
  void measure(const Node* n);

 private:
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
  enum Mode : int { noExtraBlank = 1, noExtraLinebreak = 2 };

  // Expression list modes.
  static constexpr int commaTerm = 1;
  static constexpr int noIndent = 2;

  enum class ParamMode { funcParam, funcTParam, typeTParam };

  static constexpr int infinity = 1 << 30;
  static constexpr int sizeInfinity = 1000000;  // larger than any source line
  static constexpr int maxNewlines = 2;

  static int nlimit(int n) { return n > maxNewlines ? maxNewlines : n; }

  // ---- positions ----

  Position posFor(Pos p) const { return src_.position(p); }
  int lineFor(Pos p) const { return src_.lineOf(p); }

  // ---- low-level output ----

  void rawCheck();
  void writeIndent();
  void writeByte(char ch, int n);
  void writeString(Position pos, std::string_view s, bool isLit);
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

  bool commentsHaveNewline(const CommentGroup* g) const;
  void nextComment();

  bool commentBefore(const Position& next) const {
    return commentOffset_ < next.offset && (!impliedSemi_ || !commentNewline_);
  }

  int commentSizeBefore(const Position& next);

  bool containsLinebreak() const;
  void writeCommentPrefix(Position pos, Position next, const Comment* prev, Tok tok);
  void writeComment(const Comment& c);
  std::pair<bool, bool> writeCommentSuffix(bool needsLinebreak);
  std::pair<bool, bool> intersperseComments(Position next, Tok tok);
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

  void printWs(Ws ws) {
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

  void toggleMode(Mode m) {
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
  void printTok(Tok t);
  void printIdent(const Node* id);
  void printLit(const Node* lit);
  void printLitText(std::string_view text, Tok kind);

  // One item of print(): white space, a token, the source position of the
  // next token, a mode toggle, or an identifier or basic literal.
  void printItem(Ws ws) { printWs(ws); }
  void printItem(Tok t) { printTok(t); }
  void printItem(Pos p) { printPos(p); }
  void printItem(Mode m) { toggleMode(m); }
  void printItem(const Node* n) {
    if (n->kind == Kind::Ident)
      printIdent(n);
    else
      printLit(n);
  }

  // Go's p.print(...): the items one after another, so that one line of
  // layout is one call.
  template <class... Items>
  void print(Items... items) {
    (printItem(items), ...);
  }

  // ---- layout helpers ----

  int linebreak(int line, int min, Ws ws, bool newSection);

  void recordLine(int* line) { linePtr_ = line; }
  int linesFrom(int line) const { return outPos_.line - line; }

  int nodeSize(const Node* n, int maxSize);

  int numLines(const Node* n) const;

  int distanceFrom(Pos startPos, int startOutCol) const;

  // ---- expressions ----

  void exprList(Pos prev0, const NodeList& list, int depth, int mode, Pos next0);
  void identList(const NodeList& list, bool doIndent);
  void parameters(const Node* fields, ParamMode mode);
  void signature(const Node* sig);

  bool isOneLineFieldList(const NodeList& list);
  void fieldList(const Node* fields, bool isStruct, bool isIncomplete);
  void binaryExpr(const Node* x, int prec1, int cut, int depth);
  bool selectorExpr(const Node* x, int depth, bool isMethod);
  bool possibleSelectorExpr(const Node* x, int prec1, int depth);

  void expr0(const Node* x, int depth) { expr1(x, lowestPrec, depth); }
  void expr(const Node* x) { expr1(x, lowestPrec, 1); }

  void expr1(const Node* x, int prec1, int depth);

  // ---- statements ----

  void stmtList(const NodeList& list, int nindent, bool nextIsRBrace);
  void block(const Node* b, int nindent);
  void controlClause(bool isForStmt, const Node* init, const Node* e, const Node* post);

  bool indentList(const NodeList& list) const;
  void stmt(const Node* s, bool nextIsRBrace);

  // ---- declarations ----

  void valueSpec(const Node* s, bool keepType);

  void declItem(const Node* s, size_t n, bool doIndent);
  void genDecl(const Node* d);
  int bodySize(const Node* b, int maxSize);
  void funcBody(int headerSize, Ws sep, const Node* b);
  void funcDecl(const Node* d);
  void decl(const Node* d);

  void declList(const NodeList& list);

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

// The printed file, with tab indentation and blank-padded alignment; none
// when the tree is nested deeper than `stack` allows.
std::optional<std::string> printFile(const Source& src, const FileAst& ast, StackLimit stack = {});

}  // namespace apikit::gofmt
