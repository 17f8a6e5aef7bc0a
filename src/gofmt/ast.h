// Mirrors go/ast/ast.go of Go 1.19 (one record for all node kinds); function names match.
// Syntax tree of a Go source file: one node record for every kind, its slots
// named per kind by the accessors below.
#pragma once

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

// The named slots: Go's field name for what a slot holds in the kinds that
// use it that way. Each is a reference to the slot, writable through a
// non-const node.
auto& elt(auto* n) { return n->y; }              // Ellipsis.Elt, ArrayType.Elt
auto& elts(auto* n) { return n->list; }          // CompositeLit.Elts
auto& unparened(auto* n) { return n->y; }        // ParenExpr: X without all its parentheses
auto& sel(auto* n) { return n->name; }           // SelectorExpr.Sel
auto& index(auto* n) { return n->y; }            // IndexExpr.Index
auto& indices(auto* n) { return n->list; }       // IndexListExpr.Indices
auto& sliceLow(auto* n) { return n->init; }      // SliceExpr.Low
auto& sliceHigh(auto* n) { return n->cond; }     // SliceExpr.High
auto& sliceMax(auto* n) { return n->post; }      // SliceExpr.Max
auto& slice3(auto* n) { return n->incomplete; }  // SliceExpr.Slice3
auto& fun(auto* n) { return n->x; }              // CallExpr.Fun
auto& args(auto* n) { return n->list; }          // CallExpr.Args
auto& key(auto* n) { return n->x; }              // KeyValueExpr, MapType, RangeStmt .Key
// KeyValueExpr, MapType, ChanType, SendStmt, RangeStmt .Value
auto& value(auto* n) { return n->y; }
// KeyValueExpr, LabeledStmt, CaseClause, CommClause .Colon
auto& colon(auto* n) { return n->opPos; }
auto& arrayLen(auto* n) { return n->x; }           // ArrayType.Len
auto& fields(auto* n) { return n->x; }             // StructType.Fields
auto& methods(auto* n) { return n->x; }            // InterfaceType.Methods
auto& typeParams(auto* n) { return n->init; }      // FuncType, TypeSpec .TypeParams
auto& params(auto* n) { return n->x; }             // FuncType.Params
auto& results(auto* n) { return n->y; }            // FuncType.Results
auto& arrow(auto* n) { return n->opPos; }          // ChanType, SendStmt .Arrow
auto& declOf(auto* n) { return n->x; }             // DeclStmt.Decl
auto& implicit(auto* n) { return n->incomplete; }  // EmptyStmt.Implicit
auto& label(auto* n) { return n->name; }           // LabeledStmt, BranchStmt .Label
auto& labeledStmt(auto* n) { return n->x; }        // LabeledStmt.Stmt
auto& chan(auto* n) { return n->x; }               // SendStmt.Chan
auto& lhs(auto* n) { return n->list; }             // AssignStmt.Lhs
auto& rhs(auto* n) { return n->list2; }            // AssignStmt.Rhs
auto& call(auto* n) { return n->x; }               // GoStmt, DeferStmt .Call
auto& returnResults(auto* n) { return n->list; }   // ReturnStmt.Results
auto& elseBranch(auto* n) { return n->post; }      // IfStmt.Else
auto& clauseBody(auto* n) { return n->list2; }     // CaseClause, CommClause .Body
auto& tag(auto* n) { return n->y; }                // Field, SwitchStmt .Tag
auto& assign(auto* n) { return n->x; }             // TypeSwitchStmt.Assign
auto& comm(auto* n) { return n->x; }               // CommClause.Comm
auto& rangeX(auto* n) { return n->cond; }          // RangeStmt.X
auto& names(auto* n) { return n->list; }           // Field, ValueSpec .Names
auto& path(auto* n) { return n->x; }               // ImportSpec.Path
auto& values(auto* n) { return n->list2; }         // ValueSpec.Values
auto& assignPos(auto* n) { return n->opPos; }      // TypeSpec.Assign
auto& specs(auto* n) { return n->list; }           // GenDecl.Specs
auto& recv(auto* n) { return n->init; }            // FuncDecl.Recv
auto& decls(auto* n) { return n->list; }           // File.Decls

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
