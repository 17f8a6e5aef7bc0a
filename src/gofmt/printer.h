// Mirrors go/printer/printer.go of Go 1.19 (state, output, comments); function names match.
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
  bool has4 = false;  // an operator of precedence 4 (+ - | ^)
  bool has5 = false;  // an operator of precedence 5 (* / % << >> & &^)
  // The precedence whose operators must keep their blanks, because without
  // them two tokens would read as one (x / *p, x & ^y, x - -y); 0: none.
  int maxProblem = 0;
};

using ShapeCache = std::unordered_map<const Node*, BinaryShape>;

// Results a printer shares with the printers that measure parts for it, so
// that no part is measured or analysed twice.
struct Caches {
  std::unordered_map<const Node*, int> sizes;  // nodeSize: one line's width, or over the budget
  ShapeCache shapes;                           // walkBinary per binary expression
};

// The printer writes tokens, buffered white space and interspersed comments
// into a text for the tab writer: '\t' and '\v' end cells of aligned columns,
// '\f' ends a block of them, literal and comment texts are escaped. A second
// use is measuring: with a size budget, it prints one node to find its width
// on one line and gives up (TooLarge) at the first line break or once over.
class Printer {
 public:
  // Raised by a size-measuring printer once the text cannot fit.
  struct TooLarge {};

  // Raised once the printer would recurse below its stack limit.
  struct TooDeep {};

  // comments: the file's comment groups in source order, or null (measuring
  // printers print none); rawLimit: < 0 to print, else the measuring budget.
  Printer(const Source& src, const std::vector<CommentGroup*>* comments, Caches& caches,
          int rawLimit, StackLimit stack)
      : src_(src), comments_(comments), caches_(caches), rawLimit_(rawLimit), stack_(stack) {
    wsbuf_.reserve(16);
    nextComment();
  }

  std::string& output() { return out_; }

  // Gathers the build constraint comments into their canonical block.
  void fixBuildConstraints() { fixGoBuildLines(out_, goBuild_, plusBuild_); }

  void file(const Node* f);     // the whole file
  void finish();                // the comments after the last token, and pending white space
  void measure(const Node* n);  // one node, for nodeSize

 private:
  // White space items, buffered until the next token so that comments can
  // go in between and take or drop them.
  enum Ws : char {
    ignore = 0,       // an item taken back
    blank = ' ',      // one blank
    vtab = '\v',      // ends a cell of aligned columns (a column of empty ones takes no room)
    newline = '\n',   // a line break
    formfeed = '\f',  // a line break that also ends the block of aligned columns
    indent = '>',     // one tab more at the start of the following lines
    unindent = '<',   // one tab less
  };

  // Modes toggled around a token by a pair of print items.
  enum Mode : int {
    noExtraBlank = 1,      // no blank between a /*-comment and the token
    noExtraLinebreak = 2,  // no line break forced between a comment and the token
  };

  // exprList modes.
  static constexpr int commaTerm = 1;  // a list broken before its closing gets a trailing comma
  static constexpr int noIndent = 2;   // the continuation lines are not indented

  // The parameter lists of a function, of a function's type parameters and
  // of a type's: a type's list of one parameter may need a comma.
  enum class ParamMode { funcParam, funcTParam, typeTParam };

  static constexpr int infinity = 1 << 30;
  static constexpr int sizeInfinity = 1000000;  // larger than any source line
  // Line breaks in a row kept from the source: one blank line at most.
  static constexpr int maxNewlines = 2;

  static int nlimit(int n) { return n > maxNewlines ? maxNewlines : n; }

  // ---- positions ----

  Position posFor(Pos p) const { return src_.position(p); }
  int lineFor(Pos p) const { return src_.lineOf(p); }

  // ---- low-level output ----

  void rawCheck();                 // a measurement over its budget stops (TooLarge)
  void writeIndent();              // the tabs of the current indentation
  void writeByte(char ch, int n);  // n times ch (white space or a line end)
  // Text; pos (when valid) is where it stands in the source. Literals and
  // comments are escaped, so that the tab writer takes them as they are.
  void writeString(Position pos, std::string_view s, bool isLit);
  // Writes the first n buffered white space items.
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
          // An unindent after a line break moves before it, and the break
          // becomes a form feed: the line that follows starts at the outer
          // indentation and in a new block of columns (a closing brace is
          // no cell of the block's last line).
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

  // Whether the group spans lines or holds a //-comment: printed, it ends
  // with a line break.
  bool commentsHaveNewline(const CommentGroup* g) const;
  void nextComment();  // moves comment_ to the next group

  // Whether the next comment comes before `next` in the source and may be
  // printed now. After a token that ends a statement, a comment that brings
  // a line break waits: printed, it would end the statement early.
  bool commentBefore(const Position& next) const {
    return commentOffset_ < next.offset && (!impliedSemi_ || !commentNewline_);
  }

  // The bytes of the comments before `next`, without printing them.
  int commentSizeBefore(const Position& next);

  bool containsLinebreak() const;  // a line break is buffered
  // The white space between what was printed last (or the previous comment
  // prev) and comment pos, before `next` and its token tok.
  void writeCommentPrefix(Position pos, Position next, const Comment* prev, Tok tok);
  void writeComment(const Comment& c);
  // The buffered white space after the comments; a line break only if
  // needsLinebreak. Returns whether one was written, and whether a form feed
  // was dropped (the caller's own line break then becomes one).
  std::pair<bool, bool> writeCommentSuffix(bool needsLinebreak);
  // Prints the comments before `next` with the white space around them.
  std::pair<bool, bool> intersperseComments(Position next, Tok tok);
  // Writes out the buffered white space, with the comments before next.
  std::pair<bool, bool> flush(Position next, Tok tok) {
    if (commentBefore(next)) return intersperseComments(next, tok);
    writeWhitespace(wsbuf_.size());
    return {false, false};
  }

  // ---- print items ----

  // Every item first notes whether the token before it opened a list.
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

  // Writes a token's (or name's or literal's) text after the buffered white
  // space and the comments before it; impliedSemi: whether a line break after
  // it would end the statement.
  void emit(std::string_view data, bool isLit, bool impliedSemi) {
    Position next = pos_;
    auto [wroteNewline, droppedFF] = flush(next, lastTok_);
    // Line breaks of the source before the token are kept (one blank line
    // at most) where they cannot end a statement; a line break the comments
    // wrote counts as one of them.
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
  void printLitText(std::string_view text, Tok kind);  // a literal the printer made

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

  // Line breaks up to source line `line`, at least min (at most one blank
  // line), preceded by ws; newSection makes the first a form feed. Returns
  // how many were printed, a form feed counting two.
  int linebreak(int line, int min, Ws ws, bool newSection);

  // The output line of the next item is stored in *line; linesFrom tells how
  // many lines were printed since.
  void recordLine(int* line) { linePtr_ = line; }
  int linesFrom(int line) const { return outPos_.line - line; }

  // The width of n printed on one line, or maxSize + 1 when it needs more
  // or a line break.
  int nodeSize(const Node* n, int maxSize);
  int numLines(const Node* n) const;  // source lines n spans
  // The output columns from startOutCol to here while the source position
  // startPos is on the current line, else infinity.
  int distanceFrom(Pos startPos, int startOutCol) const;

  // ---- expressions ----

  // A comma-separated list between the source positions prev0 and next0
  // (noPos where unknown). depth counts the nested binary expressions and
  // calls that decide how tightly operators bind their blanks (cutoff).
  void exprList(Pos prev0, const NodeList& list, int depth, int mode, Pos next0);
  void identList(const NodeList& list, bool doIndent);
  void parameters(const Node* fields, ParamMode mode);
  void signature(const Node* sig);

  bool isOneLineFieldList(const NodeList& list);
  void fieldList(const Node* fields, bool isStruct, bool isIncomplete);
  // x with operators of precedence >= prec1 unparenthesized; operators of
  // precedence below cut get blanks around them.
  void binaryExpr(const Node* x, int prec1, int cut, int depth);
  // Returns whether the selector went to the next line, indented (a method
  // call's caller unindents after the call).
  bool selectorExpr(const Node* x, int depth, bool isMethod);
  bool possibleSelectorExpr(const Node* x, int prec1, int depth);

  void expr0(const Node* x, int depth) { expr1(x, lowestPrec, depth); }
  void expr(const Node* x) { expr1(x, lowestPrec, 1); }
  // x inside an operator of precedence prec1: parenthesized if it binds less.
  void expr1(const Node* x, int prec1, int depth);

  // ---- statements ----

  // nindent: indentation levels for the list; nextIsRBrace: a '}' follows
  // the last statement (an empty labeled statement then needs no ';').
  void stmtList(const NodeList& list, int nindent, bool nextIsRBrace);
  void block(const Node* b, int nindent);
  void controlClause(bool isForStmt, const Node* init, const Node* e, const Node* post);

  bool indentList(const NodeList& list) const;
  void stmt(const Node* s, bool nextIsRBrace);

  // ---- declarations ----

  // A spec of a const or var group, in the columns names, type, = values;
  // keepType: the type column stays though this spec has no type.
  void valueSpec(const Node* s, bool keepType);
  // An import, value or type spec; n: the specs of its declaration.
  void declItem(const Node* s, size_t n, bool doIndent);
  void genDecl(const Node* d);
  int bodySize(const Node* b, int maxSize);
  // A function body after a header of headerSize columns (sep before it).
  void funcBody(int headerSize, Ws sep, const Node* b);
  void funcDecl(const Node* d);
  void decl(const Node* d);
  void declList(const NodeList& list);

  // What the printer prints from.
  const Source& src_;
  const std::vector<CommentGroup*>* comments_;  // null: no comments (measuring)
  Caches& caches_;
  int rawLimit_;  // < 0: full printing; otherwise the size budget of a measurement
  StackLimit stack_;
  int rawCount_ = 0;  // bytes a measurement wrote so far

  // The output and the state of the current line.
  std::string out_;              // text for the tab writer
  std::vector<char> wsbuf_;      // white space items (Ws) not yet written
  int indent_ = 0;               // tabs at the start of the next line
  int level_ = 0;                // composite literals around the current token: 0 outside any
  int mode_ = 0;                 // the Mode bits now on
  bool impliedSemi_ = false;     // the last token ends a statement if a line break follows
  Tok lastTok_ = Tok::ILLEGAL;   // the last token printed; ILLEGAL after white space
  Tok prevOpen_ = Tok::ILLEGAL;  // '(' or '[' when the item before was that token
  Position pos_{0, 1, 1};        // where printing is, in source coordinates
  Position outPos_{0, 1, 1};     // where printing is, in the output
  Position last_{};              // pos_ after the last text written (comments are placed by it)
  int* linePtr_ = nullptr;       // where to record the output line of the next item
  bool endAlignment_ = false;    // a literal spanning lines was written on this line

  // The next comment to print.
  size_t cindex_ = 0;                      // index of the group after comment_
  const CommentGroup* comment_ = nullptr;  // the next group
  int commentOffset_ = infinity;           // its offset; infinity: no comments left
  bool commentNewline_ = false;            // commentsHaveNewline(comment_)
  std::deque<std::string> docStore_;       // texts the printer made (doc comments, import paths)
  std::vector<size_t> goBuild_;            // output offsets of //go:build comments
  std::vector<size_t> plusBuild_;          // output offsets of // +build comments
};

// The printed file, with tab indentation and blank-padded alignment; none
// when the tree is nested deeper than `stack` allows.
std::optional<std::string> printFile(const Source& src, const FileAst& ast, StackLimit stack = {});

}  // namespace apikit::gofmt
