// Mirrors go/printer/nodes.go of Go 1.19 from its statements on; function names match.
#include <string>
#include <vector>

#include "gofmt/parser.h"
#include "gofmt/printer.h"
#include "gofmt/quote.h"

namespace apikit::gofmt {

namespace {

bool isTypeName(const Node* x) {
  while (x->kind == Kind::SelectorExpr) x = x->x;
  return x->kind == Kind::Ident;
}

// Whether a composite literal with a type name occurs outside parentheses:
// in a control clause its '{' would be taken for the block's. Every slot is
// a child here; the nodes still to look at are kept on the heap, not the
// stack.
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

// A control clause's expression without its parentheses, except those that
// keep a composite literal from being read as the block: if (x == T{}) {.
const Node* stripParens(const Node* x) {
  while (x->kind == Kind::ParenExpr) {
    if (hasUnparenthesizedTypedLiteral(x->x)) return x;
    x = x->x;
  }
  return x;
}

// For each spec of a const or var group: whether it keeps a type column. In
// a run of specs with values, all keep it (empty where they have no type)
// when one of them has a type, so that their '=' line up.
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

// An import path Go accepts is printed as its value in double quotes (a raw
// or escaped path as "fmt"); any other stays as written.
std::string_view canonicalImportPath(const Node* lit, std::string& storage) {
  std::string value = unquote(lit->text);
  if (!isValidImportPath(value)) return lit->text;
  storage = "\"" + value + "\"";
  if (storage == lit->text) return lit->text;
  return storage;
}

// The kind of a declaration, for the blank line between kinds.
Tok declToken(const Node* d) {
  if (d->kind == Kind::GenDecl) return d->op;
  if (d->kind == Kind::FuncDecl) return Tok::FUNC;
  return Tok::ILLEGAL;
}

}  // namespace

void Printer::stmtList(const NodeList& list, int nindent, bool nextIsRBrace) {
  if (nindent > 0) print(indent);
  int line = 0;
  int i = 0;
  for (size_t k = 0; k < list.size(); k++) {
    const Node* s = list[k];
    if (s->kind == Kind::EmptyStmt) continue;
    // A statement a line, blank lines kept (one at most). A new column
    // block for the first, in an unindented list (the clauses of a switch)
    // and after a statement that took several lines.
    if (!out_.empty())
      linebreak(lineFor(nodePos(s)), 1, ignore, i == 0 || nindent == 0 || linesFrom(line) > 0);
    recordLine(&line);
    stmt(s, nextIsRBrace && k == list.size() - 1);
    // Each label is a line of its own.
    for (const Node* t = s; t->kind == Kind::LabeledStmt; t = labeledStmt(t)) line++;
    i++;
  }
  if (nindent > 0) print(unindent);
}

// { statements }, the closing brace on a line of its own.
void Printer::block(const Node* b, int nindent) {
  print(b->open, Tok::LBRACE);
  stmtList(b->list, nindent, true);
  linebreak(lineFor(b->close), 1, ignore, true);
  print(b->close, Tok::RBRACE);
}

// "if x ", "for init; cond; post ", "switch x ": the expression without
// the parentheses it does not need.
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

// Whether a list of results that spans lines is indented after "return":
// when an element starts on a later line than the one before ends, or more
// than one element takes several lines.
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
      // The label one level out; an empty statement after it becomes a
      // ';' on the next line, unless a '}' follows.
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
    case Kind::IncDecStmt:  // the operand as one level deep
      expr0(s->x, 2);
      print(s->opPos, s->op);
      break;
    case Kind::AssignStmt: {
      // Several on both sides: operators bind tighter (a, b = x+1, y).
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
          // Anything else (a broken parse's) goes in braces.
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
      // An empty select without comments: select {} on one line.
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
      // for k, v := range x; for range x without them.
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

// Names, type and "= values" are cells; a spec with a line comment fills
// its missing ones, so that the comments line up.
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
      print(s->endPos);  // comments after the import are placed from its end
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
      // In a group the types align in a column.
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

// A group "( ... )" puts a spec a line, a new column block after a spec
// that took several lines; const and var groups of several specs align
// their names, types and values. A single spec without parentheses stays
// on the keyword's line.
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

// The width of a function body on one line, comments before its '}'
// included; too large when its braces are on different lines or it has
// more than five statements.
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
  // Comments in the body are placed as outside composite literals.
  int savedLevel = level_;
  level_ = 0;
  constexpr int maxSize = 100;
  // Header and body within 100 columns: on one line, { a; b }. A
  // declaration's sep is a cell end, so that consecutive one-line functions
  // align their bodies.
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
  int startCol = outPos_.column - 5;  // where "func " began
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
    // A declaration a line; a blank line between different kinds and before
    // one with a doc comment; a function of several lines ends the column
    // block (of one-line functions before it).
    if (!out_.empty()) {
      int min = 1;
      if (prev != tok || d->doc) min = 2;
      linebreak(lineFor(nodePos(d)), min, ignore, tok == Tok::FUNC && numLines(d) > 1);
    }
    decl(d);
  }
}

void Printer::file(const Node* f) {
  print(f->pos, Tok::PACKAGE, blank);
  expr(f->name);
  declList(decls(f));
  print(newline);
}

}  // namespace apikit::gofmt
