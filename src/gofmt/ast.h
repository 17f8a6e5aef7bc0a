// Mirrors go/ast/ast.go of Go 1.19 (one record for all node kinds); function names match.
// Syntax tree of a Go source file: one node record for every kind, its slots
// named per kind by the accessors below.
#pragma once

#include <cassert>
#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "gofmt/position.h"
#include "gofmt/token.h"

namespace apikit::gofmt {

// The node kinds, with the slots each uses. A slot is read and written under
// Go's field name: directly where the member has that name (x, y, type, name,
// body, init, cond, post, list, op, doc, comment), else through the named
// accessor below (elseBranch(s) is IfStmt.Else, kept in `post`).
enum class Kind : uint8_t {
  // expressions and types
  BadExpr,         // pos, endPos
  Ident,           // pos, text
  Ellipsis,        // pos, elt (may be null)
  BasicLit,        // pos, op = literal kind, text
  FuncLit,         // type (FuncType), body
  CompositeLit,    // type (may be null), open, elts, close, incomplete
  ParenExpr,       // open, x, close, unparened
  SelectorExpr,    // x, sel
  IndexExpr,       // x, open, index, close
  IndexListExpr,   // x, open, indices, close
  SliceExpr,       // x, open, sliceLow, sliceHigh, sliceMax, slice3, close
  TypeAssertExpr,  // x, open, type (null for .(type)), close
  CallExpr,        // fun, open, args, ellipsis, close
  StarExpr,        // pos, x
  UnaryExpr,       // pos, op, x
  BinaryExpr,      // x, opPos, op, y
  KeyValueExpr,    // key, colon, value
  ArrayType,       // pos = '[', arrayLen (null for slices, Ellipsis for [...]), elt
  StructType,      // pos, fields (FieldList), incomplete
  FuncType,        // pos = 'func' (may be noPos), typeParams, params, results (FieldLists)
  InterfaceType,   // pos, methods (FieldList), incomplete
  MapType,         // pos, key, value
  ChanType,        // pos, arrow, dir, value

  // statements
  BadStmt,         // pos, endPos
  DeclStmt,        // declOf
  EmptyStmt,       // pos, implicit
  LabeledStmt,     // label, colon, labeledStmt
  ExprStmt,        // x
  SendStmt,        // chan, arrow, value
  IncDecStmt,      // x, opPos, op
  AssignStmt,      // lhs, opPos, op, rhs
  GoStmt,          // pos, call
  DeferStmt,       // pos, call
  ReturnStmt,      // pos, returnResults
  BranchStmt,      // pos, op, label (may be null)
  BlockStmt,       // open, list, close
  IfStmt,          // pos, init, cond, body, elseBranch
  CaseClause,      // pos, list (empty for default), colon, clauseBody
  SwitchStmt,      // pos, init, tag, body
  TypeSwitchStmt,  // pos, init, assign, body
  CommClause,      // pos, comm (null for default), colon, clauseBody
  SelectStmt,      // pos, body
  ForStmt,         // pos, init, cond, post, body
  RangeStmt,       // pos, key, value, opPos, op, rangeX, body

  // declarations and other
  Field,       // doc, names, type, tag, comment
  FieldList,   // open, list, close
  ImportSpec,  // doc, name, path, comment, endPos
  ValueSpec,   // doc, names, type, values, comment
  TypeSpec,    // doc, name, typeParams, assignPos, type, comment
  BadDecl,     // pos, endPos
  GenDecl,     // doc, pos, op = keyword, open, specs, close
  FuncDecl,    // doc, recv, name, type (FuncType), body
  File,        // doc, pos = 'package', name, decls
};

struct Node;

struct Comment {
  Pos pos = noPos;
  std::string_view text;
  Pos end() const { return pos + static_cast<Pos>(text.size()); }
};

struct CommentGroup {
  std::vector<Comment> list;
  Pos pos() const { return list.front().pos; }
  Pos end() const { return list.back().end(); }
};

enum ChanDir : uint8_t { chanSend = 1, chanRecv = 2 };

// Node lists live in the parse's memory pool.
using NodeList = std::pmr::vector<Node*>;

struct Node {
  Kind kind;
  Tok op = Tok::ILLEGAL;    // operator, keyword or literal kind
  bool incomplete = false;  // a flag of the kind (Incomplete, Slice3, Implicit)
  uint8_t dir = 0;          // ChanType: ChanDir bits
  Pos pos = noPos;          // where the node (or its keyword) starts, where known
  Pos opPos = noPos;        // an operator's or separator's position
  Pos open = noPos;         // opening parenthesis, bracket or brace
  Pos close = noPos;        // its closing one
  Pos ellipsis = noPos;     // CallExpr: the "..." of the last argument
  Pos endPos = noPos;       // the end, for kinds whose end is not a child's
  std::string_view text;    // a name's or literal's text, in the source
  Node* x = nullptr;        // first operand
  Node* y = nullptr;        // second operand
  Node* type = nullptr;
  Node* name = nullptr;
  Node* body = nullptr;             // a block
  Node* init = nullptr;             // a control clause's init statement
  Node* cond = nullptr;             // its condition
  Node* post = nullptr;             // its post statement
  CommentGroup* doc = nullptr;      // the doc comment before
  CommentGroup* comment = nullptr;  // the line comment after
  NodeList list;
  NodeList list2;

  Node(Kind k, std::pmr::memory_resource* mem) : kind(k), list(mem), list2(mem) {}
};

// n itself; in builds with assertions (debug, sanitizer and fuzz builds),
// first the check that n is of one of the kinds Ks, so that a slot read under
// another kind's name fails there instead of reading what the slot holds.
template <Kind... Ks>
auto* slotOf(auto* n) {
  assert(((n->kind == Ks) || ...));
  return n;
}

// The named slots: Go's field name for what a slot holds in the kinds that
// use it that way. Each is a reference to the slot, writable through a
// non-const node.
// Ellipsis.Elt, ArrayType.Elt
auto& elt(auto* n) { return slotOf<Kind::Ellipsis, Kind::ArrayType>(n)->y; }
// CompositeLit.Elts
auto& elts(auto* n) { return slotOf<Kind::CompositeLit>(n)->list; }
// ParenExpr: X without all its parentheses
auto& unparened(auto* n) { return slotOf<Kind::ParenExpr>(n)->y; }
// SelectorExpr.Sel
auto& sel(auto* n) { return slotOf<Kind::SelectorExpr>(n)->name; }
// IndexExpr.Index
auto& index(auto* n) { return slotOf<Kind::IndexExpr>(n)->y; }
// IndexListExpr.Indices
auto& indices(auto* n) { return slotOf<Kind::IndexListExpr>(n)->list; }
// SliceExpr.Low
auto& sliceLow(auto* n) { return slotOf<Kind::SliceExpr>(n)->init; }
// SliceExpr.High
auto& sliceHigh(auto* n) { return slotOf<Kind::SliceExpr>(n)->cond; }
// SliceExpr.Max
auto& sliceMax(auto* n) { return slotOf<Kind::SliceExpr>(n)->post; }
// SliceExpr.Slice3
auto& slice3(auto* n) { return slotOf<Kind::SliceExpr>(n)->incomplete; }
// CallExpr.Fun
auto& fun(auto* n) { return slotOf<Kind::CallExpr>(n)->x; }
// CallExpr.Args
auto& args(auto* n) { return slotOf<Kind::CallExpr>(n)->list; }
// KeyValueExpr, MapType, RangeStmt .Key
auto& key(auto* n) { return slotOf<Kind::KeyValueExpr, Kind::MapType, Kind::RangeStmt>(n)->x; }
// KeyValueExpr, MapType, ChanType, SendStmt, RangeStmt .Value
auto& value(auto* n) {
  return slotOf<Kind::KeyValueExpr, Kind::MapType, Kind::ChanType, Kind::SendStmt, Kind::RangeStmt>(
             n)
      ->y;
}
// KeyValueExpr, LabeledStmt, CaseClause, CommClause .Colon
auto& colon(auto* n) {
  return slotOf<Kind::KeyValueExpr, Kind::LabeledStmt, Kind::CaseClause, Kind::CommClause>(n)
      ->opPos;
}
// ArrayType.Len
auto& arrayLen(auto* n) { return slotOf<Kind::ArrayType>(n)->x; }
// StructType.Fields
auto& fields(auto* n) { return slotOf<Kind::StructType>(n)->x; }
// InterfaceType.Methods
auto& methods(auto* n) { return slotOf<Kind::InterfaceType>(n)->x; }
// FuncType, TypeSpec .TypeParams
auto& typeParams(auto* n) { return slotOf<Kind::FuncType, Kind::TypeSpec>(n)->init; }
// FuncType.Params
auto& params(auto* n) { return slotOf<Kind::FuncType>(n)->x; }
// FuncType.Results
auto& results(auto* n) { return slotOf<Kind::FuncType>(n)->y; }
// ChanType, SendStmt .Arrow
auto& arrow(auto* n) { return slotOf<Kind::ChanType, Kind::SendStmt>(n)->opPos; }
// DeclStmt.Decl
auto& declOf(auto* n) { return slotOf<Kind::DeclStmt>(n)->x; }
// EmptyStmt.Implicit
auto& implicit(auto* n) { return slotOf<Kind::EmptyStmt>(n)->incomplete; }
// LabeledStmt, BranchStmt .Label
auto& label(auto* n) { return slotOf<Kind::LabeledStmt, Kind::BranchStmt>(n)->name; }
// LabeledStmt.Stmt
auto& labeledStmt(auto* n) { return slotOf<Kind::LabeledStmt>(n)->x; }
// SendStmt.Chan
auto& chan(auto* n) { return slotOf<Kind::SendStmt>(n)->x; }
// AssignStmt.Lhs
auto& lhs(auto* n) { return slotOf<Kind::AssignStmt>(n)->list; }
// AssignStmt.Rhs
auto& rhs(auto* n) { return slotOf<Kind::AssignStmt>(n)->list2; }
// GoStmt, DeferStmt .Call
auto& call(auto* n) { return slotOf<Kind::GoStmt, Kind::DeferStmt>(n)->x; }
// ReturnStmt.Results
auto& returnResults(auto* n) { return slotOf<Kind::ReturnStmt>(n)->list; }
// IfStmt.Else
auto& elseBranch(auto* n) { return slotOf<Kind::IfStmt>(n)->post; }
// CaseClause, CommClause .Body
auto& clauseBody(auto* n) { return slotOf<Kind::CaseClause, Kind::CommClause>(n)->list2; }
// Field, SwitchStmt .Tag
auto& tag(auto* n) { return slotOf<Kind::Field, Kind::SwitchStmt>(n)->y; }
// TypeSwitchStmt.Assign
auto& assign(auto* n) { return slotOf<Kind::TypeSwitchStmt>(n)->x; }
// CommClause.Comm
auto& comm(auto* n) { return slotOf<Kind::CommClause>(n)->x; }
// RangeStmt.X
auto& rangeX(auto* n) { return slotOf<Kind::RangeStmt>(n)->cond; }
// Field, ValueSpec .Names
auto& names(auto* n) { return slotOf<Kind::Field, Kind::ValueSpec>(n)->list; }
// ImportSpec.Path
auto& path(auto* n) { return slotOf<Kind::ImportSpec>(n)->x; }
// ValueSpec.Values
auto& values(auto* n) { return slotOf<Kind::ValueSpec>(n)->list2; }
// TypeSpec.Assign
auto& assignPos(auto* n) { return slotOf<Kind::TypeSpec>(n)->opPos; }
// GenDecl.Specs
auto& specs(auto* n) { return slotOf<Kind::GenDecl>(n)->list; }
// FuncDecl.Recv
auto& recv(auto* n) { return slotOf<Kind::FuncDecl>(n)->init; }
// File.Decls
auto& decls(auto* n) { return slotOf<Kind::File>(n)->list; }

// Position of the first byte of the node, and of the byte after it.
Pos nodePos(const Node* n);
Pos nodeEnd(const Node* n);

struct FileAst {
  Node* file = nullptr;
  std::vector<CommentGroup*> comments;  // every group, in source order
};

// Whether x can only be a type element (of a constraint), not a value.
// Left operands and parentheses are followed in a loop, so that only right
// operands, as deep as the parse went, take stack.
bool isTypeElem(const Node* x);

}  // namespace apikit::gofmt
