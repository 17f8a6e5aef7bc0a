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
    if (!values(t).empty()) {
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
  print(f->pos, Tok::PACKAGE, blank);
  expr(f->name);
  declList(decls(f));
  print(newline);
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
      if (i > 0) print(nodePos(list[i]), Tok::COMMA, blank);
      expr0(list[i], depth);
    }
    return;
  }
  Ws ws = ignore;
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
      if (isPair) size = nodeSize(key(x), sizeInfinity);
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
      if (!needsLinebreak) print(nodePos(x));
      print(Tok::COMMA);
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
      if (needsBlank) print(blank);
    }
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
  if ((mode & commaTerm) != 0 && next.valid() && pos_.line < next.line) {
    print(Tok::COMMA);
    if (ws == ignore && (mode & noIndent) == 0) print(unindent);
    print(formfeed);
    return;
  }
  if (ws == ignore && (mode & noIndent) == 0) print(unindent);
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
  print(fields->open, openTok);
  if (!fields->list.empty()) {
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
    print(Tok::LPAREN, Tok::RPAREN);
  }
  const Node* res = results(sig);
  size_t n = 0;
  if (res) {
    for (const Node* f : res->list) n += names(f).empty() ? 1 : names(f).size();
  }
  if (n > 0) {
    print(blank);
    if (n == 1 && names(res->list[0]).empty()) {
      expr(stripParensAlways(res->list[0]->type));
      return;
    }
    parameters(res, ParamMode::funcParam);
  }
}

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
  print(blank, lbrace, Tok::LBRACE, indent);
  if (hasComments || !list.empty()) print(formfeed);
  if (isStruct) {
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
      if (tag(f)) {
        if (!names(f).empty() && sep == vtab) print(sep);
        print(sep);
        expr(tag(f));
        extraTabs = 0;
      }
      if (f->comment) {
        for (; extraTabs > 0; extraTabs--) print(sep);
      }
    }
  } else {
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
  if (prec < prec1) {
    print(Tok::LPAREN);
    expr0(x, reduceDepth(depth));
    print(Tok::RPAREN);
    return;
  }
  bool printBlank = prec < cut;
  Ws ws = indent;
  expr1(x->x, prec, depth + diffPrec(x->x, prec));
  if (printBlank) print(blank);
  int xline = pos_.line;
  int yline = lineFor(nodePos(x->y));
  print(x->opPos, x->op);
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
      print(nodePos(x->type), Tok::FUNC);
      int startCol = outPos_.column - 4;
      signature(x->type);
      funcBody(distanceFrom(nodePos(x->type), startCol), blank, x->body);
      break;
    }
    case Kind::ParenExpr:
      if (x->x->kind == Kind::ParenExpr) {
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
      if (args(x).size() > 1) depth++;
      bool wasIndented;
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

void Printer::stmtList(const NodeList& list, int nindent, bool nextIsRBrace) {
  if (nindent > 0) print(indent);
  int line = 0;
  int i = 0;
  for (size_t k = 0; k < list.size(); k++) {
    const Node* s = list[k];
    if (s->kind == Kind::EmptyStmt) continue;
    if (!out_.empty())
      linebreak(lineFor(nodePos(s)), 1, ignore, i == 0 || nindent == 0 || linesFrom(line) > 0);
    recordLine(&line);
    stmt(s, nextIsRBrace && k == list.size() - 1);
    for (const Node* t = s; t->kind == Kind::LabeledStmt; t = labeledStmt(t)) line++;
    i++;
  }
  if (nindent > 0) print(unindent);
}

void Printer::block(const Node* b, int nindent) {
  print(b->open, Tok::LBRACE);
  stmtList(b->list, nindent, true);
  linebreak(lineFor(b->close), 1, ignore, true);
  print(b->close, Tok::RBRACE);
}

void Printer::controlClause(bool isForStmt, const Node* init, const Node* e, const Node* post) {
  print(blank);
  bool needsBlank = false;
  if (!init && !post) {
    if (e) {
      expr(stripParens(e));
      needsBlank = true;
    }
  } else {
    if (init) stmt(init, false);
    print(Tok::SEMICOLON, blank);
    if (e) {
      expr(stripParens(e));
      needsBlank = true;
    }
    if (isForStmt) {
      print(Tok::SEMICOLON, blank);
      needsBlank = false;
      if (post) {
        stmt(post, false);
        needsBlank = true;
      }
    }
  }
  if (needsBlank) print(blank);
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
  print(nodePos(s));
  switch (s->kind) {
    case Kind::BadStmt:
      printLitText("BadStmt", Tok::STRING);
      break;
    case Kind::DeclStmt:
      decl(declOf(s));
      break;
    case Kind::EmptyStmt:
      break;
    case Kind::LabeledStmt: {
      print(unindent);
      expr(label(s));
      print(colon(s), Tok::COLON, indent);
      const Node* inner = labeledStmt(s);
      if (inner->kind == Kind::EmptyStmt) {
        if (!nextIsRBrace) {
          print(newline, inner->pos, Tok::SEMICOLON);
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
      expr0(chan(s), 1);
      print(blank, arrow(s), Tok::ARROW, blank);
      expr0(value(s), 1);
      break;
    case Kind::IncDecStmt:
      expr0(s->x, 2);
      print(s->opPos, s->op);
      break;
    case Kind::AssignStmt: {
      int depth = 1;
      if (lhs(s).size() > 1 && rhs(s).size() > 1) depth++;
      exprList(nodePos(s), lhs(s), depth, 0, s->opPos);
      print(blank, s->opPos, s->op, blank);
      exprList(s->opPos, rhs(s), depth, 0, noPos);
      break;
    }
    case Kind::GoStmt:
      print(Tok::GO, blank);
      expr(call(s));
      break;
    case Kind::DeferStmt:
      print(Tok::DEFER, blank);
      expr(call(s));
      break;
    case Kind::ReturnStmt:
      print(Tok::RETURN);
      if (!returnResults(s).empty()) {
        print(blank);
        if (indentList(returnResults(s))) {
          print(indent);
          exprList(noPos, returnResults(s), 1, noIndent, noPos);
          print(unindent);
        } else {
          exprList(noPos, returnResults(s), 1, 0, noPos);
        }
      }
      break;
    case Kind::BranchStmt:
      print(s->op);
      if (label(s)) {
        print(blank);
        expr(label(s));
      }
      break;
    case Kind::BlockStmt:
      block(s, 1);
      break;
    case Kind::IfStmt: {
      print(Tok::IF);
      controlClause(false, s->init, s->cond, nullptr);
      block(s->body, 1);
      const Node* otherwise = elseBranch(s);
      if (otherwise) {
        print(blank, Tok::ELSE, blank);
        if (otherwise->kind == Kind::BlockStmt || otherwise->kind == Kind::IfStmt) {
          stmt(otherwise, nextIsRBrace);
        } else {
          print(Tok::LBRACE, indent, formfeed);
          stmt(otherwise, true);
          print(unindent, formfeed, Tok::RBRACE);
        }
      }
      break;
    }
    case Kind::CaseClause:
      if (!s->list.empty()) {
        print(Tok::CASE, blank);
        exprList(s->pos, s->list, 1, 0, colon(s));
      } else {
        print(Tok::DEFAULT);
      }
      print(colon(s), Tok::COLON);
      stmtList(clauseBody(s), 1, nextIsRBrace);
      break;
    case Kind::SwitchStmt:
      print(Tok::SWITCH);
      controlClause(false, s->init, tag(s), nullptr);
      block(s->body, 0);
      break;
    case Kind::TypeSwitchStmt:
      print(Tok::SWITCH);
      if (s->init) {
        print(blank);
        stmt(s->init, false);
        print(Tok::SEMICOLON);
      }
      print(blank);
      stmt(assign(s), false);
      print(blank);
      block(s->body, 0);
      break;
    case Kind::CommClause:
      if (comm(s)) {
        print(Tok::CASE, blank);
        stmt(comm(s), false);
      } else {
        print(Tok::DEFAULT);
      }
      print(colon(s), Tok::COLON);
      stmtList(clauseBody(s), 1, nextIsRBrace);
      break;
    case Kind::SelectStmt: {
      print(Tok::SELECT, blank);
      const Node* body = s->body;
      if (body->list.empty() && !commentBefore(posFor(body->close))) {
        print(body->open, Tok::LBRACE, body->close, Tok::RBRACE);
      } else {
        block(body, 0);
      }
      break;
    }
    case Kind::ForStmt:
      print(Tok::FOR);
      controlClause(true, s->init, s->cond, s->post);
      block(s->body, 1);
      break;
    case Kind::RangeStmt:
      print(Tok::FOR, blank);
      if (key(s)) {
        expr(key(s));
        if (value(s)) {
          print(nodePos(value(s)), Tok::COMMA, blank);
          expr(value(s));
        }
        print(blank, s->opPos, s->op, blank);
      }
      print(Tok::RANGE, blank);
      expr(stripParens(rangeX(s)));
      print(blank);
      block(s->body, 1);
      break;
    default:
      break;
  }
}

void Printer::valueSpec(const Node* s, bool keepType) {
  identList(names(s), false);
  int extraTabs = 3;
  if (s->type || keepType) {
    print(vtab);
    extraTabs--;
  }
  if (s->type) expr(s->type);
  if (!values(s).empty()) {
    print(vtab, Tok::ASSIGN, blank);
    exprList(noPos, values(s), 1, 0, noPos);
    extraTabs--;
  }
  if (s->comment) {
    for (; extraTabs > 0; extraTabs--) print(vtab);
  }
}

void Printer::declItem(const Node* s, size_t n, bool doIndent) {
  switch (s->kind) {
    case Kind::ImportSpec: {
      if (s->name) {
        expr(s->name);
        print(blank);
      }
      std::string storage;
      std::string_view canonical = canonicalImportPath(path(s), storage);
      print(path(s)->pos);
      if (canonical.data() == path(s)->text.data()) {
        print(path(s));
      } else {
        docStore_.push_back(std::move(storage));
        printLitText(docStore_.back(), Tok::STRING);
      }
      print(s->endPos);
      break;
    }
    case Kind::ValueSpec:
      identList(names(s), doIndent);
      if (s->type) {
        print(blank);
        expr(s->type);
      }
      if (!values(s).empty()) {
        print(blank, Tok::ASSIGN, blank);
        exprList(noPos, values(s), 1, 0, noPos);
      }
      break;
    case Kind::TypeSpec:
      expr(s->name);
      if (typeParams(s)) parameters(typeParams(s), ParamMode::typeTParam);
      if (n == 1)
        print(blank);
      else
        print(vtab);
      if (assignPos(s) != noPos) print(Tok::ASSIGN, blank);
      expr(s->type);
      break;
    default:
      break;
  }
}

void Printer::genDecl(const Node* d) {
  print(d->pos, d->op, blank);
  if (d->open != noPos || specs(d).size() > 1) {
    print(d->open, Tok::LPAREN);
    size_t n = specs(d).size();
    if (n > 0) {
      print(indent, formfeed);
      if (n > 1 && (d->op == Tok::CONST || d->op == Tok::VAR)) {
        auto keepType = keepTypeColumn(specs(d));
        int line = 0;
        for (size_t i = 0; i < n; i++) {
          const Node* s = specs(d)[i];
          if (i > 0) linebreak(lineFor(nodePos(s)), 1, ignore, linesFrom(line) > 0);
          recordLine(&line);
          valueSpec(s, keepType[i]);
        }
      } else {
        int line = 0;
        for (size_t i = 0; i < n; i++) {
          const Node* s = specs(d)[i];
          if (i > 0) linebreak(lineFor(nodePos(s)), 1, ignore, linesFrom(line) > 0);
          recordLine(&line);
          declItem(s, n, false);
        }
      }
      print(unindent, formfeed);
    }
    print(d->close, Tok::RPAREN);
  } else if (!specs(d).empty()) {
    declItem(specs(d)[0], 1, true);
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

void Printer::funcBody(int headerSize, Ws sep, const Node* b) {
  if (!b) return;
  int savedLevel = level_;
  level_ = 0;
  constexpr int maxSize = 100;
  if (headerSize + bodySize(b, maxSize) <= maxSize) {
    print(sep, b->open, Tok::LBRACE);
    if (!b->list.empty()) {
      print(blank);
      for (size_t i = 0; i < b->list.size(); i++) {
        if (i > 0) print(Tok::SEMICOLON, blank);
        stmt(b->list[i], i == b->list.size() - 1);
      }
      print(blank);
    }
    print(noExtraLinebreak, b->close, Tok::RBRACE, noExtraLinebreak);
    level_ = savedLevel;
    return;
  }
  if (sep != ignore) print(blank);
  block(b, 1);
  level_ = savedLevel;
}

void Printer::funcDecl(const Node* d) {
  print(nodePos(d), Tok::FUNC, blank);
  int startCol = outPos_.column - 5;
  if (recv(d)) {
    parameters(recv(d), ParamMode::funcParam);
    print(blank);
  }
  expr(d->name);
  signature(d->type);
  funcBody(distanceFrom(nodePos(d), startCol), vtab, d->body);
}

void Printer::decl(const Node* d) {
  switch (d->kind) {
    case Kind::BadDecl:
      print(d->pos);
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
