// Mirrors go/ast/ast.go of Go 1.19 (one record for all node kinds); function names match.
// Syntax tree of a Go source file. One node record for every kind; each kind
// uses the members listed next to it.
#pragma once

#include <cstdint>
#include <memory_resource>
#include <string_view>
#include <vector>

#include "gofmt/position.h"
#include "gofmt/token.h"

namespace apikit::gofmt {

enum class Kind : uint8_t {
  // expressions and types
  BadExpr,         // pos, end
  Ident,           // pos, text
  Ellipsis,        // pos, x = element type (may be null)
  BasicLit,        // pos, op = literal kind, text
  FuncLit,         // type (FuncType), body
  CompositeLit,    // type (may be null), open, close, list = elements, incomplete
  ParenExpr,       // open, x, close, y = x without its parentheses
  SelectorExpr,    // x, name = selector
  IndexExpr,       // x, open, y = index, close
  IndexListExpr,   // x, open, list = indices, close
  SliceExpr,       // x, open, init = low, cond = high, post = max, incomplete = 3-index, close
  TypeAssertExpr,  // x, open, type (null for .(type)), close
  CallExpr,        // x = function, open, list = arguments, ellipsis, close
  StarExpr,        // pos, x
  UnaryExpr,       // pos, op, x
  BinaryExpr,      // x, opPos, op, y
  KeyValueExpr,    // x = key, opPos = colon, y = value
  ArrayType,       // pos = '[', x = length (null for slices, Ellipsis for [...]), y = element
  StructType,      // pos, x = fields (FieldList), incomplete
  FuncType,        // pos = 'func' (may be noPos), init = type params, x = params, y = results
  InterfaceType,   // pos, x = methods (FieldList), incomplete
  MapType,         // pos, x = key, y = value
  ChanType,        // pos, opPos = arrow, dir, y = value

  // statements
  BadStmt,         // pos, end
  DeclStmt,        // x = declaration
  EmptyStmt,       // pos, incomplete = implicit
  LabeledStmt,     // name = label, opPos = colon, x = statement
  ExprStmt,        // x
  SendStmt,        // x = channel, opPos = arrow, y = value
  IncDecStmt,      // x, opPos, op
  AssignStmt,      // list = lhs, opPos, op, list2 = rhs
  GoStmt,          // pos, x = call
  DeferStmt,       // pos, x = call
  ReturnStmt,      // pos, list = results
  BranchStmt,      // pos, op, name = label
  BlockStmt,       // open, list, close
  IfStmt,          // pos, init, cond, body, post = else
  CaseClause,      // pos, list (empty for default), opPos = colon, list2 = body
  SwitchStmt,      // pos, init, cond = tag, body
  TypeSwitchStmt,  // pos, init, x = assign statement, body
  CommClause,      // pos, x = comm statement (null for default), opPos = colon, list2 = body
  SelectStmt,      // pos, body
  ForStmt,         // pos, init, cond, post, body
  RangeStmt,       // pos, x = key, y = value, opPos, op, cond = range operand, body

  // declarations and other
  Field,       // doc, list = names, type, y = tag, comment
  FieldList,   // open, list = fields, close
  ImportSpec,  // doc, name, x = path, comment, endPos
  ValueSpec,   // doc, list = names, type, list2 = values, comment
  TypeSpec,    // doc, name, init = type params, opPos = assign, type, comment
  BadDecl,     // pos, end
  GenDecl,     // doc, pos, op, open, list = items, close
  FuncDecl,    // doc, init = receiver, name, type (FuncType), body
  File,        // doc, pos = 'package', name, list = declarations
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
  Tok op = Tok::ILLEGAL;
  bool incomplete = false;  // also: EmptyStmt implicit, SliceExpr slice3
  uint8_t dir = 0;
  Pos pos = noPos;
  Pos opPos = noPos;
  Pos open = noPos;
  Pos close = noPos;
  Pos ellipsis = noPos;
  Pos endPos = noPos;
  std::string_view text;
  Node* x = nullptr;
  Node* y = nullptr;
  Node* type = nullptr;
  Node* name = nullptr;
  Node* body = nullptr;
  Node* init = nullptr;
  Node* cond = nullptr;
  Node* post = nullptr;
  CommentGroup* doc = nullptr;
  CommentGroup* comment = nullptr;
  NodeList list;
  NodeList list2;

  Node(Kind k, std::pmr::memory_resource* mem) : kind(k), list(mem), list2(mem) {}
};

// Position of the first byte of the node, and of the byte after it.
Pos nodePos(const Node* n);
Pos nodeEnd(const Node* n);

struct FileAst {
  Node* file = nullptr;
  std::vector<CommentGroup*> comments;
};

// Whether x can only be a type element (of a constraint), not a value.
// Left operands and parentheses are followed in a loop, so that only right
// operands, as deep as the parse went, take stack.
bool isTypeElem(const Node* x);

}  // namespace apikit::gofmt
