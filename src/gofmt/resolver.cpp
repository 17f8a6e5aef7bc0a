// Mirrors go/parser/resolver.go of Go 1.19, for its scope depth limit; function names match.
#include "gofmt/resolver.h"

namespace apikit::gofmt {

namespace {

// Go's name resolution, run after parsing, opens one scope per function,
// block, control statement clause, struct and interface type, and gives up
// beyond 1000 nested scopes. This walks the tree in the same order and finds
// the first scope past that depth.
class ScopeDepth {
 public:
  explicit ScopeDepth(StackLimit stack) : stack_(stack) {}
  Pos overflow = noPos;  // the first scope past the limit
  bool tooDeep = false;  // the walk ran out of stack at `overflow`

  bool file(const Node* f) {
    for (const Node* d : decls(f))
      if (!walk(d)) return false;
    return true;
  }

 private:
  static constexpr int maxDepth = 1000;

  bool open(Pos pos) {
    if (++depth_ > maxDepth) {
      overflow = pos;
      return false;
    }
    return true;
  }

  bool all(const NodeList& list) {
    for (const Node* n : list)
      if (!walk(n)) return false;
    return true;
  }

  bool fieldTypes(const Node* fl) {
    if (!fl) return true;
    for (const Node* f : fl->list) {
      if (!walk(f->type)) return false;
    }
    return true;
  }

  bool funcType(const Node* t) { return fieldTypes(params(t)) && fieldTypes(results(t)); }

  bool walk(const Node* n) {
    if (!n) return true;
    if (stack_.reached()) {
      overflow = nodePos(n);
      tooDeep = true;
      return false;
    }
    int saved = depth_;
    bool ok = visit(n);
    depth_ = saved;
    return ok;
  }

  bool visit(const Node* n) {
    switch (n->kind) {
      case Kind::FuncLit:
        return open(nodePos(n)) && funcType(n->type) && all(n->body->list);
      case Kind::StructType:
        return open(n->pos) && fieldTypes(fields(n));
      case Kind::InterfaceType:
        return open(n->pos) && fieldTypes(methods(n));
      case Kind::FuncType:
        return open(nodePos(n)) && funcType(n);
      case Kind::SelectorExpr:
      case Kind::ParenExpr:
        return walk(n->x);
      case Kind::CompositeLit:
        // Keys that are plain names may be field names: not resolved.
        if (!walk(n->type)) return false;
        for (const Node* e : elts(n)) {
          if (e->kind == Kind::KeyValueExpr) {
            if (key(e)->kind != Kind::Ident && !walk(key(e))) return false;
            if (!walk(value(e))) return false;
          } else if (!walk(e)) {
            return false;
          }
        }
        return true;
      case Kind::AssignStmt:  // what := declares is no use of a name
        return all(rhs(n)) && (n->op == Tok::DEFINE || all(lhs(n)));
      case Kind::BlockStmt:
        return open(n->open) && all(n->list);
      case Kind::IfStmt:
        return open(n->pos) && walk(n->init) && walk(n->cond) && walk(n->body) &&
               walk(elseBranch(n));
      case Kind::CaseClause:
        return all(n->list) && open(n->pos) && all(clauseBody(n));
      // A switch with an init statement opens a second scope for its tag.
      case Kind::SwitchStmt:
        if (!open(n->pos) || !walk(n->init)) return false;
        if (tag(n)) {
          if (n->init && !open(nodePos(tag(n)))) return false;
          if (!walk(tag(n))) return false;
        }
        return all(n->body->list);
      case Kind::TypeSwitchStmt:
        if (n->init && (!open(n->pos) || !walk(n->init))) return false;
        return open(nodePos(assign(n))) && walk(assign(n)) && all(n->body->list);
      case Kind::CommClause:
        return open(n->pos) && walk(comm(n)) && all(clauseBody(n));
      case Kind::SelectStmt:
        return all(n->body->list);
      case Kind::ForStmt:
        return open(n->pos) && walk(n->init) && walk(n->cond) && walk(n->post) && walk(n->body);
      case Kind::RangeStmt:
        return open(n->pos) && walk(rangeX(n)) && walk(key(n)) && walk(value(n)) && walk(n->body);
      case Kind::GenDecl:
        for (const Node* item : specs(n)) {
          if (item->kind == Kind::ValueSpec) {
            if (!all(values(item)) || !walk(item->type)) return false;
          } else if (item->kind == Kind::TypeSpec) {
            if (typeParams(item) && (!open(nodePos(item)) || !fieldTypes(typeParams(item))))
              return false;
            if (!walk(item->type)) return false;
          }
        }
        return true;
      case Kind::FuncDecl:
        if (!open(nodePos(n)) || !fieldTypes(recv(n))) return false;
        if (!fieldTypes(typeParams(n->type)) || !funcType(n->type)) return false;
        return !n->body || all(n->body->list);
      case Kind::LabeledStmt:
        return walk(labeledStmt(n));
      case Kind::DeclStmt:
        return walk(declOf(n));
      // Every other node: all its children, slot by slot.
      default:
        return walk(n->x) && walk(n->y) && walk(n->type) && walk(n->init) && walk(n->cond) &&
               walk(n->post) && walk(n->body) && all(n->list) && all(n->list2);
    }
  }

  int depth_ = 1;  // scopes open; the file's own counts as the first
  StackLimit stack_;
};

}  // namespace

ScopeOverflow resolveFile(const Node* file, StackLimit stack) {
  ScopeDepth depth(stack);
  ScopeOverflow r;
  if (depth.file(file)) return r;
  r.found = true;
  r.pos = depth.overflow;
  r.tooDeep = depth.tooDeep;
  return r;
}

}  // namespace apikit::gofmt
