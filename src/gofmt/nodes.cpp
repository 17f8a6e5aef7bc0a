// Mirrors go/printer/nodes.go of Go 1.19 (layout of the nodes); function names match.
#include <cmath>
#include <deque>
#include <unordered_map>
#include <utility>

#include "gofmt/parser.h"
#include "gofmt/printer.h"
#include "gofmt/quote.h"
#include "gofmt/tabwriter.h"
#include "gofmt/utf8.h"

namespace apikit::gofmt {

namespace {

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

// Walks down the left operands of equal or higher precedence in a loop and
// works the results out from the bottom up; only right operands, as deep as
// the parse went, take stack.
BinaryShape walkBinary(const Node* e, ShapeCache& cache) {
  std::vector<const Node*> spine;
  BinaryShape below;
  bool mergeBelow = false;  // the last node's left operand is known
  for (const Node* n = e;;) {
    auto it = cache.find(n);
    if (it != cache.end()) {
      below = it->second;
      mergeBelow = true;
      break;
    }
    spine.push_back(n);
    const Node* l = n->x;
    if (l->kind != Kind::BinaryExpr || precedence(l->op) < precedence(n->op)) break;
    n = l;
  }
  for (size_t i = spine.size(); i-- > 0;) {
    const Node* n = spine[i];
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
    if (i + 1 < spine.size() || mergeBelow) merge(below);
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

int identListSize(const NodeList& list, int maxSize) {
  int size = 0;
  for (size_t i = 0; i < list.size(); i++) {
    if (i > 0) size += 2;
    size += runeCount(list[i]->text);
    if (size >= maxSize) break;
  }
  return size;
}

std::vector<bool> keepTypeColumn(const NodeList& items) {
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

// An import path is printed as its value in double quotes.
std::string_view canonicalImportPath(const Node* lit, std::string& storage) {
  std::string value = unquote(lit->text);
  if (!isValidImportPath(value)) return lit->text;
  storage = "\"" + value + "\"";
  if (storage == lit->text) return lit->text;
  return storage;
}

Tok declToken(const Node* d) {
  if (d->kind == Kind::GenDecl) return d->op;
  if (d->kind == Kind::FuncDecl) return Tok::FUNC;
  return Tok::ILLEGAL;
}

}  // namespace

void Printer::file(const Node* f) {
  printPos(f->pos);
  printTok(Tok::PACKAGE);
  printWs(blank);
  expr(f->name);
  declList(f->list);
  printWs(newline);
}

// Size measurement entry points.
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
      if (n->kind == Kind::LabeledStmt) indent_ = 1;
      stmt(n, false);
      break;
    default:
      expr(n);
  }
}

int Printer::linebreak(int line, int min, char ws, bool newSection) {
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

int Printer::nodeSize(const Node* n, int maxSize) {
  // Names and single-line literals print as written.
  if (n->kind == Kind::Ident ||
      (n->kind == Kind::BasicLit && n->text.find('\n') == std::string_view::npos)) {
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

void Printer::identList(const NodeList& list, bool doIndent) {
  exprList(noPos, list, 1, doIndent ? 0 : noIndent, noPos);
}

void Printer::parameters(const Node* fields, ParamMode mode) {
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

void Printer::signature(const Node* sig) {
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

bool Printer::isOneLineFieldList(const NodeList& list) {
  if (list.size() != 1) return false;
  const Node* f = list[0];
  if (f->y || f->comment) return false;
  constexpr int maxSize = 30;
  int namesSize = identListSize(f->list, maxSize);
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

void Printer::binaryExpr(const Node* x, int prec1, int cut, int depth) {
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

bool Printer::selectorExpr(const Node* x, int depth, bool isMethod) {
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

bool Printer::possibleSelectorExpr(const Node* x, int prec1, int depth) {
  if (x->kind == Kind::SelectorExpr) return selectorExpr(x, depth, true);
  expr1(x, prec1, depth);
  return false;
}

void Printer::expr1(const Node* x, int prec1, int depth) {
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

void Printer::stmtList(const NodeList& list, int nindent, bool nextIsRBrace) {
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

void Printer::block(const Node* b, int nindent) {
  printPos(b->open);
  printTok(Tok::LBRACE);
  stmtList(b->list, nindent, true);
  linebreak(lineFor(b->close), 1, ignore, true);
  printPos(b->close);
  printTok(Tok::RBRACE);
}

void Printer::controlClause(bool isForStmt, const Node* init, const Node* e, const Node* post) {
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

bool Printer::indentList(const NodeList& list) const {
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

void Printer::stmt(const Node* s, bool nextIsRBrace) {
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

void Printer::valueSpec(const Node* s, bool keepType) {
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

void Printer::declItem(const Node* s, size_t n, bool doIndent) {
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

void Printer::genDecl(const Node* d) {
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

int Printer::bodySize(const Node* b, int maxSize) {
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

void Printer::funcBody(int headerSize, char sep, const Node* b) {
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

void Printer::funcDecl(const Node* d) {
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

void Printer::decl(const Node* d) {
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

void Printer::declList(const NodeList& list) {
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

}  // namespace apikit::gofmt
