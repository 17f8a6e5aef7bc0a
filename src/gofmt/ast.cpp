// Mirrors go/ast/ast.go of Go 1.19 (Pos and End of every node); function names match.
#include "gofmt/ast.h"

namespace apikit::gofmt {

// Both walk down the tree in a loop: a chain of a hundred thousand operators
// needs no stack.
Pos nodePos(const Node* n) {
  for (;;) {
    switch (n->kind) {
      case Kind::FuncLit:
        n = n->type;
        continue;
      case Kind::CompositeLit:
        // An element whose type is left out begins at its brace, as the inner {1} of [][]int{{1}}
        // does.
        if (!n->type) return n->open;
        n = n->type;
        continue;
      case Kind::ParenExpr:
        return n->open;
      // Expressions that begin with their first operand record where they
      // begin (the parser's withStart); otherwise it is walked down to.
      case Kind::SelectorExpr:
      case Kind::IndexExpr:
      case Kind::IndexListExpr:
      case Kind::SliceExpr:
      case Kind::TypeAssertExpr:
      case Kind::BinaryExpr:
        if (n->pos != noPos) return n->pos;
        n = n->x;
        continue;
      case Kind::CallExpr:
        if (n->pos != noPos) return n->pos;
        n = fun(n);
        continue;
      case Kind::KeyValueExpr:
        if (n->pos != noPos) return n->pos;
        n = key(n);
        continue;
      case Kind::ExprStmt:
      case Kind::IncDecStmt:
        n = n->x;
        continue;
      case Kind::SendStmt:
        n = chan(n);
        continue;
      case Kind::DeclStmt:
        n = declOf(n);
        continue;
      case Kind::FuncType:
        // A signature without the func keyword, such as an interface method's, begins at its
        // parameter list.
        if (n->pos != noPos) return n->pos;
        if (!params(n)) return noPos;
        n = params(n);
        continue;
      case Kind::LabeledStmt:
        return label(n)->pos;
      case Kind::AssignStmt:
        if (lhs(n).empty()) return noPos;
        n = lhs(n)[0];
        continue;
      case Kind::BlockStmt:
        return n->open;
      case Kind::Field:
        // Names come first in a field; an embedded field or an unnamed parameter has none and
        // begins at its type.
        if (!names(n).empty()) return names(n)[0]->pos;
        if (!n->type) return noPos;
        n = n->type;
        continue;
      case Kind::FieldList:
        // A list without parentheses, such as a single bare result type, begins at its first
        // field.
        if (n->open != noPos) return n->open;
        if (n->list.empty()) return noPos;
        n = n->list[0];
        continue;
      case Kind::ImportSpec:
        return n->name ? n->name->pos : path(n)->pos;
      case Kind::ValueSpec:
        return names(n)[0]->pos;
      case Kind::TypeSpec:
        return n->name->pos;
      case Kind::FuncDecl:
        // The func keyword's position is kept in the FuncType, so a declaration is located through
        // it; the doc comment does not count.
        n = n->type;
        continue;
      default:
        return n->pos;
    }
  }
}

Pos nodeEnd(const Node* n) {
  for (;;) {
    // A case either returns the end or sets next to the child that ends last, and the loop goes on
    // from there. A child that is null falls out below as noPos.
    const Node* next = nullptr;
    switch (n->kind) {
      case Kind::BadExpr:
      case Kind::BadStmt:
      case Kind::BadDecl:
        return n->endPos;
      case Kind::Ident:
      case Kind::BasicLit:
        // Ends are exclusive: the name foo at position 10 ends at 13.
        return n->pos + static_cast<Pos>(n->text.size());
      case Kind::Ellipsis:
        if (!elt(n)) return n->pos + 3;
        next = elt(n);
        break;
      case Kind::FuncLit:
        next = n->body;
        break;
      case Kind::CompositeLit:
      case Kind::ParenExpr:
      case Kind::IndexExpr:
      case Kind::IndexListExpr:
      case Kind::SliceExpr:
      case Kind::TypeAssertExpr:
      case Kind::CallExpr:
        return n->close + 1;
      case Kind::BlockStmt:
        // Without a closing brace the block ends with its last statement, or just after the
        // opening brace when it is empty.
        if (n->close != noPos) return n->close + 1;
        if (n->list.empty()) return n->open + 1;
        next = n->list.back();
        break;
      case Kind::SelectorExpr:
        next = sel(n);
        break;
      case Kind::StarExpr:
      case Kind::UnaryExpr:
      case Kind::ExprStmt:
        next = n->x;
        break;
      case Kind::StructType:
        next = fields(n);
        break;
      case Kind::InterfaceType:
        next = methods(n);
        break;
      case Kind::DeclStmt:
        next = declOf(n);
        break;
      case Kind::LabeledStmt:
        next = labeledStmt(n);
        break;
      case Kind::GoStmt:
      case Kind::DeferStmt:
        next = call(n);
        break;
      case Kind::BinaryExpr:
        next = n->y;
        break;
      case Kind::ArrayType:
        next = elt(n);
        break;
      case Kind::KeyValueExpr:
      case Kind::MapType:
      case Kind::ChanType:
      case Kind::SendStmt:
        next = value(n);
        break;
      case Kind::FuncType:
        // Results follow the parameters, so they decide the end when there are any.
        next = results(n) ? results(n) : params(n);
        break;
      case Kind::EmptyStmt:
        // An implicit empty statement has no semicolon in the source and so no width; a written
        // one is one byte wide.
        return implicit(n) ? n->pos : n->pos + 1;
      case Kind::IncDecStmt:
        return n->opPos + 2;
      case Kind::AssignStmt:
        // The right side must not be empty, since back() on an empty list is undefined.
        next = rhs(n).back();
        break;
      case Kind::ReturnStmt:
        // A bare return is its six-byte keyword: at position 20 it ends at 26.
        if (returnResults(n).empty()) return n->pos + 6;
        next = returnResults(n).back();
        break;
      case Kind::BranchStmt:
        if (!label(n)) return n->pos + static_cast<Pos>(tokString(n->op).size());
        next = label(n);
        break;
      case Kind::IfStmt:
        next = elseBranch(n) ? elseBranch(n) : n->body;
        break;
      case Kind::CaseClause:
      case Kind::CommClause:
        // With no statements the clause ends after its colon, not after its last expression.
        if (clauseBody(n).empty()) return colon(n) + 1;
        next = clauseBody(n).back();
        break;
      case Kind::SwitchStmt:
      case Kind::TypeSwitchStmt:
      case Kind::SelectStmt:
      case Kind::ForStmt:
      case Kind::RangeStmt:
        next = n->body;
        break;
      case Kind::Field:
        // Tried from last to first in source order: the tag, then the type, then the last name.
        next = tag(n) ? tag(n) : n->type;
        if (!next && !names(n).empty()) next = names(n).back();
        if (!next) return noPos;
        break;
      case Kind::FieldList:
        if (n->close != noPos) return n->close + 1;
        if (n->list.empty()) return noPos;
        next = n->list.back();
        break;
      case Kind::ImportSpec:
        // A recorded end takes precedence over the one worked out from the path literal.
        if (n->endPos != noPos) return n->endPos;
        next = path(n);
        break;
      case Kind::ValueSpec:
        // In a, b int = 1, 2 the end is that of 2; without values it is that of int, and without a
        // type that of b.
        next = !values(n).empty() ? values(n).back() : n->type ? n->type : names(n).back();
        break;
      case Kind::TypeSpec:
        next = n->type;
        break;
      case Kind::GenDecl:
        if (n->close != noPos) return n->close + 1;
        // A declaration without parentheses ends with its first spec, so at least one must be
        // there.
        next = specs(n)[0];
        break;
      case Kind::FuncDecl:
        // A function declared without a body ends with its signature.
        next = n->body ? n->body : n->type;
        break;
      case Kind::File:
        next = decls(n).empty() ? n->name : decls(n).back();
        break;
    }
    if (!next) return noPos;
    n = next;
  }
}

// Whether x can only be a type element (of a constraint), not a value.
// Left operands and parentheses are followed in a loop, so that only right
// operands, as deep as the parse went, take stack.
bool isTypeElem(const Node* x) {
  for (;;) {
    switch (x->kind) {
      case Kind::ArrayType:
      case Kind::StructType:
      case Kind::FuncType:
      case Kind::InterfaceType:
      case Kind::MapType:
      case Kind::ChanType:
        return true;
      case Kind::BinaryExpr:
        // The right operand alone can settle it: T | ~int is a type element because of ~int,
        // whatever T is.
        if (isTypeElem(x->y)) return true;
        x = x->x;
        continue;
      case Kind::UnaryExpr:
        return x->op == Tok::TILDE;
      case Kind::ParenExpr:
        x = x->x;
        continue;
      default:
        // A plain name may be a type or a value, so int | string gives false: the syntax alone
        // does not tell.
        return false;
    }
  }
}

}  // namespace apikit::gofmt
