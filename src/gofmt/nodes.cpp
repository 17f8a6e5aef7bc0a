// Mirrors go/printer/nodes.go of Go 1.19 up to its statements; function names match.
#include <cmath>
#include <vector>

#include "gofmt/printer.h"
#include "gofmt/tabwriter.h"
#include "gofmt/utf8.h"

namespace apikit::gofmt {

namespace {

// Whether a type parameter's constraint x, after its name, would read as an
// array length expression ([P *C] as [P*C]): a type's list of one such
// parameter then gets a trailing comma.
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

// Parameter and result types lose their parentheses.
const Node* stripParensAlways(const Node* x) {
  while (x->kind == Kind::ParenExpr) x = x->x;
  return x;
}

// The shape of e as cutoff needs it: the operators of its left operands of
// equal or higher precedence and of its right operands of higher precedence,
// and the operator and unary operand pairs that must keep a blank between
// them. Walks down the left operands in a loop and works the results out
// from the bottom up; only right operands, as deep as the parse went, take
// stack.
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
    // x / *p and x & ^y, x & &y would start a comment or merge into one
    // operator (5); x + +y and x - -y into ++ and -- (4).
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

// The precedence from which binary operators are printed without blanks.
// Operators that would merge with their operand (x / *p) keep theirs;
// otherwise at the top level (depth 1) every operator gets blanks (a + b),
// or, when + and * kinds mix, only the looser ones (a*b + c); deeper, as in
// the arguments of a call with several, only comparisons and && || (f(a+b, c)).
int cutoff(const Node* e, int depth, ShapeCache& cache) {
  BinaryShape s = walkBinary(e, cache);
  if (s.maxProblem > 0) return s.maxProblem + 1;
  if (s.has4 && s.has5) return depth == 1 ? 5 : 4;
  return depth == 1 ? 6 : 4;
}

// 0 when x is a binary expression of precedence prec (a chain of equal
// operators is one level), else 1.
int diffPrec(const Node* x, int prec) {
  if (x->kind != Kind::BinaryExpr || prec != precedence(x->op)) return 1;
  return 0;
}

// Inside parentheses an expression is one level less deep.
int reduceDepth(int depth) { return depth - 1 < 1 ? 1 : depth - 1; }

// The width of names printed as "a, b, c", up to maxSize.
int identListSize(const NodeList& list, int maxSize) {
  int size = 0;
  for (size_t i = 0; i < list.size(); i++) {
    if (i > 0) size += 2;
    size += runeCount(list[i]->text);
    if (size >= maxSize) break;
  }
  return size;
}

}  // namespace

// A measuring printer's entry: statements as statements, the rest as
// expressions.
void Printer::measure(const Node* n) {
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
      // A label is printed one level out: starting one in, its unindent has
      // a level to take, as in the real printing.
      if (n->kind == Kind::LabeledStmt) indent_ = 1;
      stmt(n, false);
      break;
    default:
      expr(n);
  }
}

int Printer::linebreak(int line, int min, Ws ws, bool newSection) {
  int n = nlimit(line - pos_.line);
  if (n < min) n = min;
  int nbreaks = 0;
  if (n > 0) {
    print(ws);
    if (newSection) {
      print(formfeed);
      n--;
      nbreaks = 2;
    }
    nbreaks += n;
    for (; n > 0; n--) print(newline);
  }
  return nbreaks;
}

int Printer::nodeSize(const Node* n, int maxSize) {
  // Names and single-line literals print as written (a form feed in a
  // literal breaks its line as a line feed does).
  if (n->kind == Kind::Ident ||
      (n->kind == Kind::BasicLit && n->text.find_first_of("\n\f") == std::string_view::npos)) {
    int size = static_cast<int>(n->text.size());
    return size <= maxSize ? size : maxSize + 1;
  }
  auto& sizes = caches_.sizes;
  auto it = sizes.find(n);
  if (it != sizes.end()) return it->second;
  // Noted as too large until measured, should the measuring ask again.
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

int Printer::numLines(const Node* n) const {
  Pos from = nodePos(n), to = nodeEnd(n);
  if (from != noPos && to != noPos) return lineFor(to) - lineFor(from) + 1;
  return infinity;
}

int Printer::distanceFrom(Pos startPos, int startOutCol) const {
  if (startPos != noPos && pos_.valid() && posFor(startPos).line == pos_.line)
    return outPos_.column - startOutCol;
  return infinity;
}

void Printer::exprList(Pos prev0, const NodeList& list, int depth, int mode, Pos next0) {
  if (list.empty()) return;
  Position prev = posFor(prev0);
  Position next = posFor(next0);
  int line = lineFor(nodePos(list[0]));
  int endLine = lineFor(nodeEnd(list.back()));
  // All of it on the line of the token before it: one line, ", " between.
  if (prev.valid() && prev.line == line && line == endLine) {
    for (size_t i = 0; i < list.size(); i++) {
      if (i > 0) print(nodePos(list[i]), Tok::COMMA, blank);
      expr0(list[i], depth);
    }
    return;
  }
  // Otherwise the source's line breaks between elements are kept, and the
  // first one indents the lines that follow (ws; ignore once used).
  Ws ws = ignore;
  if ((mode & noIndent) == 0) ws = indent;
  int prevBreak = -1;  // the last element that began a line
  // The first element on a line after the opening token: a break before it.
  if (prev.valid() && prev.line < line && linebreak(line, 0, ws, true) > 0) {
    ws = ignore;
    prevBreak = 0;
  }
  // The widths of the elements of the current column block: lnsum and
  // count give their geometric mean.
  int size = 0;
  double lnsum = 0;
  int count = 0;
  int prevLine = prev.line;
  for (size_t i = 0; i < list.size(); i++) {
    const Node* x = list[i];
    line = lineFor(nodePos(x));
    bool useFF = true;
    int prevSize = size;
    // An element's width on one line (a pair's: its key's, which sets the
    // value column); 0 when it takes lines or its place is unknown.
    size = nodeSize(x, sizeInfinity);
    bool isPair = x->kind == Kind::KeyValueExpr;
    if (size <= sizeInfinity && prev.valid() && next.valid()) {
      if (isPair) size = nodeSize(key(x), sizeInfinity);
    } else {
      size = 0;
    }
    // Whether a line break before x also ends the column block: not between
    // two short elements, nor after the first; otherwise when x is much
    // wider or narrower (2.5 times) than the block's elements so far, so
    // that one odd element does not stretch the columns of the others.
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
      // On one line the comma takes x's position, so that comments between
      // the elements go before it: "a /* c */, b".
      if (!needsLinebreak) print(nodePos(x));
      print(Tok::COMMA);
      bool needsBlank = true;
      if (needsLinebreak) {
        // A form feed also when the line before held several elements:
        // there is no column to continue.
        int nbreaks = linebreak(line, 0, ws, useFF || prevBreak + 1 < static_cast<int>(i));
        if (nbreaks > 0) {
          ws = ignore;
          prevBreak = static_cast<int>(i);
          needsBlank = false;
        }
        if (nbreaks > 1) {  // a new column block: a new mean
          lnsum = 0;
          count = 0;
        }
      }
      if (needsBlank) print(blank);
    }
    // A pair on a line of its own in a list of several: the values align in
    // a column after the keys.
    if (list.size() > 1 && isPair && size > 0 && needsLinebreak) {
      expr(key(x));
      print(colon(x), Tok::COLON, vtab);
      expr(value(x));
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
  // The closing token on a later line: a trailing comma, and the closing
  // token on a line of its own at the outer indentation.
  if ((mode & commaTerm) != 0 && next.valid() && pos_.line < next.line) {
    print(Tok::COMMA);
    if (ws == ignore && (mode & noIndent) == 0) print(unindent);
    print(formfeed);
    return;
  }
  if (ws == ignore && (mode & noIndent) == 0) print(unindent);
}

// Names: their positions are not consulted, so they stay on one line.
void Printer::identList(const NodeList& list, bool doIndent) {
  exprList(noPos, list, 1, doIndent ? 0 : noIndent, noPos);
}

void Printer::parameters(const Node* fields, ParamMode mode) {
  Tok openTok = Tok::LPAREN, closeTok = Tok::RPAREN;
  if (mode != ParamMode::funcParam) {
    openTok = Tok::LBRACK;
    closeTok = Tok::RBRACK;
  }
  print(fields->open, openTok);
  if (!fields->list.empty()) {
    // A parameter on a later line than the one before ends keeps its line
    // break; the first break indents the rest of the list.
    int prevLine = lineFor(fields->open);
    Ws ws = indent;
    for (size_t i = 0; i < fields->list.size(); i++) {
      const Node* par = fields->list[i];
      int parLineBeg = lineFor(nodePos(par));
      int parLineEnd = lineFor(nodeEnd(par->type));
      bool needsLinebreak = 0 < prevLine && prevLine < parLineBeg;
      if (i > 0) {
        if (!needsLinebreak) print(nodePos(par));
        print(Tok::COMMA);
      }
      if (needsLinebreak && linebreak(parLineBeg, 0, ws, true) > 0) {
        ws = ignore;
      } else if (i > 0) {
        print(blank);
      }
      if (!names(par).empty()) {
        identList(names(par), ws == indent);
        print(blank);
      }
      expr(stripParensAlways(par->type));
      prevLine = parLineEnd;
    }
    // The closing on a later line: a trailing comma and a line break. A
    // type's one parameter whose constraint would merge with its name into
    // an array length gets the comma that keeps it a parameter: [P *C,].
    int closing = lineFor(fields->close);
    if (0 < prevLine && prevLine < closing) {
      print(Tok::COMMA);
      linebreak(closing, 0, ignore, true);
    } else if (mode == ParamMode::typeTParam && fields->list.size() == 1 &&
               names(fields->list[0]).size() <= 1 && combinesWithName(fields->list[0]->type)) {
      print(Tok::COMMA);
    }
    if (ws == ignore) print(unindent);
  }
  print(fields->close, closeTok);
}

void Printer::signature(const Node* sig) {
  if (typeParams(sig)) parameters(typeParams(sig), ParamMode::funcTParam);
  if (params(sig)) {
    parameters(params(sig), ParamMode::funcParam);
  } else {
    print(Tok::LPAREN, Tok::RPAREN);  // no list in the tree: ()
  }
  const Node* res = results(sig);
  size_t n = 0;
  if (res) {
    for (const Node* f : res->list) n += names(f).empty() ? 1 : names(f).size();
  }
  if (n > 0) {
    print(blank);
    // One unnamed result goes without parentheses.
    if (n == 1 && names(res->list[0]).empty()) {
      expr(stripParensAlways(res->list[0]->type));
      return;
    }
    parameters(res, ParamMode::funcParam);
  }
}

// Whether a struct or interface written on one line stays on one: one
// field, no tag or comment, no wider than 30 (names count as one column).
bool Printer::isOneLineFieldList(const NodeList& list) {
  if (list.size() != 1) return false;
  const Node* f = list[0];
  if (tag(f) || f->comment) return false;
  constexpr int maxSize = 30;
  int namesSize = identListSize(names(f), maxSize);
  if (namesSize > 0) namesSize = 1;
  int typeSize = nodeSize(f->type, maxSize);
  return namesSize + typeSize <= maxSize;
}

void Printer::fieldList(const Node* fields, bool isStruct, bool isIncomplete) {
  Pos lbrace = fields->open;
  const auto& list = fields->list;
  Pos rbrace = fields->close;
  bool hasComments = isIncomplete || commentBefore(posFor(rbrace));
  bool srcIsOneLine = lbrace != noPos && rbrace != noPos && lineFor(lbrace) == lineFor(rbrace);
  // Written on one line without comments: struct{} and struct{ x int }.
  if (!hasComments && srcIsOneLine) {
    if (list.empty()) {
      print(lbrace, Tok::LBRACE, rbrace, Tok::RBRACE);
      return;
    }
    if (isOneLineFieldList(list)) {
      print(lbrace, Tok::LBRACE, blank);
      const Node* f = list[0];
      if (isStruct) {
        for (size_t i = 0; i < names(f).size(); i++) {
          if (i > 0) print(Tok::COMMA, blank);
          expr(names(f)[i]);
        }
        if (!names(f).empty()) print(blank);
        expr(f->type);
      } else {
        if (!names(f).empty()) {
          expr(names(f)[0]);
          signature(f->type);
        } else {
          expr(f->type);
        }
      }
      print(blank, rbrace, Tok::RBRACE);
      return;
    }
  }
  // Else a field a line, indented. A field after one that took several
  // lines starts a new column block.
  print(blank, lbrace, Tok::LBRACE, indent);
  if (hasComments || !list.empty()) print(formfeed);
  if (isStruct) {
    // Names, type and tag in aligned columns; a single field needs none.
    Ws sep = vtab;
    if (list.size() == 1) sep = blank;
    int line = 0;
    for (size_t i = 0; i < list.size(); i++) {
      const Node* f = list[i];
      if (i > 0) linebreak(lineFor(nodePos(f)), 1, ignore, linesFrom(line) > 0);
      int extraTabs = 0;
      recordLine(&line);
      if (!names(f).empty()) {
        identList(names(f), false);
        print(sep);
        expr(f->type);
        extraTabs = 1;
      } else {
        expr(f->type);
        extraTabs = 2;
      }
      // A named field's tag stands two cells after its type (the one between
      // is empty and takes no room), an embedded field's one: named fields'
      // tags line up with each other, not with embedded fields' types.
      if (tag(f)) {
        if (!names(f).empty() && sep == vtab) print(sep);
        print(sep);
        expr(tag(f));
        extraTabs = 0;
      }
      // Fields with fewer cells fill them up, so that line comments line up.
      if (f->comment) {
        for (; extraTabs > 0; extraTabs--) print(sep);
      }
    }
  } else {
    // Methods as name and signature, embedded types as they are.
    int line = 0;
    for (size_t i = 0; i < list.size(); i++) {
      const Node* f = list[i];
      if (i > 0) linebreak(lineFor(nodePos(f)), 1, ignore, linesFrom(line) > 0);
      recordLine(&line);
      if (!names(f).empty()) {
        expr(names(f)[0]);
        signature(f->type);
      } else {
        expr(f->type);
      }
    }
  }
  print(unindent, formfeed, rbrace, Tok::RBRACE);
}

void Printer::binaryExpr(const Node* x, int prec1, int cut, int depth) {
  int prec = precedence(x->op);
  // Binding less than its context (only in trees not from the parser, which
  // keeps parentheses as nodes): parenthesized.
  if (prec < prec1) {
    print(Tok::LPAREN);
    expr0(x, reduceDepth(depth));
    print(Tok::RPAREN);
    return;
  }
  bool printBlank = prec < cut;
  Ws ws = indent;
  // Left-associative: the left operand may have the same precedence.
  expr1(x->x, prec, depth + diffPrec(x->x, prec));
  if (printBlank) print(blank);
  int xline = pos_.line;
  int yline = lineFor(nodePos(x->y));
  print(x->opPos, x->op);
  // The right operand on a later source line: the line breaks after the
  // operator, the continuation indented.
  if (xline != yline && xline > 0 && yline > 0) {
    if (linebreak(yline, 1, ws, true) > 0) {
      ws = ignore;
      printBlank = false;
    }
  }
  if (printBlank) print(blank);
  expr1(x->y, prec + 1, depth + 1);
  if (ws == ignore) print(unindent);
}

bool Printer::selectorExpr(const Node* x, int depth, bool isMethod) {
  expr1(x->x, highestPrec, depth);
  print(Tok::PERIOD);
  const Node* name = sel(x);
  int line = lineFor(name->pos);
  // The name on a later line than the '.': the break kept, indented.
  if (pos_.valid() && pos_.line < line) {
    print(indent, newline, name->pos, name);
    if (!isMethod) print(unindent);
    return true;
  }
  print(name->pos, name);
  return false;
}

bool Printer::possibleSelectorExpr(const Node* x, int prec1, int depth) {
  if (x->kind == Kind::SelectorExpr) return selectorExpr(x, depth, true);
  expr1(x, prec1, depth);
  return false;
}

void Printer::expr1(const Node* x, int prec1, int depth) {
  if (stack_.reached()) throw TooDeep{};
  print(nodePos(x));
  switch (x->kind) {
    case Kind::BadExpr:
      printLitText("BadExpr", Tok::STRING);
      break;
    case Kind::Ident:
      print(x);
      break;
    case Kind::BinaryExpr:
      binaryExpr(x, prec1, cutoff(x, depth, caches_.shapes), depth);
      break;
    case Kind::KeyValueExpr:
      expr(key(x));
      print(colon(x), Tok::COLON, blank);
      expr(value(x));
      break;
    case Kind::StarExpr:
      if (unaryPrec < prec1) {
        print(Tok::LPAREN, Tok::MUL);
        expr(x->x);
        print(Tok::RPAREN);
      } else {
        print(Tok::MUL);
        expr(x->x);
      }
      break;
    case Kind::UnaryExpr:
      if (unaryPrec < prec1) {
        print(Tok::LPAREN);
        expr(x);
        print(Tok::RPAREN);
      } else {
        print(x->op);
        if (x->op == Tok::RANGE) print(blank);
        expr1(x->x, unaryPrec, depth);
      }
      break;
    case Kind::BasicLit:
      print(x);
      break;
    case Kind::FuncLit: {
      // The header's width from "func" decides whether the body fits on the
      // same line.
      print(nodePos(x->type), Tok::FUNC);
      int startCol = outPos_.column - 4;
      signature(x->type);
      funcBody(distanceFrom(nodePos(x->type), startCol), blank, x->body);
      break;
    }
    case Kind::ParenExpr:
      if (x->x->kind == Kind::ParenExpr) {  // ((x)) as (x)
        expr0(x->x, depth);
      } else {
        print(Tok::LPAREN);
        expr0(x->x, reduceDepth(depth));
        print(x->close, Tok::RPAREN);
      }
      break;
    case Kind::SelectorExpr:
      selectorExpr(x, depth, false);
      break;
    case Kind::TypeAssertExpr:
      expr1(x->x, highestPrec, depth);
      print(Tok::PERIOD, x->open, Tok::LPAREN);
      if (x->type)
        expr(x->type);
      else
        print(Tok::TYPE);
      print(x->close, Tok::RPAREN);
      break;
    case Kind::IndexExpr:
      expr1(x->x, highestPrec, 1);
      print(x->open, Tok::LBRACK);
      expr0(index(x), depth + 1);
      print(x->close, Tok::RBRACK);
      break;
    case Kind::IndexListExpr:
      expr1(x->x, highestPrec, 1);
      print(x->open, Tok::LBRACK);
      exprList(x->open, indices(x), depth + 1, commaTerm, x->close);
      print(x->close, Tok::RBRACK);
      break;
    case Kind::SliceExpr: {
      expr1(x->x, highestPrec, 1);
      print(x->open, Tok::LBRACK);
      const Node* indices[3] = {sliceLow(x), sliceHigh(x), sliceMax(x)};
      size_t count = sliceMax(x) ? 3 : 2;
      // At the top level, with two or more indices of which one is a binary
      // expression, the colons get blanks: s[a : b+1].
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
          if (indices[i - 1] && needsBlanks) print(blank);
          print(Tok::COLON);
          if (indices[i] && needsBlanks) print(blank);
        }
        if (indices[i]) expr0(indices[i], depth + 1);
      }
      print(x->close, Tok::RBRACK);
      break;
    }
    case Kind::CallExpr: {
      // In the arguments of a call with several, operators bind tighter.
      if (args(x).size() > 1) depth++;
      bool wasIndented;
      // A function type called (converted to) needs parentheses: (func())(f).
      if (fun(x)->kind == Kind::FuncType) {
        print(Tok::LPAREN);
        wasIndented = possibleSelectorExpr(fun(x), highestPrec, depth);
        print(Tok::RPAREN);
      } else {
        wasIndented = possibleSelectorExpr(fun(x), highestPrec, depth);
      }
      print(x->open, Tok::LPAREN);
      if (x->ellipsis != noPos) {
        exprList(x->open, args(x), depth, 0, x->ellipsis);
        print(x->ellipsis, Tok::ELLIPSIS);
        // The closing parenthesis on a later line: a comma before the break.
        if (x->close != noPos && lineFor(x->ellipsis) < lineFor(x->close))
          print(Tok::COMMA, formfeed);
      } else {
        exprList(x->open, args(x), depth, commaTerm, x->close);
      }
      print(x->close, Tok::RPAREN);
      if (wasIndented) print(unindent);
      break;
    }
    case Kind::CompositeLit: {
      if (x->type) expr1(x->type, highestPrec, depth);
      level_++;
      print(x->open, Tok::LBRACE);
      exprList(x->open, elts(x), 1, commaTerm, x->close);
      // Around the '}': an indent and unindent, so that a comment on a line
      // before it stands at the elements' indentation and the brace at the
      // literal's; no line break forced after a comment there, and, with
      // elements, no blank after a /*-comment: {a, b /* c */}.
      Mode mode = elts(x).empty() ? noExtraLinebreak : Mode(noExtraLinebreak | noExtraBlank);
      print(indent, unindent, mode, x->close, Tok::RBRACE, mode);
      level_--;
      break;
    }
    case Kind::Ellipsis:
      print(Tok::ELLIPSIS);
      if (elt(x)) expr(elt(x));
      break;
    case Kind::ArrayType:
      print(Tok::LBRACK);
      if (arrayLen(x)) expr(arrayLen(x));
      print(Tok::RBRACK);
      expr(elt(x));
      break;
    case Kind::StructType:
      print(Tok::STRUCT);
      fieldList(fields(x), true, x->incomplete);
      break;
    case Kind::FuncType:
      print(Tok::FUNC);
      signature(x);
      break;
    case Kind::InterfaceType:
      print(Tok::INTERFACE);
      fieldList(methods(x), false, x->incomplete);
      break;
    case Kind::MapType:
      print(Tok::MAP, Tok::LBRACK);
      expr(key(x));
      print(Tok::RBRACK);
      expr(value(x));
      break;
    case Kind::ChanType:
      switch (x->dir) {
        case chanSend | chanRecv:
          print(Tok::CHAN);
          break;
        case chanRecv:
          print(Tok::ARROW, Tok::CHAN);
          break;
        default:
          print(Tok::CHAN, arrow(x), Tok::ARROW);
      }
      print(blank);
      expr(value(x));
      break;
    default:
      break;
  }
}

}  // namespace apikit::gofmt
