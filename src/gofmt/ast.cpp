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
        if (!n->type) return n->open;
        n = n->type;
        continue;
      case Kind::ParenExpr:
        return n->open;
      case Kind::SelectorExpr:
      case Kind::IndexExpr:
      case Kind::IndexListExpr:
      case Kind::SliceExpr:
      case Kind::TypeAssertExpr:
      case Kind::CallExpr:
      case Kind::BinaryExpr:
      case Kind::KeyValueExpr:
        if (n->pos != noPos) return n->pos;
        n = n->x;
        continue;
      case Kind::ExprStmt:
      case Kind::SendStmt:
      case Kind::IncDecStmt:
      case Kind::DeclStmt:
        n = n->x;
        continue;
      case Kind::FuncType:
        if (n->pos != noPos) return n->pos;
        if (!n->x) return noPos;
        n = n->x;
        continue;
      case Kind::LabeledStmt:
        return n->name->pos;
      case Kind::AssignStmt:
        if (n->list.empty()) return noPos;
        n = n->list[0];
        continue;
      case Kind::BlockStmt:
        return n->open;
      case Kind::Field:
        if (!n->list.empty()) return n->list[0]->pos;
        if (!n->type) return noPos;
        n = n->type;
        continue;
      case Kind::FieldList:
        if (n->open != noPos) return n->open;
        if (n->list.empty()) return noPos;
        n = n->list[0];
        continue;
      case Kind::ImportSpec:
        return n->name ? n->name->pos : n->x->pos;
      case Kind::ValueSpec:
        return n->list[0]->pos;
      case Kind::TypeSpec:
        return n->name->pos;
      case Kind::FuncDecl:
        n = n->type;
        continue;
      default:
        return n->pos;
    }
  }
}

Pos nodeEnd(const Node* n) {
  for (;;) {
    const Node* next = nullptr;
    switch (n->kind) {
      case Kind::BadExpr:
      case Kind::BadStmt:
      case Kind::BadDecl:
        return n->endPos;
      case Kind::Ident:
      case Kind::BasicLit:
        return n->pos + static_cast<Pos>(n->text.size());
      case Kind::Ellipsis:
        if (!n->x) return n->pos + 3;
        next = n->x;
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
        if (n->close != noPos) return n->close + 1;
        if (n->list.empty()) return n->open + 1;
        next = n->list.back();
        break;
      case Kind::SelectorExpr:
        next = n->name;
        break;
      case Kind::StarExpr:
      case Kind::UnaryExpr:
      case Kind::StructType:
      case Kind::InterfaceType:
      case Kind::DeclStmt:
      case Kind::LabeledStmt:
      case Kind::ExprStmt:
      case Kind::GoStmt:
      case Kind::DeferStmt:
        next = n->x;
        break;
      case Kind::BinaryExpr:
      case Kind::KeyValueExpr:
      case Kind::ArrayType:
      case Kind::MapType:
      case Kind::ChanType:
      case Kind::SendStmt:
        next = n->y;
        break;
      case Kind::FuncType:
        next = n->y ? n->y : n->x;
        break;
      case Kind::EmptyStmt:
        return n->incomplete ? n->pos : n->pos + 1;
      case Kind::IncDecStmt:
        return n->opPos + 2;
      case Kind::AssignStmt:
        next = n->list2.back();
        break;
      case Kind::ReturnStmt:
        if (n->list.empty()) return n->pos + 6;
        next = n->list.back();
        break;
      case Kind::BranchStmt:
        if (!n->name) return n->pos + static_cast<Pos>(tokString(n->op).size());
        next = n->name;
        break;
      case Kind::IfStmt:
        next = n->post ? n->post : n->body;
        break;
      case Kind::CaseClause:
      case Kind::CommClause:
        if (n->list2.empty()) return n->opPos + 1;
        next = n->list2.back();
        break;
      case Kind::SwitchStmt:
      case Kind::TypeSwitchStmt:
      case Kind::SelectStmt:
      case Kind::ForStmt:
      case Kind::RangeStmt:
        next = n->body;
        break;
      case Kind::Field:
        next = n->y ? n->y : n->type;
        if (!next && !n->list.empty()) next = n->list.back();
        if (!next) return noPos;
        break;
      case Kind::FieldList:
        if (n->close != noPos) return n->close + 1;
        if (n->list.empty()) return noPos;
        next = n->list.back();
        break;
      case Kind::ImportSpec:
        if (n->endPos != noPos) return n->endPos;
        next = n->x;
        break;
      case Kind::ValueSpec:
        next = !n->list2.empty() ? n->list2.back() : n->type ? n->type : n->list.back();
        break;
      case Kind::TypeSpec:
        next = n->type;
        break;
      case Kind::GenDecl:
        if (n->close != noPos) return n->close + 1;
        next = n->list[0];
        break;
      case Kind::FuncDecl:
        next = n->body ? n->body : n->type;
        break;
      case Kind::File:
        next = n->list.empty() ? n->name : n->list.back();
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
        if (isTypeElem(x->y)) return true;
        x = x->x;
        continue;
      case Kind::UnaryExpr:
        return x->op == Tok::TILDE;
      case Kind::ParenExpr:
        x = x->x;
        continue;
      default:
        return false;
    }
  }
}

}  // namespace apikit::gofmt
