// Mirrors go/parser/parser.go of Go 1.19; function names match.
#include "gofmt/parser.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>

#include "gofmt/quote.h"
#include "gofmt/resolver.h"
#include "gofmt/scanner.h"
#include "gofmt/unicode.h"
#include "gofmt/utf8.h"

namespace apikit::gofmt {

namespace {

// Thrown inside the parser only, to stop after too many errors.
struct Bailout {};

// Go's parser gives up on input nested deeper than this.
constexpr int maxNesting = 100000;

// Where a simple statement stands: anywhere, as a statement (it may be a
// label), or in a for clause (it may be a range).
enum class SimpleMode { basic, labelOk, rangeOk };

bool inSet(Tok t, std::initializer_list<Tok> set) {
  for (Tok s : set)
    if (s == t) return true;
  return false;
}

// Tokens to resynchronize at after an error: those that start a statement,
// a declaration, or end an expression.
const std::initializer_list<Tok> stmtStart = {
    Tok::BREAK, Tok::CONST, Tok::CONTINUE, Tok::DEFER,  Tok::FALLTHROUGH, Tok::FOR,  Tok::GO,
    Tok::GOTO,  Tok::IF,    Tok::RETURN,   Tok::SELECT, Tok::SWITCH,      Tok::TYPE, Tok::VAR};
const std::initializer_list<Tok> declStart = {Tok::CONST, Tok::TYPE, Tok::VAR};
const std::initializer_list<Tok> exprEnd = {Tok::COMMA,  Tok::COLON,  Tok::SEMICOLON,
                                            Tok::RPAREN, Tok::RBRACK, Tok::RBRACE};

// One entry of a parameter list as parsed, before names and types are
// sorted out: a name, a type, or both.
struct ParamItem {
  Node* name = nullptr;
  Node* type = nullptr;
};

class Parser {
 public:
  Parser(Source& src, Arena& arena, StackLimit stack)
      : src_(src), arena_(arena), stack_(stack), scanner_(src, errors_) {}

  // The file; afterwards the scope depth, as Go's name resolution checks it.
  ParseResult run() {
    ParseResult r;
    try {
      next();
      r.ast.file = parseFile();
    } catch (const Bailout&) {
    }
    // A nesting level of the parse opens at most three scopes (a switch
    // statement with an init statement, and its case clause), so only deep
    // parses can reach the limit.
    if (r.ast.file && maxNest_ >= 250) {
      ScopeOverflow over = resolveFile(r.ast.file, stack_);
      if (over.found)
        errors_.add(src_.reported(over.pos),
                    over.tooDeep ? tooDeepMessage(stack_)
                                 : "exceeded max scope depth during object resolution");
    }
    r.ast.comments = std::move(comments_);
    if (!errors_.list.empty()) {
      r.error = errors_.text();
      return r;
    }
    r.ok = r.ast.file != nullptr;
    return r;
  }

 private:
  // ---- tokens and comments ----

  void next0() {
    Token t = scanner_.scan();
    pos_ = t.pos;
    tok_ = t.tok;
    lit_ = t.lit;
  }

  // Comments are grouped by the lines //line directives give them, as Go's
  // parser does.
  int64_t line(Pos p) const {
    return src_.directives.empty() ? src_.lineOf(p) : src_.reported(p).line;
  }

  Comment consumeComment(int64_t& endline) {
    endline = line(pos_);
    if (lit_.size() > 1 && lit_[1] == '*') {
      for (char c : lit_)
        if (c == '\n') endline = wrapAdd(endline, 1);
    }
    Comment c{pos_, lit_};
    next0();
    return c;
  }

  // Comments go into one group while each starts at most n lines after the
  // one before ends.
  CommentGroup* consumeCommentGroup(int n, int64_t& endline) {
    CommentGroup* g = &arena_.groups.emplace_back();
    endline = line(pos_);
    while (tok_ == Tok::COMMENT && line(pos_) <= wrapAdd(endline, n)) {
      g->list.push_back(consumeComment(endline));
    }
    comments_.push_back(g);
    return g;
  }

  // The next token that is not a comment. A group that starts on the line
  // of the token before and ends its line is that token's line comment;
  // the last group that ends on the line right above the next token is its
  // lead (doc) comment.
  void next() {
    leadComment_ = nullptr;
    lineComment_ = nullptr;
    Pos prev = pos_;
    next0();
    if (tok_ == Tok::COMMENT) {
      CommentGroup* comment = nullptr;
      int64_t endline = 0;
      if (line(pos_) == line(prev)) {
        comment = consumeCommentGroup(0, endline);
        if (line(pos_) != endline || tok_ == Tok::END) lineComment_ = comment;
      }
      endline = -1;
      while (tok_ == Tok::COMMENT) comment = consumeCommentGroup(1, endline);
      if (wrapAdd(endline, 1) == line(pos_)) leadComment_ = comment;
    }
  }

  // ---- errors ----

  // One error a line is kept (the first); more than ten end the parse.
  void error(Pos pos, std::string msg) {
    ReportedPosition ep = src_.reported(pos);
    size_t n = errors_.list.size();
    if (n > 0 && errors_.list[n - 1].pos.line == ep.line) return;
    if (n > 10) throw Bailout{};
    errors_.add(ep, std::move(msg));
  }

  // "expected X", with what was found when the error is at the current
  // token: a newline (an inserted semicolon), a literal, or a token.
  void errorExpected(Pos pos, std::string msg) {
    msg = "expected " + msg;
    if (pos == pos_) {
      if (tok_ == Tok::SEMICOLON && lit_ == "\n") {
        msg += ", found newline";
      } else if (isLiteral(tok_)) {
        msg += ", found " + std::string(lit_);
      } else {
        msg += ", found '" + std::string(tokString(tok_)) + "'";
      }
    }
    error(pos, msg);
  }

  Pos expect(Tok tok) {
    Pos pos = pos_;
    if (tok_ != tok) errorExpected(pos, "'" + std::string(tokString(tok)) + "'");
    next();
    return pos;
  }

  // As expect, but noPos when the token is missing (a block's '}').
  Pos expect2(Tok tok) {
    Pos pos = noPos;
    if (tok_ == tok)
      pos = pos_;
    else
      errorExpected(pos_, "'" + std::string(tokString(tok)) + "'");
    next();
    return pos;
  }

  // A list's closing token; a line end before it is a missing comma.
  Pos expectClosing(Tok tok, const std::string& context) {
    if (tok_ != tok && tok_ == Tok::SEMICOLON && lit_ == "\n") {
      error(pos_, "missing ',' before newline in " + context);
      next();
    }
    return expect(tok);
  }

  // A statement's end: a ';' (or line end), unless a ')' or '}' closes it.
  void expectSemi() {
    if (tok_ != Tok::RPAREN && tok_ != Tok::RBRACE) {
      switch (tok_) {
        case Tok::COMMA:
          errorExpected(pos_, "';'");
          next();
          break;
        case Tok::SEMICOLON:
          next();
          break;
        default:
          errorExpected(pos_, "';'");
          advance(stmtStart);
      }
    }
  }

  // Whether a list goes on: at a comma, or at anything but its closing
  // token (after reporting the missing comma).
  bool atComma(const std::string& context, Tok follow) {
    if (tok_ == Tok::COMMA) return true;
    if (tok_ != follow) {
      std::string msg = "missing ','";
      if (tok_ == Tok::SEMICOLON && lit_ == "\n") msg += " before newline";
      error(pos_, msg + " in " + context);
      return true;
    }
    return false;
  }

  // Skips to a token of `to` after an error. The same position may be
  // synchronized at ten times; after that the parser moves on, so that it
  // cannot loop.
  void advance(std::initializer_list<Tok> to) {
    for (; tok_ != Tok::END; next()) {
      if (inSet(tok_, to)) {
        if (pos_ == syncPos_ && syncCnt_ < 10) {
          syncCnt_++;
          return;
        }
        if (pos_ > syncPos_) {
          syncPos_ = pos_;
          syncCnt_ = 0;
          return;
        }
      }
    }
  }

  // One nesting level more, as Go counts them; the caller takes it back.
  void deeper() {
    if (nest_ >= maxNest_) maxNest_ = nest_ + 1;
    if (++nest_ > maxNesting) {
      error(pos_, "exceeded max nesting depth");
      throw Bailout{};
    }
    checkStack();
  }

  // Input nested deeper than the stack allows ends the parse.
  void checkStack() {
    if (!stack_.reached()) return;
    error(pos_, tooDeepMessage(stack_));
    throw Bailout{};
  }

  struct Nest {
    explicit Nest(Parser& p) : p(p) { p.deeper(); }
    ~Nest() { p.nest_--; }
    Parser& p;
  };

  // Levels taken one by one in a loop, given back together when it ends.
  struct NestRun {
    explicit NestRun(Parser& p) : p(p) {}
    ~NestRun() { p.nest_ -= n; }
    void deeper() {
      p.deeper();
      n++;
    }
    Parser& p;
    int n = 0;
  };

  // ---- nodes ----

  Node* make(Kind k) { return arena_.make(k); }  // nodes live in the arena
  std::pmr::memory_resource* mem() { return &arena_.pool; }
  NodeList listOf(Node* n) {
    NodeList l(mem());
    l.push_back(n);
    return l;
  }

  // Records the start of an expression that begins with its operand x, so
  // that long operator chains need no walk down to their first operand.
  static Node* withStart(Node* n) {
    n->pos = nodePos(n->x);
    return n;
  }

  Node* ident(Pos pos, std::string_view name) {
    Node* n = make(Kind::Ident);
    n->pos = pos;
    n->text = name;
    return n;
  }

  Node* bad(Kind k, Pos from, Pos to) {
    Node* n = make(k);
    n->pos = from;
    n->endPos = to;
    return n;
  }

  Node* fieldList(Pos open, NodeList list, Pos close) {
    Node* n = make(Kind::FieldList);
    n->open = open;
    n->list = std::move(list);
    n->close = close;
    return n;
  }

  Node* indexExpr(Node* x, Pos lbrack, NodeList args, Pos rbrack) {
    if (args.size() == 1) {
      Node* n = make(Kind::IndexExpr);
      n->x = x;
      n->open = lbrack;
      index(n) = args[0];
      n->close = rbrack;
      return withStart(n);
    }
    Node* n = make(Kind::IndexListExpr);
    n->x = x;
    n->open = lbrack;
    indices(n) = std::move(args);
    n->close = rbrack;
    return withStart(n);
  }

  // ---- identifiers and lists ----

  Node* parseIdent() {
    Pos pos = pos_;
    std::string_view name = "_";
    if (tok_ == Tok::IDENT) {
      name = lit_;
      next();
    } else {
      expect(Tok::IDENT);
    }
    return ident(pos, name);
  }

  NodeList parseIdentList() {
    NodeList list(mem());
    list.push_back(parseIdent());
    while (tok_ == Tok::COMMA) {
      next();
      list.push_back(parseIdent());
    }
    return list;
  }

  NodeList parseExprList() {
    NodeList list(mem());
    list.push_back(checkExpr(parseExpr()));
    while (tok_ == Tok::COMMA) {
      next();
      list.push_back(checkExpr(parseExpr()));
    }
    return list;
  }

  NodeList parseList(bool inRhs) {
    bool old = inRhs_;
    inRhs_ = inRhs;
    auto list = parseExprList();
    inRhs_ = old;
    return list;
  }

  // ---- types ----

  Node* parseType() {
    Node* typ = tryIdentOrType();
    if (!typ) {
      Pos pos = pos_;
      errorExpected(pos, "type");
      advance(exprEnd);
      return bad(Kind::BadExpr, pos, pos_);
    }
    return typ;
  }

  Node* parseQualifiedIdent(Node* id) {
    Node* typ = parseTypeName(id);
    if (tok_ == Tok::LBRACK) typ = parseTypeInstance(typ);
    return typ;
  }

  Node* parseTypeName(Node* id) {
    if (!id) id = parseIdent();
    if (tok_ == Tok::PERIOD) {
      next();
      Node* selector = make(Kind::SelectorExpr);
      selector->x = id;
      sel(selector) = parseIdent();
      return withStart(selector);
    }
    return id;
  }

  // [N]T, [...]T or []T after the '['; len: a length the caller read.
  Node* parseArrayType(Pos lbrack, Node* len) {
    if (!len) {
      exprLev_++;
      if (tok_ == Tok::ELLIPSIS) {
        len = make(Kind::Ellipsis);
        len->pos = pos_;
        next();
      } else if (tok_ != Tok::RBRACK) {
        len = parseRhs();
      }
      exprLev_--;
    }
    if (tok_ == Tok::COMMA) {
      error(pos_, "unexpected comma; expecting ]");
      next();
    }
    expect(Tok::RBRACK);
    Node* n = make(Kind::ArrayType);
    n->pos = lbrack;
    arrayLen(n) = len;
    elt(n) = parseType();
    return n;
  }

  // Returns the field type; clears `name` for an instantiated embedded type.
  Node* parseArrayFieldOrTypeInstance(Node*& name) {
    Pos lbrack = expect(Tok::LBRACK);
    NodeList args(mem());
    if (tok_ != Tok::RBRACK) {
      exprLev_++;
      args.push_back(parseRhsOrType());
      while (tok_ == Tok::COMMA) {
        next();
        args.push_back(parseRhsOrType());
      }
      exprLev_--;
    }
    Pos rbrack = expect(Tok::RBRACK);
    if (args.empty()) {
      Node* n = make(Kind::ArrayType);
      n->pos = lbrack;
      elt(n) = parseType();
      return n;
    }
    if (args.size() == 1) {
      Node* elemType = tryIdentOrType();
      if (elemType) {
        Node* n = make(Kind::ArrayType);
        n->pos = lbrack;
        arrayLen(n) = args[0];
        elt(n) = elemType;
        return n;
      }
    }
    Node* x = name;
    name = nullptr;
    return indexExpr(x, lbrack, std::move(args), rbrack);
  }

  Node* parseFieldDecl() {
    CommentGroup* doc = leadComment_;
    NodeList fieldNames(mem());
    Node* typ = nullptr;
    if (tok_ == Tok::IDENT) {
      Node* name = parseIdent();
      // A name followed by '.', a tag or the field's end is an embedded type
      // (pkg.T, T); else it is the first of the field's names.
      if (tok_ == Tok::PERIOD || tok_ == Tok::STRING || tok_ == Tok::SEMICOLON ||
          tok_ == Tok::RBRACE) {
        typ = name;
        if (tok_ == Tok::PERIOD) typ = parseQualifiedIdent(name);
      } else {
        fieldNames.push_back(name);
        while (tok_ == Tok::COMMA) {
          next();
          fieldNames.push_back(parseIdent());
        }
        // "a [" is a field of array type, or an embedded generic type a[T].
        if (fieldNames.size() == 1 && tok_ == Tok::LBRACK) {
          typ = parseArrayFieldOrTypeInstance(name);
          if (!name) fieldNames.clear();
        } else {
          typ = parseType();
        }
      }
    } else {
      // Embedded, possibly instantiated or parenthesized type.
      typ = parseType();
    }
    Node* tagLit = nullptr;
    if (tok_ == Tok::STRING) {
      tagLit = make(Kind::BasicLit);
      tagLit->pos = pos_;
      tagLit->op = tok_;
      tagLit->text = lit_;
      next();
    }
    expectSemi();
    Node* f = make(Kind::Field);
    f->doc = doc;
    names(f) = std::move(fieldNames);
    f->type = typ;
    tag(f) = tagLit;
    f->comment = lineComment_;
    return f;
  }

  Node* parseStructType() {
    Pos pos = expect(Tok::STRUCT);
    Pos lbrace = expect(Tok::LBRACE);
    NodeList list(mem());
    while (tok_ == Tok::IDENT || tok_ == Tok::MUL || tok_ == Tok::LPAREN)
      list.push_back(parseFieldDecl());
    Pos rbrace = expect(Tok::RBRACE);
    Node* n = make(Kind::StructType);
    n->pos = pos;
    fields(n) = fieldList(lbrace, std::move(list), rbrace);
    return n;
  }

  Node* parsePointerType() {
    Pos star = expect(Tok::MUL);
    Node* n = make(Kind::StarExpr);
    n->pos = star;
    n->x = parseType();
    return n;
  }

  Node* parseDotsType() {
    Pos pos = expect(Tok::ELLIPSIS);
    Node* n = make(Kind::Ellipsis);
    n->pos = pos;
    elt(n) = parseType();
    return n;
  }

  // One entry of a parameter list: name, name and type, or type. name: an
  // identifier the caller already read. In type parameter lists
  // (typeSetsOK) a constraint may be a union of ~terms.
  ParamItem parseParamDecl(Node* name, bool typeSetsOK) {
    ParamItem f;
    Tok ptok = tok_;
    // A name read already stands for the identifier token here.
    if (name) {
      tok_ = Tok::IDENT;
    } else if (typeSetsOK && tok_ == Tok::TILDE) {
      f.type = embeddedElem(nullptr);
      return f;
    }
    switch (tok_) {
      case Tok::IDENT:
        if (name) {
          f.name = name;
          tok_ = ptok;
        } else {
          f.name = parseIdent();
        }
        // After a name: its type (name T), an array or instance (name [),
        // a variadic type, a qualified type name (pkg.T: no name at all),
        // or a constraint union; else the name alone, maybe a type.
        switch (tok_) {
          case Tok::IDENT:
          case Tok::MUL:
          case Tok::ARROW:
          case Tok::FUNC:
          case Tok::CHAN:
          case Tok::MAP:
          case Tok::STRUCT:
          case Tok::INTERFACE:
          case Tok::LPAREN:
            f.type = parseType();
            break;
          case Tok::LBRACK:
            f.type = parseArrayFieldOrTypeInstance(f.name);
            break;
          case Tok::ELLIPSIS:
            f.type = parseDotsType();
            return f;
          case Tok::PERIOD:
            f.type = parseQualifiedIdent(f.name);
            f.name = nullptr;
            break;
          case Tok::TILDE:
            if (typeSetsOK) {
              f.type = embeddedElem(nullptr);
              return f;
            }
            break;
          case Tok::OR:
            if (typeSetsOK) {
              f.type = embeddedElem(f.name);
              f.name = nullptr;
              return f;
            }
            break;
          default:
            break;
        }
        break;
      case Tok::MUL:
      case Tok::ARROW:
      case Tok::FUNC:
      case Tok::LBRACK:
      case Tok::CHAN:
      case Tok::MAP:
      case Tok::STRUCT:
      case Tok::INTERFACE:
      case Tok::LPAREN:
        f.type = parseType();
        break;
      case Tok::ELLIPSIS:
        f.type = parseDotsType();
        return f;
      default:
        errorExpected(pos_, "')'");
        advance(exprEnd);
    }
    // A constraint may go on as a union: T | U.
    if (typeSetsOK && tok_ == Tok::OR && f.type) f.type = embeddedElem(f.type);
    return f;
  }

  NodeList parseParameterList(Node* name0, Node* typ0, Tok closing) {
    bool tparams = closing == Tok::RBRACK;
    bool typeSetsOK = tparams;
    Pos pos = pos_;
    if (name0) pos = name0->pos;
    std::vector<ParamItem> list;
    size_t named = 0;
    while (name0 || (tok_ != closing && tok_ != Tok::END)) {
      ParamItem par;
      if (typ0) {
        if (typeSetsOK) typ0 = embeddedElem(typ0);
        par = {name0, typ0};
      } else {
        par = parseParamDecl(name0, typeSetsOK);
      }
      name0 = nullptr;
      typ0 = nullptr;
      if (par.name || par.type) {
        list.push_back(par);
        if (par.name && par.type) named++;
      }
      if (!atComma("parameter list", closing)) break;
      next();
    }
    NodeList fieldsOut(mem());
    if (list.empty()) return fieldsOut;
    // Either no entry is named (the names read were types) or all are: an
    // entry with a name alone takes the type of the next one that has it.
    if (named == 0) {
      for (auto& par : list) {
        if (par.name) {
          par.type = par.name;
          par.name = nullptr;
        }
      }
      if (tparams) error(pos, "all type parameters must be named");
    } else if (named != list.size()) {
      bool ok = true;
      Node* typ = nullptr;
      Pos missingName = pos;
      for (size_t k = list.size(); k-- > 0;) {
        auto& par = list[k];
        if (par.type) {
          typ = par.type;
          if (!par.name) {
            ok = false;
            missingName = nodePos(par.type);
            par.name = ident(nodePos(typ), "_");
          }
        } else if (typ) {
          par.type = typ;
        } else {
          ok = false;
          missingName = par.name->pos;
          par.type = bad(Kind::BadExpr, par.name->pos, pos_);
        }
      }
      if (!ok) {
        if (tparams)
          error(missingName, "all type parameters must be named");
        else
          error(pos, "mixed named and unnamed parameters");
      }
    }
    if (named == 0) {
      for (auto& par : list) {
        Node* f = make(Kind::Field);
        f->type = par.type;
        fieldsOut.push_back(f);
      }
      return fieldsOut;
    }
    NodeList group(mem());
    Node* typ = nullptr;
    auto addParams = [&] {
      Node* f = make(Kind::Field);
      names(f) = std::move(group);
      group.clear();
      f->type = typ;
      fieldsOut.push_back(f);
    };
    // Consecutive names with one type make one field (a, b int).
    for (auto& par : list) {
      if (par.type != typ) {
        if (!group.empty()) addParams();
        typ = par.type;
      }
      group.push_back(par.name);
    }
    if (!group.empty()) addParams();
    return fieldsOut;
  }

  // [type parameters] (parameters); the first only where acceptTParams.
  void parseParameters(bool acceptTParams, Node** tparams, Node** params) {
    if (acceptTParams && tok_ == Tok::LBRACK) {
      Pos opening = pos_;
      next();
      auto list = parseParameterList(nullptr, nullptr, Tok::RBRACK);
      Pos rbrack = expect(Tok::RBRACK);
      Node* fl = fieldList(opening, std::move(list), rbrack);
      if (fl->list.empty()) {
        error(rbrack, "empty type parameter list");
        fl = nullptr;
      }
      if (tparams) *tparams = fl;
    }
    Pos opening = expect(Tok::LPAREN);
    NodeList fields(mem());
    if (tok_ != Tok::RPAREN) fields = parseParameterList(nullptr, nullptr, Tok::RPAREN);
    Pos rparen = expect(Tok::RPAREN);
    *params = fieldList(opening, std::move(fields), rparen);
  }

  // A result list in parentheses, a single type, or none (null).
  Node* parseResult() {
    if (tok_ == Tok::LPAREN) {
      Node* results = nullptr;
      parseParameters(false, nullptr, &results);
      return results;
    }
    Node* typ = tryIdentOrType();
    if (typ) {
      Node* f = make(Kind::Field);
      f->type = typ;
      return fieldList(noPos, listOf(f), noPos);
    }
    return nullptr;
  }

  Node* parseFuncType() {
    Pos pos = expect(Tok::FUNC);
    Node* tparams = nullptr;
    Node* paramList = nullptr;
    parseParameters(true, &tparams, &paramList);
    if (tparams) error(tparams->open, "function type must have no type parameters");
    Node* n = make(Kind::FuncType);
    n->pos = pos;
    params(n) = paramList;
    results(n) = parseResult();
    return n;
  }

  Node* methodType(Node* paramList, Node* resultList) {
    Node* n = make(Kind::FuncType);
    params(n) = paramList;
    results(n) = resultList;
    return n;
  }

  Node* parseMethodSpec() {
    CommentGroup* doc = leadComment_;
    NodeList idents(mem());
    Node* typ = nullptr;
    Node* x = parseTypeName(nullptr);
    if (x->kind == Kind::Ident) {
      if (tok_ == Tok::LBRACK) {
        Pos lbrack = pos_;
        next();
        exprLev_++;
        Node* e = parseExpr();
        exprLev_--;
        // m[P any](...): a method with type parameters, reported and
        // parsed as a method; else an embedded instantiated type T[A, B].
        if (e->kind == Kind::Ident && tok_ != Tok::COMMA && tok_ != Tok::RBRACK) {
          parseParameterList(e, nullptr, Tok::RBRACK);
          expect(Tok::RBRACK);
          error(lbrack, "interface method must have no type parameters");
          Node* params = nullptr;
          parseParameters(false, nullptr, &params);
          Node* results = parseResult();
          idents.push_back(x);
          typ = methodType(params, results);
        } else {
          NodeList list(mem());
          list.push_back(e);
          if (atComma("type argument list", Tok::RBRACK)) {
            exprLev_++;
            next();
            while (tok_ != Tok::RBRACK && tok_ != Tok::END) {
              list.push_back(parseType());
              if (!atComma("type argument list", Tok::RBRACK)) break;
              next();
            }
            exprLev_--;
          }
          Pos rbrack = expectClosing(Tok::RBRACK, "type argument list");
          typ = indexExpr(x, lbrack, std::move(list), rbrack);
        }
      } else if (tok_ == Tok::LPAREN) {
        Node* params = nullptr;
        parseParameters(false, nullptr, &params);
        Node* results = parseResult();
        idents.push_back(x);
        typ = methodType(params, results);
      } else {
        typ = x;
      }
    } else {
      typ = x;
      if (tok_ == Tok::LBRACK) typ = parseTypeInstance(typ);
    }
    Node* f = make(Kind::Field);
    f->doc = doc;
    names(f) = std::move(idents);
    f->type = typ;
    return f;
  }

  // A type set element of an interface or constraint: terms joined by '|'.
  Node* embeddedElem(Node* x) {
    if (!x) x = embeddedTerm();
    while (tok_ == Tok::OR) {
      Node* t = make(Kind::BinaryExpr);
      t->opPos = pos_;
      t->op = Tok::OR;
      next();
      t->x = x;
      t->y = embeddedTerm();
      x = withStart(t);
    }
    return x;
  }

  Node* embeddedTerm() {
    if (tok_ == Tok::TILDE) {
      Node* t = make(Kind::UnaryExpr);
      t->pos = pos_;
      t->op = Tok::TILDE;
      next();
      t->x = parseType();
      return t;
    }
    Node* t = tryIdentOrType();
    if (!t) {
      Pos pos = pos_;
      errorExpected(pos, "~ term or type");
      advance(exprEnd);
      return bad(Kind::BadExpr, pos, pos_);
    }
    return t;
  }

  Node* parseInterfaceType() {
    Pos pos = expect(Tok::INTERFACE);
    Pos lbrace = expect(Tok::LBRACE);
    NodeList list(mem());
    for (;;) {
      if (tok_ == Tok::IDENT) {
        Node* f = parseMethodSpec();
        if (names(f).empty()) f->type = embeddedElem(f->type);
        expectSemi();
        f->comment = lineComment_;
        list.push_back(f);
      } else if (tok_ == Tok::TILDE) {
        Node* typ = embeddedElem(nullptr);
        expectSemi();
        Node* f = make(Kind::Field);
        f->type = typ;
        f->comment = lineComment_;
        list.push_back(f);
      } else if (Node* t = tryIdentOrType()) {
        Node* typ = embeddedElem(t);
        expectSemi();
        Node* f = make(Kind::Field);
        f->type = typ;
        f->comment = lineComment_;
        list.push_back(f);
      } else {
        break;
      }
    }
    Pos rbrace = expect(Tok::RBRACE);
    Node* n = make(Kind::InterfaceType);
    n->pos = pos;
    methods(n) = fieldList(lbrace, std::move(list), rbrace);
    return n;
  }

  Node* parseMapType() {
    Pos pos = expect(Tok::MAP);
    expect(Tok::LBRACK);
    Node* keyType = parseType();
    expect(Tok::RBRACK);
    Node* n = make(Kind::MapType);
    n->pos = pos;
    key(n) = keyType;
    value(n) = parseType();
    return n;
  }

  // chan T, chan<- T (send only) or <-chan T (receive only).
  Node* parseChanType() {
    Pos pos = pos_;
    uint8_t dir = chanSend | chanRecv;
    Pos arrowPos = noPos;
    if (tok_ == Tok::CHAN) {
      next();
      if (tok_ == Tok::ARROW) {
        arrowPos = pos_;
        next();
        dir = chanSend;
      }
    } else {
      arrowPos = expect(Tok::ARROW);
      expect(Tok::CHAN);
      dir = chanRecv;
    }
    Node* n = make(Kind::ChanType);
    n->pos = pos;
    arrow(n) = arrowPos;
    n->dir = dir;
    value(n) = parseType();
    return n;
  }

  Node* parseTypeInstance(Node* typ) {
    Pos opening = expect(Tok::LBRACK);
    exprLev_++;
    NodeList list(mem());
    while (tok_ != Tok::RBRACK && tok_ != Tok::END) {
      list.push_back(parseType());
      if (!atComma("type argument list", Tok::RBRACK)) break;
      next();
    }
    exprLev_--;
    Pos closing = expectClosing(Tok::RBRACK, "type argument list");
    if (list.empty()) {
      errorExpected(closing, "type argument list");
      return indexExpr(typ, opening, listOf(bad(Kind::BadExpr, opening + 1, closing)), closing);
    }
    return indexExpr(typ, opening, std::move(list), closing);
  }

  // A type, or null (nothing consumed) when none starts here.
  Node* tryIdentOrType() {
    Nest nest(*this);
    switch (tok_) {
      case Tok::IDENT: {
        Node* typ = parseTypeName(nullptr);
        if (tok_ == Tok::LBRACK) typ = parseTypeInstance(typ);
        return typ;
      }
      case Tok::LBRACK: {
        Pos lbrack = expect(Tok::LBRACK);
        return parseArrayType(lbrack, nullptr);
      }
      case Tok::STRUCT:
        return parseStructType();
      case Tok::MUL:
        return parsePointerType();
      case Tok::FUNC:
        return parseFuncType();
      case Tok::INTERFACE:
        return parseInterfaceType();
      case Tok::MAP:
        return parseMapType();
      case Tok::CHAN:
      case Tok::ARROW:
        return parseChanType();
      case Tok::LPAREN: {
        Pos lparen = pos_;
        next();
        Node* x = parseType();
        return parenExpr(lparen, x, expect(Tok::RPAREN));
      }
      default:
        return nullptr;
    }
  }

  // ---- blocks ----

  NodeList parseStmtList() {
    NodeList list(mem());
    while (tok_ != Tok::CASE && tok_ != Tok::DEFAULT && tok_ != Tok::RBRACE && tok_ != Tok::END)
      list.push_back(parseStmt());
    return list;
  }

  Node* parseBlockStmt() {
    Node* n = make(Kind::BlockStmt);
    n->open = expect(Tok::LBRACE);
    n->list = parseStmtList();
    n->close = expect2(Tok::RBRACE);
    return n;
  }

  // ---- expressions ----

  // func(...) ...: a function type, or a literal when a body follows.
  Node* parseFuncTypeOrLit() {
    Node* typ = parseFuncType();
    if (tok_ != Tok::LBRACE) return typ;
    exprLev_++;
    Node* body = parseBlockStmt();
    exprLev_--;
    Node* n = make(Kind::FuncLit);
    n->type = typ;
    n->body = body;
    return n;
  }

  // A name, a literal, a parenthesized expression or type, a function
  // literal, or a type (of a conversion or composite literal).
  Node* parseOperand() {
    switch (tok_) {
      case Tok::IDENT:
        return parseIdent();
      case Tok::INT:
      case Tok::FLOAT:
      case Tok::IMAG:
      case Tok::CHAR:
      case Tok::STRING: {
        Node* n = make(Kind::BasicLit);
        n->pos = pos_;
        n->op = tok_;
        n->text = lit_;
        next();
        return n;
      }
      case Tok::LPAREN: {
        Pos lparen = pos_;
        next();
        exprLev_++;
        Node* x = parseRhsOrType();
        exprLev_--;
        return parenExpr(lparen, x, expect(Tok::RPAREN));
      }
      case Tok::FUNC:
        return parseFuncTypeOrLit();
      default:
        break;
    }
    if (Node* typ = tryIdentOrType()) return typ;
    Pos pos = pos_;
    errorExpected(pos, "operand");
    advance(stmtStart);
    return bad(Kind::BadExpr, pos, pos_);
  }

  Node* parseTypeAssertion(Node* x) {
    Pos lparen = expect(Tok::LPAREN);
    Node* typ = nullptr;
    if (tok_ == Tok::TYPE)
      next();
    else
      typ = parseType();
    Node* n = make(Kind::TypeAssertExpr);
    n->x = x;
    n->type = typ;
    n->open = lparen;
    n->close = expect(Tok::RPAREN);
    return withStart(n);
  }

  // x[i], x[lo:hi], x[lo:hi:max], or a generic instance x[A, B].
  Node* parseIndexOrSliceOrInstance(Node* x) {
    Pos lbrack = expect(Tok::LBRACK);
    if (tok_ == Tok::RBRACK) {
      errorExpected(pos_, "operand");
      Pos rbrack = pos_;
      next();
      return indexExpr(x, lbrack, listOf(bad(Kind::BadExpr, rbrack, rbrack)), rbrack);
    }
    exprLev_++;
    NodeList args(mem());
    Node* index[3] = {nullptr, nullptr, nullptr};
    Pos colons[2] = {noPos, noPos};
    if (tok_ != Tok::COLON) index[0] = parseRhsOrType();
    int ncolons = 0;
    if (tok_ == Tok::COLON) {
      while (tok_ == Tok::COLON && ncolons < 2) {
        colons[ncolons] = pos_;
        ncolons++;
        next();
        if (tok_ != Tok::COLON && tok_ != Tok::RBRACK && tok_ != Tok::END)
          index[ncolons] = parseRhs();
      }
    } else if (tok_ == Tok::COMMA) {
      args.push_back(index[0]);
      while (tok_ == Tok::COMMA) {
        next();
        if (tok_ != Tok::RBRACK && tok_ != Tok::END) args.push_back(parseType());
      }
    }
    exprLev_--;
    Pos rbrack = expect(Tok::RBRACK);
    if (ncolons > 0) {
      // A 3-index slice needs its second and third index.
      bool threeIndex = false;
      if (ncolons == 2) {
        threeIndex = true;
        if (!index[1]) {
          error(colons[0], "2nd index required in 3-index slice");
          index[1] = bad(Kind::BadExpr, colons[0] + 1, colons[1]);
        }
        if (!index[2]) {
          error(colons[1], "3rd index required in 3-index slice");
          index[2] = bad(Kind::BadExpr, colons[1] + 1, rbrack);
        }
      }
      Node* n = make(Kind::SliceExpr);
      n->x = x;
      n->open = lbrack;
      sliceLow(n) = index[0];
      sliceHigh(n) = index[1];
      sliceMax(n) = index[2];
      slice3(n) = threeIndex;
      n->close = rbrack;
      return withStart(n);
    }
    if (args.empty()) return indexExpr(x, lbrack, listOf(index[0]), rbrack);
    return indexExpr(x, lbrack, std::move(args), rbrack);
  }

  // f(args); an argument with "..." ends the list.
  Node* parseCallOrConversion(Node* function) {
    Pos lparen = expect(Tok::LPAREN);
    exprLev_++;
    NodeList list(mem());
    Pos ellipsis = noPos;
    while (tok_ != Tok::RPAREN && tok_ != Tok::END && ellipsis == noPos) {
      list.push_back(parseRhsOrType());
      if (tok_ == Tok::ELLIPSIS) {
        ellipsis = pos_;
        next();
      }
      if (!atComma("argument list", Tok::RPAREN)) break;
      next();
    }
    exprLev_--;
    Pos rparen = expectClosing(Tok::RPAREN, "argument list");
    Node* n = make(Kind::CallExpr);
    fun(n) = function;
    n->open = lparen;
    args(n) = std::move(list);
    n->ellipsis = ellipsis;
    n->close = rparen;
    return withStart(n);
  }

  Node* parseValue() {
    if (tok_ == Tok::LBRACE) return parseLiteralValue(nullptr);
    return checkExpr(parseExpr());
  }

  Node* parseElement() {
    Node* x = parseValue();
    if (tok_ == Tok::COLON) {
      Pos colonPos = pos_;
      next();
      Node* kv = make(Kind::KeyValueExpr);
      key(kv) = x;
      colon(kv) = colonPos;
      value(kv) = parseValue();
      x = withStart(kv);
    }
    return x;
  }

  // Go counts no nesting here: literal values nest as deep as the stack goes.
  Node* parseLiteralValue(Node* typ) {
    checkStack();
    Pos lbrace = expect(Tok::LBRACE);
    NodeList elements(mem());
    exprLev_++;
    if (tok_ != Tok::RBRACE) {
      while (tok_ != Tok::RBRACE && tok_ != Tok::END) {
        elements.push_back(parseElement());
        if (!atComma("composite literal", Tok::RBRACE)) break;
        next();
      }
    }
    exprLev_--;
    Pos rbrace = expectClosing(Tok::RBRACE, "composite literal");
    Node* n = make(Kind::CompositeLit);
    n->type = typ;
    n->open = lbrace;
    elts(n) = std::move(elements);
    n->close = rbrace;
    return n;
  }

  // A parenthesized expression keeps the innermost one without parentheses,
  // so that deep nests are not walked down at every level.
  Node* parenExpr(Pos lparen, Node* x, Pos rparen) {
    Node* n = make(Kind::ParenExpr);
    n->open = lparen;
    n->x = x;
    unparened(n) = unparen(x);
    n->close = rparen;
    return n;
  }

  static Node* unparen(Node* x) { return x->kind == Kind::ParenExpr ? unparened(x) : x; }

  Node* parsePrimaryExpr(Node* x) {
    if (!x) x = parseOperand();
    NestRun nest(*this);
    for (;;) {
      nest.deeper();
      switch (tok_) {
        case Tok::PERIOD:
          next();
          if (tok_ == Tok::IDENT) {
            Node* selector = make(Kind::SelectorExpr);
            selector->x = checkExprOrType(x);
            sel(selector) = parseIdent();
            x = withStart(selector);
          } else if (tok_ == Tok::LPAREN) {
            x = parseTypeAssertion(checkExpr(x));
          } else {
            Pos pos = pos_;
            errorExpected(pos, "selector or type assertion");
            if (tok_ != Tok::RBRACE) next();
            Node* selector = make(Kind::SelectorExpr);
            selector->x = x;
            sel(selector) = ident(pos, "_");
            x = withStart(selector);
          }
          break;
        case Tok::LBRACK:
          x = parseIndexOrSliceOrInstance(checkExpr(x));
          break;
        case Tok::LPAREN:
          x = parseCallOrConversion(checkExprOrType(x));
          break;
        case Tok::LBRACE: {
          // A composite literal, when x can be its type. After a type name
          // in a control clause (exprLev_ < 0) the '{' is the block's.
          Node* t = unparen(x);
          switch (t->kind) {
            case Kind::BadExpr:
            case Kind::Ident:
            case Kind::SelectorExpr:
            case Kind::IndexExpr:
            case Kind::IndexListExpr:
              if (exprLev_ < 0) return x;
              break;
            case Kind::ArrayType:
            case Kind::StructType:
            case Kind::MapType:
              break;
            default:
              return x;
          }
          if (t != x) error(nodePos(t), "cannot parenthesize type in composite literal");
          x = parseLiteralValue(x);
          break;
        }
        default:
          return x;
      }
    }
  }

  Node* parseUnaryExpr() {
    Nest nest(*this);
    switch (tok_) {
      case Tok::ADD:
      case Tok::SUB:
      case Tok::NOT:
      case Tok::XOR:
      case Tok::AND:
      case Tok::TILDE: {
        Node* n = make(Kind::UnaryExpr);
        n->pos = pos_;
        n->op = tok_;
        next();
        n->x = checkExpr(parseUnaryExpr());
        return n;
      }
      case Tok::ARROW: {
        Pos arrowPos = pos_;
        next();
        Node* x = parseUnaryExpr();
        // <-chan T: the arrow makes the channel type receive-only. Had it
        // been send-only (<-chan<- T), its own arrow passes on to the
        // channel type inside it.
        if (x->kind == Kind::ChanType) {
          uint8_t dir = chanSend;
          Node* typ = x;
          while (typ && dir == chanSend) {
            if (typ->dir == chanRecv) errorExpected(arrow(typ), "'chan'");
            Pos a = arrow(typ);
            typ->pos = arrowPos;
            arrow(typ) = arrowPos;
            arrowPos = a;
            dir = typ->dir;
            typ->dir = chanRecv;
            typ = value(typ) && value(typ)->kind == Kind::ChanType ? value(typ) : nullptr;
          }
          if (dir == chanSend) errorExpected(arrowPos, "channel type");
          return x;
        }
        Node* n = make(Kind::UnaryExpr);
        n->pos = arrowPos;
        n->op = Tok::ARROW;
        n->x = checkExpr(x);
        return n;
      }
      case Tok::MUL: {
        Node* n = make(Kind::StarExpr);
        n->pos = pos_;
        next();
        n->x = checkExprOrType(parseUnaryExpr());
        return n;
      }
      default:
        return parsePrimaryExpr(nullptr);
    }
  }

  // Operators of precedence prec1 and above; x: a first operand already
  // read. check: operands must be values (not while a type parameter list
  // may still be read instead, as after "type T[").
  Node* parseBinaryExpr(Node* x, int prec1, bool check = true) {
    if (!x) x = parseUnaryExpr();
    NestRun nest(*this);
    // Every round of the operator loop, the last one included, is one
    // level deeper, as Go counts them.
    for (;;) {
      nest.deeper();
      Tok op = tok_;
      if (inRhs_ && op == Tok::ASSIGN) op = Tok::EQL;
      int oprec = precedence(op);
      if (oprec < prec1) return x;
      Pos pos = expect(op);
      Node* y = parseBinaryExpr(nullptr, oprec + 1, check);
      if (check) {
        x = checkExpr(x);
        y = checkExpr(y);
      }
      Node* b = make(Kind::BinaryExpr);
      b->x = x;
      b->opPos = pos;
      b->op = op;
      b->y = y;
      x = withStart(b);
    }
  }

  Node* parseExpr() { return parseBinaryExpr(nullptr, lowestPrec + 1); }

  Node* parseRhs() {
    bool old = inRhs_;
    inRhs_ = true;
    Node* x = checkExpr(parseExpr());
    inRhs_ = old;
    return x;
  }

  Node* parseRhsOrType() {
    bool old = inRhs_;
    inRhs_ = true;
    Node* x = checkExprOrType(parseExpr());
    inRhs_ = old;
    return x;
  }

  // Types where a value is expected become bad expressions.
  Node* checkExpr(Node* x) {
    switch (unparen(x)->kind) {
      case Kind::BadExpr:
      case Kind::Ident:
      case Kind::BasicLit:
      case Kind::FuncLit:
      case Kind::CompositeLit:
      case Kind::SelectorExpr:
      case Kind::IndexExpr:
      case Kind::IndexListExpr:
      case Kind::SliceExpr:
      case Kind::TypeAssertExpr:
      case Kind::CallExpr:
      case Kind::StarExpr:
      case Kind::UnaryExpr:
      case Kind::BinaryExpr:
        return x;
      default:
        errorExpected(nodePos(x), "expression");
        return bad(Kind::BadExpr, nodePos(x), nodeEnd(x));
    }
  }

  // Array types of unknown length ([...]T) only appear in composite literals.
  Node* checkExprOrType(Node* x) {
    Node* t = unparen(x);
    if (t->kind == Kind::ArrayType && arrayLen(t) && arrayLen(t)->kind == Kind::Ellipsis) {
      error(arrayLen(t)->pos, "expected array length, found '...'");
      return bad(Kind::BadExpr, nodePos(x), nodeEnd(x));
    }
    return x;
  }

  // ---- statements ----

  // An assignment, a send, x++, a label or an expression. *isRange: it was
  // a range clause (k, v := range x).
  Node* parseSimpleStmt(SimpleMode mode, bool* isRange = nullptr) {
    if (isRange) *isRange = false;
    auto x = parseList(false);
    switch (tok_) {
      case Tok::DEFINE:
      case Tok::ASSIGN:
      case Tok::ADD_ASSIGN:
      case Tok::SUB_ASSIGN:
      case Tok::MUL_ASSIGN:
      case Tok::QUO_ASSIGN:
      case Tok::REM_ASSIGN:
      case Tok::AND_ASSIGN:
      case Tok::OR_ASSIGN:
      case Tok::XOR_ASSIGN:
      case Tok::SHL_ASSIGN:
      case Tok::SHR_ASSIGN:
      case Tok::AND_NOT_ASSIGN: {
        Pos pos = pos_;
        Tok tok = tok_;
        next();
        NodeList y(mem());
        // In a for clause, k, v := range x: the range operand is kept as
        // a unary "range x" on the right.
        if (mode == SimpleMode::rangeOk && tok_ == Tok::RANGE &&
            (tok == Tok::DEFINE || tok == Tok::ASSIGN)) {
          Node* r = make(Kind::UnaryExpr);
          r->pos = pos_;
          r->op = Tok::RANGE;
          next();
          r->x = parseRhs();
          y.push_back(r);
          if (isRange) *isRange = true;
        } else {
          y = parseList(true);
        }
        Node* as = make(Kind::AssignStmt);
        lhs(as) = std::move(x);
        as->opPos = pos;
        as->op = tok;
        rhs(as) = std::move(y);
        if (tok == Tok::DEFINE) checkAssignStmt(as);
        return as;
      }
      default:
        break;
    }
    // No assignment: one expression, then a label's ':', a send, ++ or --,
    // or nothing (an expression statement).
    if (x.size() > 1) errorExpected(nodePos(x[0]), "1 expression");
    switch (tok_) {
      case Tok::COLON: {
        Pos colonPos = pos_;
        next();
        if (mode == SimpleMode::labelOk && x[0]->kind == Kind::Ident) {
          Node* s = make(Kind::LabeledStmt);
          label(s) = x[0];
          colon(s) = colonPos;
          labeledStmt(s) = parseStmt();
          return s;
        }
        error(colonPos, "illegal label declaration");
        return bad(Kind::BadStmt, nodePos(x[0]), colonPos + 1);
      }
      case Tok::ARROW: {
        Node* s = make(Kind::SendStmt);
        chan(s) = x[0];
        arrow(s) = pos_;
        next();
        value(s) = parseRhs();
        return s;
      }
      case Tok::INC:
      case Tok::DEC: {
        Node* s = make(Kind::IncDecStmt);
        s->x = x[0];
        s->opPos = pos_;
        s->op = tok_;
        next();
        return s;
      }
      default: {
        Node* s = make(Kind::ExprStmt);
        s->x = x[0];
        return s;
      }
    }
  }

  void checkAssignStmt(Node* as) {
    for (Node* x : lhs(as))
      if (x->kind != Kind::Ident) errorExpected(nodePos(x), "identifier on left side of :=");
  }

  Node* parseCallExpr(const char* callType) {
    Node* x = parseRhsOrType();
    if (x->kind == Kind::CallExpr) return x;
    if (x->kind != Kind::BadExpr)
      error(nodeEnd(x), std::string("function must be invoked in ") + callType + " statement");
    return nullptr;
  }

  Node* parseGoOrDefer(Tok tok) {
    Pos pos = expect(tok);
    Node* callExpr = parseCallExpr(tok == Tok::GO ? "go" : "defer");
    expectSemi();
    if (!callExpr) return bad(Kind::BadStmt, pos, pos + (tok == Tok::GO ? 2 : 5));
    Node* s = make(tok == Tok::GO ? Kind::GoStmt : Kind::DeferStmt);
    s->pos = pos;
    call(s) = callExpr;
    return s;
  }

  Node* parseReturnStmt() {
    Pos pos = pos_;
    expect(Tok::RETURN);
    NodeList x(mem());
    if (tok_ != Tok::SEMICOLON && tok_ != Tok::RBRACE) x = parseList(true);
    expectSemi();
    Node* s = make(Kind::ReturnStmt);
    s->pos = pos;
    returnResults(s) = std::move(x);
    return s;
  }

  Node* parseBranchStmt(Tok tok) {
    Pos pos = expect(tok);
    Node* labelIdent = nullptr;
    if (tok != Tok::FALLTHROUGH && tok_ == Tok::IDENT) labelIdent = parseIdent();
    expectSemi();
    Node* s = make(Kind::BranchStmt);
    s->pos = pos;
    s->op = tok;
    label(s) = labelIdent;
    return s;
  }

  // The expression of an expression statement where one is wanted (an if
  // or for condition, a switch tag); any other statement is an error.
  Node* makeExpr(Node* s, const std::string& want) {
    if (!s) return nullptr;
    if (s->kind == Kind::ExprStmt) return s->x;
    std::string found = s->kind == Kind::AssignStmt ? "assignment" : "simple statement";
    error(nodePos(s), "expected " + want + ", found " + found +
                          " (missing parentheses around composite literal?)");
    return bad(Kind::BadExpr, nodePos(s), nodeEnd(s));
  }

  // "if [init;] cond": the composite literals of a type name are not
  // allowed unparenthesized (exprLev_ = -1), the '{' is the block's.
  void parseIfHeader(Node*& init, Node*& cond) {
    init = nullptr;
    cond = nullptr;
    if (tok_ == Tok::LBRACE) {
      error(pos_, "missing condition in if statement");
      cond = bad(Kind::BadExpr, pos_, pos_);
      return;
    }
    int prevLev = exprLev_;
    exprLev_ = -1;
    if (tok_ != Tok::SEMICOLON) {
      if (tok_ == Tok::VAR) {
        next();
        error(pos_, "var declaration not allowed in 'IF' initializer");
      }
      init = parseSimpleStmt(SimpleMode::basic);
    }
    // Without a ';' the statement read is the condition; after one, the
    // condition follows, and a missing one is reported at the ';' (which may
    // be a line end).
    Node* condStmt = nullptr;
    Pos semiPos = noPos;
    std::string_view semiLit;
    if (tok_ != Tok::LBRACE) {
      if (tok_ == Tok::SEMICOLON) {
        semiPos = pos_;
        semiLit = lit_;
        next();
      } else {
        expect(Tok::SEMICOLON);
      }
      if (tok_ != Tok::LBRACE) condStmt = parseSimpleStmt(SimpleMode::basic);
    } else {
      condStmt = init;
      init = nullptr;
    }
    if (condStmt) {
      cond = makeExpr(condStmt, "boolean expression");
    } else if (semiPos != noPos) {
      if (semiLit == "\n")
        error(semiPos, "unexpected newline, expecting { after if clause");
      else
        error(semiPos, "missing condition in if statement");
    }
    if (!cond) cond = bad(Kind::BadExpr, pos_, pos_);
    exprLev_ = prevLev;
  }

  Node* parseIfStmt() {
    Nest nest(*this);
    Node* s = make(Kind::IfStmt);
    s->pos = expect(Tok::IF);
    parseIfHeader(s->init, s->cond);
    s->body = parseBlockStmt();
    if (tok_ == Tok::ELSE) {
      next();
      if (tok_ == Tok::IF) {
        elseBranch(s) = parseIfStmt();
      } else if (tok_ == Tok::LBRACE) {
        elseBranch(s) = parseBlockStmt();
        expectSemi();
      } else {
        errorExpected(pos_, "if statement or block");
        elseBranch(s) = bad(Kind::BadStmt, pos_, pos_);
      }
    } else {
      expectSemi();
    }
    return s;
  }

  // case x, y: or default:; a type switch's cases list types.
  Node* parseCaseClause(bool typeSwitch) {
    Node* c = make(Kind::CaseClause);
    c->pos = pos_;
    if (tok_ == Tok::CASE) {
      next();
      if (typeSwitch) {
        c->list.push_back(parseType());
        while (tok_ == Tok::COMMA) {
          next();
          c->list.push_back(parseType());
        }
      } else {
        c->list = parseList(true);
      }
    } else {
      expect(Tok::DEFAULT);
    }
    colon(c) = expect(Tok::COLON);
    clauseBody(c) = parseStmtList();
    return c;
  }

  static bool isTypeSwitchAssert(Node* x) {
    return x->kind == Kind::TypeAssertExpr && x->type == nullptr;
  }

  // x.(type) or v := x.(type): the switch is a type switch.
  bool isTypeSwitchGuard(Node* s) {
    if (!s) return false;
    if (s->kind == Kind::ExprStmt) return isTypeSwitchAssert(s->x);
    if (s->kind == Kind::AssignStmt && lhs(s).size() == 1 && rhs(s).size() == 1 &&
        isTypeSwitchAssert(rhs(s)[0])) {
      if (s->op == Tok::ASSIGN) {
        error(s->opPos, "expected ':=', found '='");
        return true;
      }
      return s->op == Tok::DEFINE;
    }
    return false;
  }

  // switch [init;] [tag] { clauses }: a tag that is a type switch guard
  // makes a type switch.
  Node* parseSwitchStmt() {
    Pos pos = expect(Tok::SWITCH);
    Node* s1 = nullptr;
    Node* s2 = nullptr;
    if (tok_ != Tok::LBRACE) {
      int prevLev = exprLev_;
      exprLev_ = -1;
      // The statement before a ';' is the init statement, the one after
      // (or the only one) the tag.
      if (tok_ != Tok::SEMICOLON) s2 = parseSimpleStmt(SimpleMode::basic);
      if (tok_ == Tok::SEMICOLON) {
        next();
        s1 = s2;
        s2 = nullptr;
        if (tok_ != Tok::LBRACE) s2 = parseSimpleStmt(SimpleMode::basic);
      }
      exprLev_ = prevLev;
    }
    bool typeSwitch = isTypeSwitchGuard(s2);
    Node* body = make(Kind::BlockStmt);
    body->open = expect(Tok::LBRACE);
    while (tok_ == Tok::CASE || tok_ == Tok::DEFAULT)
      body->list.push_back(parseCaseClause(typeSwitch));
    body->close = expect(Tok::RBRACE);
    expectSemi();
    if (typeSwitch) {
      Node* s = make(Kind::TypeSwitchStmt);
      s->pos = pos;
      s->init = s1;
      assign(s) = s2;
      s->body = body;
      return s;
    }
    Node* s = make(Kind::SwitchStmt);
    s->pos = pos;
    s->init = s1;
    tag(s) = makeExpr(s2, "switch expression");
    s->body = body;
    return s;
  }

  // A select clause: a send, a receive (maybe assigned), or default.
  Node* parseCommClause() {
    Node* c = make(Kind::CommClause);
    c->pos = pos_;
    if (tok_ == Tok::CASE) {
      next();
      auto list = parseList(false);
      if (tok_ == Tok::ARROW) {
        if (list.size() > 1) errorExpected(nodePos(list[0]), "1 expression");
        Node* s = make(Kind::SendStmt);
        chan(s) = list[0];
        arrow(s) = pos_;
        next();
        value(s) = parseRhs();
        comm(c) = s;
      } else if (tok_ == Tok::ASSIGN || tok_ == Tok::DEFINE) {
        Tok tok = tok_;
        if (list.size() > 2) {
          errorExpected(nodePos(list[0]), "1 or 2 expressions");
          list.resize(2);
        }
        Node* as = make(Kind::AssignStmt);
        as->opPos = pos_;
        as->op = tok;
        next();
        lhs(as) = std::move(list);
        rhs(as).push_back(parseRhs());
        if (tok == Tok::DEFINE) checkAssignStmt(as);
        comm(c) = as;
      } else {
        if (list.size() > 1) errorExpected(nodePos(list[0]), "1 expression");
        Node* s = make(Kind::ExprStmt);
        s->x = list[0];
        comm(c) = s;
      }
    } else {
      expect(Tok::DEFAULT);
    }
    colon(c) = expect(Tok::COLON);
    clauseBody(c) = parseStmtList();
    return c;
  }

  Node* parseSelectStmt() {
    Node* s = make(Kind::SelectStmt);
    s->pos = expect(Tok::SELECT);
    Node* body = make(Kind::BlockStmt);
    body->open = expect(Tok::LBRACE);
    while (tok_ == Tok::CASE || tok_ == Tok::DEFAULT) body->list.push_back(parseCommClause());
    body->close = expect(Tok::RBRACE);
    expectSemi();
    s->body = body;
    return s;
  }

  // for {}, for cond {}, for init; cond; post {}, or for k, v := range x {}.
  Node* parseForStmt() {
    Pos pos = expect(Tok::FOR);
    Node *s1 = nullptr, *s2 = nullptr, *s3 = nullptr;
    bool isRange = false;
    if (tok_ != Tok::LBRACE) {
      int prevLev = exprLev_;
      exprLev_ = -1;
      if (tok_ != Tok::SEMICOLON) {
        // "for range x": a range clause without key and value.
        if (tok_ == Tok::RANGE) {
          Node* r = make(Kind::UnaryExpr);
          r->pos = pos_;
          r->op = Tok::RANGE;
          next();
          r->x = parseRhs();
          s2 = make(Kind::AssignStmt);
          rhs(s2).push_back(r);
          isRange = true;
        } else {
          s2 = parseSimpleStmt(SimpleMode::rangeOk, &isRange);
        }
      }
      // A ';': the three-clause form, the statement read was the init.
      if (!isRange && tok_ == Tok::SEMICOLON) {
        next();
        s1 = s2;
        s2 = nullptr;
        if (tok_ != Tok::SEMICOLON) s2 = parseSimpleStmt(SimpleMode::basic);
        expectSemi();
        if (tok_ != Tok::LBRACE) s3 = parseSimpleStmt(SimpleMode::basic);
      }
      exprLev_ = prevLev;
    }
    Node* body = parseBlockStmt();
    expectSemi();
    // The range clause was parsed as an assignment: its left side gives the
    // key and value, at most two.
    if (isRange) {
      Node* as = s2;
      Node* k = nullptr;
      Node* v = nullptr;
      switch (lhs(as).size()) {
        case 0:
          break;
        case 1:
          k = lhs(as)[0];
          break;
        case 2:
          k = lhs(as)[0];
          v = lhs(as)[1];
          break;
        default:
          errorExpected(nodePos(lhs(as).back()), "at most 2 expressions");
          return bad(Kind::BadStmt, pos, nodeEnd(body));
      }
      Node* r = make(Kind::RangeStmt);
      r->pos = pos;
      key(r) = k;
      value(r) = v;
      r->opPos = as->opPos;
      r->op = as->op;
      rangeX(r) = rhs(as)[0]->x;
      r->body = body;
      return r;
    }
    Node* f = make(Kind::ForStmt);
    f->pos = pos;
    f->init = s1;
    f->cond = makeExpr(s2, "boolean or range expression");
    f->post = s3;
    f->body = body;
    return f;
  }

  Node* parseStmt() {
    Nest nest(*this);
    switch (tok_) {
      case Tok::CONST:
      case Tok::TYPE:
      case Tok::VAR: {
        Node* s = make(Kind::DeclStmt);
        declOf(s) = parseDecl(stmtStart);
        return s;
      }
      case Tok::IDENT:
      case Tok::INT:
      case Tok::FLOAT:
      case Tok::IMAG:
      case Tok::CHAR:
      case Tok::STRING:
      case Tok::FUNC:
      case Tok::LPAREN:
      case Tok::LBRACK:
      case Tok::STRUCT:
      case Tok::MAP:
      case Tok::CHAN:
      case Tok::INTERFACE:
      case Tok::ADD:
      case Tok::SUB:
      case Tok::MUL:
      case Tok::AND:
      case Tok::XOR:
      case Tok::ARROW:
      case Tok::NOT: {
        Node* s = parseSimpleStmt(SimpleMode::labelOk);
        if (s->kind != Kind::LabeledStmt) expectSemi();
        return s;
      }
      case Tok::GO:
      case Tok::DEFER:
        return parseGoOrDefer(tok_);
      case Tok::RETURN:
        return parseReturnStmt();
      case Tok::BREAK:
      case Tok::CONTINUE:
      case Tok::GOTO:
      case Tok::FALLTHROUGH:
        return parseBranchStmt(tok_);
      case Tok::LBRACE: {
        Node* s = parseBlockStmt();
        expectSemi();
        return s;
      }
      case Tok::IF:
        return parseIfStmt();
      case Tok::SWITCH:
        return parseSwitchStmt();
      case Tok::SELECT:
        return parseSelectStmt();
      case Tok::FOR:
        return parseForStmt();
      case Tok::SEMICOLON: {
        Node* s = make(Kind::EmptyStmt);
        s->pos = pos_;
        implicit(s) = lit_ == "\n";
        next();
        return s;
      }
      // A label right before '}' labels an empty statement no ';' ends.
      case Tok::RBRACE: {
        Node* s = make(Kind::EmptyStmt);
        s->pos = pos_;
        implicit(s) = true;
        return s;
      }
      default: {
        Pos pos = pos_;
        errorExpected(pos, "statement");
        advance(stmtStart);
        return bad(Kind::BadStmt, pos, pos_);
      }
    }
  }

  // ---- declarations ----

  // [name | .] "path"; a path Go does not accept is an error here.
  Node* parseImportSpec(CommentGroup* doc) {
    Node* name = nullptr;
    if (tok_ == Tok::IDENT) {
      name = parseIdent();
    } else if (tok_ == Tok::PERIOD) {
      name = ident(pos_, ".");
      next();
    }
    Pos pos = pos_;
    std::string_view pathLit;
    if (tok_ == Tok::STRING) {
      pathLit = lit_;
      if (!isValidImportPath(unquote(pathLit)))
        error(pos, "invalid import path: " + std::string(pathLit));
      next();
    } else {
      expect(Tok::STRING);
    }
    expectSemi();
    Node* s = make(Kind::ImportSpec);
    s->doc = doc;
    s->name = name;
    Node* lit = make(Kind::BasicLit);
    lit->pos = pos;
    lit->op = Tok::STRING;
    lit->text = pathLit;
    path(s) = lit;
    s->comment = lineComment_;
    return s;
  }

  // Names, type, values. A const without values repeats the ones before
  // it, so only the group's first (iota 0), or one with a type, needs them;
  // a var needs a type or values.
  Node* parseValueSpec(CommentGroup* doc, Tok keyword, int iota) {
    Node* s = make(Kind::ValueSpec);
    s->doc = doc;
    names(s) = parseIdentList();
    Pos pos = names(s)[0]->pos;
    if (keyword == Tok::CONST) {
      if (tok_ != Tok::END && tok_ != Tok::SEMICOLON && tok_ != Tok::RPAREN) {
        s->type = tryIdentOrType();
        if (tok_ == Tok::ASSIGN) {
          next();
          values(s) = parseList(true);
        }
      }
    } else {
      if (tok_ != Tok::ASSIGN) s->type = tryIdentOrType();
      if (tok_ == Tok::ASSIGN) {
        next();
        values(s) = parseList(true);
      }
    }
    expectSemi();
    if (keyword == Tok::CONST) {
      if (values(s).empty() && (iota == 0 || s->type)) error(pos, "missing constant value");
    } else if (!s->type && values(s).empty()) {
      error(pos, "missing variable type or initialization");
    }
    s->comment = lineComment_;
    return s;
  }

  // Splits x into a type parameter name and its constraint when possible:
  // "type T[P *struct{}]" has type parameters, "type T[N * M]" is an array
  // type. force: the list goes on (a comma follows): type parameters.
  Node* extractName(Node* x, bool force, Node*& expr) {
    expr = x;
    switch (x->kind) {
      case Kind::Ident:
        expr = nullptr;
        return x;
      case Kind::BinaryExpr:
        if (x->op == Tok::MUL) {
          if (x->x->kind == Kind::Ident && (force || isTypeElem(x->y))) {
            Node* star = make(Kind::StarExpr);
            star->pos = x->opPos;
            star->x = x->y;
            expr = star;
            return x->x;
          }
        } else if (x->op == Tok::OR) {
          Node* left = nullptr;
          Node* name = extractName(x->x, force || isTypeElem(x->y), left);
          if (name && left) {
            Node* op = make(Kind::BinaryExpr);
            *op = *x;
            op->x = left;
            expr = withStart(op);
            return name;
          }
          expr = x;
        }
        break;
      case Kind::CallExpr:
        if (fun(x)->kind == Kind::Ident && args(x).size() == 1 && x->ellipsis == noPos &&
            (force || isTypeElem(args(x)[0]))) {
          expr = args(x)[0];
          return fun(x);
        }
        break;
      default:
        break;
    }
    return nullptr;
  }

  void parseGenericType(Node* item, Pos openPos, Node* name0, Node* typ0) {
    auto list = parseParameterList(name0, typ0, Tok::RBRACK);
    Pos closePos = expect(Tok::RBRACK);
    typeParams(item) = fieldList(openPos, std::move(list), closePos);
    if (tok_ == Tok::ASSIGN) {
      assignPos(item) = pos_;
      next();
    }
    item->type = parseType();
  }

  Node* parseTypeSpec(CommentGroup* doc) {
    Node* item = make(Kind::TypeSpec);
    item->doc = doc;
    item->name = parseIdent();
    // "type T[": type parameters or an array type, told apart by what
    // follows the '['.
    if (tok_ == Tok::LBRACK) {
      Pos lbrack = pos_;
      next();
      if (tok_ == Tok::IDENT) {
        // Read as an expression first (an array length would be one), then
        // split into a parameter name and constraint if it can be one. A
        // lone name followed by ']' is an array length: [N]T.
        Node* x = parseIdent();
        if (tok_ != Tok::LBRACK) {
          exprLev_++;
          Node* lhs = parsePrimaryExpr(x);
          x = parseBinaryExpr(lhs, lowestPrec + 1, false);
          exprLev_--;
        }
        Node* ptype = nullptr;
        Node* pname = extractName(x, tok_ == Tok::COMMA, ptype);
        if (pname && (ptype || tok_ != Tok::RBRACK)) {
          parseGenericType(item, lbrack, pname, ptype);
        } else {
          item->type = parseArrayType(lbrack, x);
        }
      } else {
        item->type = parseArrayType(lbrack, nullptr);
      }
    } else {
      // type T = U declares an alias.
      if (tok_ == Tok::ASSIGN) {
        assignPos(item) = pos_;
        next();
      }
      item->type = parseType();
    }
    expectSemi();
    item->comment = lineComment_;
    return item;
  }

  Node* parseSpec(CommentGroup* doc, Tok keyword, int iota) {
    switch (keyword) {
      case Tok::IMPORT:
        return parseImportSpec(doc);
      case Tok::TYPE:
        return parseTypeSpec(doc);
      default:
        return parseValueSpec(doc, keyword, iota);
    }
  }

  // const, var, type or import: one spec, or a group in parentheses whose
  // specs take their doc comments; iota counts a group's specs.
  Node* parseGenDecl(Tok keyword) {
    Node* d = make(Kind::GenDecl);
    d->doc = leadComment_;
    d->pos = expect(keyword);
    d->op = keyword;
    if (tok_ == Tok::LPAREN) {
      d->open = pos_;
      next();
      for (int iota = 0; tok_ != Tok::RPAREN && tok_ != Tok::END; iota++)
        specs(d).push_back(parseSpec(leadComment_, keyword, iota));
      d->close = expect(Tok::RPAREN);
      expectSemi();
    } else {
      specs(d).push_back(parseSpec(nullptr, keyword, 0));
    }
    return d;
  }

  // func [(recv)] name[type params](params) results [body]. A method has
  // no type parameters; a body after a line end is reported and kept.
  Node* parseFuncDecl() {
    Node* d = make(Kind::FuncDecl);
    d->doc = leadComment_;
    Pos pos = expect(Tok::FUNC);
    if (tok_ == Tok::LPAREN) parseParameters(false, nullptr, &recv(d));
    d->name = parseIdent();
    Node* tparams = nullptr;
    Node* paramList = nullptr;
    parseParameters(true, &tparams, &paramList);
    if (recv(d) && tparams) {
      error(tparams->open, "method must have no type parameters");
      tparams = nullptr;
    }
    Node* resultList = parseResult();
    if (tok_ == Tok::LBRACE) {
      d->body = parseBlockStmt();
      expectSemi();
    } else if (tok_ == Tok::SEMICOLON) {
      next();
      if (tok_ == Tok::LBRACE) {
        error(pos_, "unexpected semicolon or newline before {");
        d->body = parseBlockStmt();
        expectSemi();
      }
    } else {
      expectSemi();
    }
    Node* t = make(Kind::FuncType);
    t->pos = pos;
    typeParams(t) = tparams;
    params(t) = paramList;
    results(t) = resultList;
    d->type = t;
    return d;
  }

  Node* parseDecl(std::initializer_list<Tok> sync) {
    switch (tok_) {
      case Tok::CONST:
      case Tok::VAR:
      case Tok::TYPE:
        return parseGenDecl(tok_);
      case Tok::FUNC:
        return parseFuncDecl();
      default: {
        Pos pos = pos_;
        errorExpected(pos, "declaration");
        advance(sync);
        return bad(Kind::BadDecl, pos, pos_);
      }
    }
  }

  // The package clause, the imports, then the other declarations. An error
  // in the package clause ends the parse: it is not Go text.
  Node* parseFile() {
    // Errors in the first token: most likely no Go source at all.
    if (!errors_.list.empty()) return nullptr;
    Node* f = make(Kind::File);
    f->doc = leadComment_;
    f->pos = expect(Tok::PACKAGE);
    f->name = parseIdent();
    expectSemi();
    if (!errors_.list.empty()) return nullptr;
    while (tok_ == Tok::IMPORT) decls(f).push_back(parseGenDecl(Tok::IMPORT));
    while (tok_ != Tok::END) decls(f).push_back(parseDecl(declStart));
    return f;
  }

  Source& src_;
  Arena& arena_;      // where the nodes go
  StackLimit stack_;  // input nested deeper than this is refused
  ErrorList errors_;  // errors of the scanner and the parser
  Scanner scanner_;
  // The current token.
  Pos pos_ = noPos;
  Tok tok_ = Tok::ILLEGAL;
  std::string_view lit_;
  CommentGroup* leadComment_ = nullptr;  // the doc comment just before the current token
  CommentGroup* lineComment_ = nullptr;  // the comment after the previous token on its line
  std::vector<CommentGroup*> comments_;  // all groups in source order
  // < 0 in a control clause (a '{' is the block's), > 0 inside parentheses,
  // brackets and braces (it is a composite literal's again), 0 elsewhere.
  int exprLev_ = 0;
  bool inRhs_ = false;   // on the right of an assignment: '=' there reads as '=='
  Pos syncPos_ = noPos;  // where the last resynchronization stopped
  int syncCnt_ = 0;      // how often in a row it stopped there
  int nest_ = 0;         // nesting levels now open, as Go counts them
  int maxNest_ = 0;      // deepest nesting reached
};

}  // namespace

bool isValidImportPath(std::string_view path) {
  static constexpr std::string_view illegal = "!\"#$%&'()*,:;<=>?[\\]^{|}`";
  if (path.empty()) return false;
  for (size_t i = 0; i < path.size();) {
    int w;
    char32_t r = decodeRune(path, i, w);
    if (!isUnicodeGraphic(r) || isUnicodeSpaceRune(r) || r == 0xFFFD ||
        (r < 0x80 && illegal.find(static_cast<char>(r)) != illegal.npos))
      return false;
    i += w;
  }
  return true;
}

ParseResult parseFile(Source& src, Arena& arena, StackLimit stack) {
  return Parser(src, arena, stack).run();
}

}  // namespace apikit::gofmt
