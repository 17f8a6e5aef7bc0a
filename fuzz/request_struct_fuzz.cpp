// Structure-aware fuzzing of the whole run. Inputs are compiler requests;
// each mutation changes one thing that a user or a compiler can get wrong:
// odd names, option declarations of other kinds, option values of other
// wire types or texts, deep nesting, large counts, the files to generate and
// the parameter. Most mutants still decode, so the front end and the
// generators see them, not only the decoder.
#include <google/protobuf/compiler/plugin.pb.h>
#include <google/protobuf/descriptor.pb.h>
#include <google/protobuf/unknown_field_set.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <functional>
#include <random>
#include <string>
#include <vector>

#include "check.h"

// Parses a fuzz input as a compiler request, changes the parsed message and serializes it again,
// so that most results still decode. The custom mutator runs one to three rounds; each round
// collects pointers to the parts of the request and hands them to one function drawn from a table
// of mutations. The pointers have to be collected anew for each round, because a mutation may
// rename, move or remove what they point at. Input that does not parse, or a result that does not
// fit the buffer, goes to libFuzzer's byte mutator instead. The test entry point runs the bytes
// and then compares the answer with that for the reversed list of files to generate.
extern "C" size_t LLVMFuzzerMutate(uint8_t* data, size_t size, size_t maxSize);

namespace {

namespace gp = google::protobuf;
using Request = gp::compiler::CodeGeneratorRequest;
using FieldProto = gp::FieldDescriptorProto;
using Rng = std::minstd_rand;

// Gives an index below n. For n == 0 it returns 0 to avoid dividing by zero, and that is no valid
// index, so a caller that indexes with the result has to rule out the empty case first.
size_t pick(Rng& rng, size_t n) { return n == 0 ? 0 : rng() % n; }
// True about once in inN calls: inN is a divisor, not a percentage, so chance(rng, 20) holds about
// 5% of the time. It must not be 0.
bool chance(Rng& rng, unsigned inN) { return rng() % inN == 0; }

// Needs a vector that is not empty, as pick() gives index 0 for size 0. The result refers into v:
// where a caller passes a temporary vector, the value has to be used or copied within the same
// expression.
template <typename T>
const T& pickFrom(Rng& rng, const std::vector<T>& v) {
  return v[pick(rng, v.size())];
}

// Names that are keywords of TypeScript or Go, clash with generated names,
// hold non-ASCII letters, or are not identifiers at all.
const std::vector<std::string> kOddNames = {"class",
                                            "function",
                                            "delete",
                                            "default",
                                            "interface",
                                            "enum",
                                            "type",
                                            "this",
                                            "new",
                                            "constructor",
                                            "__proto__",
                                            "toString",
                                            "await",
                                            "yield",
                                            "let",
                                            "void",
                                            "typeof",
                                            "func",
                                            "range",
                                            "package",
                                            "map",
                                            "chan",
                                            "select",
                                            "go",
                                            "var",
                                            "import",
                                            "return",
                                            "struct",
                                            "string",
                                            "error",
                                            "nil",
                                            "iota",
                                            "Empty",
                                            "Types",
                                            "ResultError",
                                            "RequestInfo",
                                            "AuthContext",
                                            "ServerMethods",
                                            "Client",
                                            "String",
                                            "Größe",
                                            "名前",
                                            "é",
                                            "Ω",
                                            "_",
                                            "__",
                                            "A",
                                            "a",
                                            "x1",
                                            "ID",
                                            "Id",
                                            "id",
                                            "user_id",
                                            "a b",
                                            "a\"b",
                                            "a\\b",
                                            "a\nb",
                                            "%v",
                                            "%s%d",
                                            "${x}",
                                            "*/",
                                            "//",
                                            "",
                                            "1abc",
                                            "a.b",
                                            std::string(300, 'n'),
                                            std::string("a\0b", 3)};

// Option values: routes, HTTP methods, type names, texts that break the
// generated code's syntax.
const std::vector<std::string> kOddTexts = {"",
                                            "/",
                                            "//",
                                            "/:",
                                            "/a/::b/:",
                                            "/users/:id/posts/:postId",
                                            "users/:id",
                                            "get",
                                            "GET",
                                            "post",
                                            "delete",
                                            "Admin",
                                            "User",
                                            "string",
                                            "number",
                                            "any",
                                            "never",
                                            "User | Admin",
                                            "`",
                                            "'",
                                            "\"",
                                            "\\",
                                            "\n",
                                            "\r\n",
                                            "\t",
                                            "*/",
                                            "/*",
                                            "}",
                                            "{",
                                            ");",
                                            "${1}",
                                            "%v",
                                            "Größe",
                                            "名前",
                                            "\xff\xfe",
                                            std::string("\0", 1),
                                            std::string(1000, 'x'),
                                            "true",
                                            "1",
                                            "-1"};

// Whole parameter strings, some with several comma-separated settings; parameter() may also join
// two of them. They mix accepted-looking forms with missing values, missing keys and lone
// separators. The last one puts a backslash, a line break, a control byte and a byte that is not
// valid UTF-8 inside a quoted value.
const std::vector<std::string> kParameters = {"",
                                              "paths=import",
                                              "paths=source_relative",
                                              "paths=flat",
                                              "module=autogenerated",
                                              "module=x",
                                              "module=",
                                              "annotate_code",
                                              "annotate_code=true",
                                              "annotate_code=false",
                                              "annotate_code=yes",
                                              "module=autogenerated,annotate_code",
                                              "paths=source_relative,module=autogenerated",
                                              ",,,",
                                              "=",
                                              "M",
                                              "M=",
                                              "Mx.proto=a/b;c",
                                              "Mshop/catalog.proto=example.com/other;other",
                                              "Mshop/catalog.proto=plain",
                                              "unknown=1",
                                              "openapi",
                                              "openapi=yes",
                                              "openapi,openapi_version=\"1\\\n\x01\xff\""};

// In Go's protobuf plugins a semicolon separates the import path from the package name, as in
// "example.com/a;b". The list varies both sides: no name after the semicolon, two semicolons, a
// keyword or a leading digit where a package name is derived, and a non-ASCII letter.
const std::vector<std::string> kGoPackages = {"",
                                              "plain",
                                              "example.com/a",
                                              "example.com/a;b",
                                              "example.com/a;",
                                              "example.com/a;b;c",
                                              "example.com/func",
                                              "example.com/1x",
                                              "example.com/ü",
                                              "a/b;func",
                                              ";",
                                              "/",
                                              "."};

// Pointers into one request, so a mutation can pick any part of it.
struct Parts {
  // name points into the request, while fullName is a copy made when the parts were collected.
  // After a rename the two no longer agree, so the old scope has to be worked out before *name is
  // assigned.
  struct TypeDecl {
    std::string* name;
    std::string fullName;  // with a leading "."
  };
  // None of these pointers own anything, and they go stale once the element is removed. An element
  // can be in several lists: an extension is in both fields and extensions, and a message name is
  // reachable through types and names.
  std::vector<gp::FileDescriptorProto*> files;
  std::vector<gp::DescriptorProto*> messages;
  std::vector<gp::EnumDescriptorProto*> enums;
  std::vector<FieldProto*> fields;      // message fields and extensions
  std::vector<FieldProto*> extensions;  // extensions only
  std::vector<gp::ServiceDescriptorProto*> services;
  std::vector<gp::MethodDescriptorProto*> methods;
  // Holds only options messages that the request already has. mutateOptionValue() creates others
  // when it wants them.
  std::vector<gp::Message*> options;  // file and method options
  std::vector<TypeDecl> types;        // messages and enums, for references
  std::vector<std::string*> names;    // every declared name
  // Fully qualified names written elsewhere in the request: field types, extendees, and the input
  // and output types of methods. A rename that skips one of them leaves it pointing at a type that
  // no longer exists.
  std::vector<std::string*> references;
};

// scope is empty or starts with a dot and has none at the end, so scope ".shop" and name "Color"
// give ".shop.Color", the form that references in descriptors use.
void collectEnum(gp::EnumDescriptorProto* e, const std::string& scope, Parts& p) {
  p.enums.push_back(e);
  p.types.push_back({e->mutable_name(), scope + "." + e->name()});
  p.names.push_back(e->mutable_name());
  for (auto& v : *e->mutable_value()) p.names.push_back(v.mutable_name());
}

void collectField(FieldProto* f, Parts& p) {
  p.fields.push_back(f);
  p.names.push_back(f->mutable_name());
  // Checked first because mutable_type_name() would mark the field as set, giving a scalar field
  // an empty type name merely by collecting it.
  if (f->has_type_name()) p.references.push_back(f->mutable_type_name());
  // An extendee is what tells an extension from an ordinary field, so one function serves both
  // lists.
  if (f->has_extendee()) {
    p.extensions.push_back(f);
    p.references.push_back(f->mutable_extendee());
  }
}

// Recurses through nested messages, passing its own full name down as their scope: Item in ".shop"
// holding Kind records ".shop.Item" and then ".shop.Item.Kind".
void collectMessage(gp::DescriptorProto* m, const std::string& scope, Parts& p) {
  std::string full = scope + "." + m->name();
  p.messages.push_back(m);
  p.types.push_back({m->mutable_name(), full});
  p.names.push_back(m->mutable_name());
  for (auto& f : *m->mutable_field()) collectField(&f, p);
  for (auto& f : *m->mutable_extension()) collectField(&f, p);
  for (auto& o : *m->mutable_oneof_decl()) p.names.push_back(o.mutable_name());
  for (auto& n : *m->mutable_nested_type()) collectMessage(&n, full, p);
  for (auto& e : *m->mutable_enum_type()) collectEnum(&e, full, p);
}

// Walks the whole request once and fills the lists in declaration order. Apart from presence marks
// set by the mutable accessors, it changes nothing in the request.
Parts collect(Request& req) {
  Parts p;
  for (auto& file : *req.mutable_proto_file()) {
    p.files.push_back(&file);
    // The dot is added only when there is a package: "shop" gives ".shop" and a message
    // ".shop.Item", while no package gives an empty scope and ".Item". A fixed dot would turn the
    // second into "..Item".
    std::string scope = file.package().empty() ? "" : "." + file.package();
    p.names.push_back(file.mutable_package());
    for (auto& m : *file.mutable_message_type()) collectMessage(&m, scope, p);
    for (auto& e : *file.mutable_enum_type()) collectEnum(&e, scope, p);
    for (auto& f : *file.mutable_extension()) collectField(&f, p);
    for (auto& s : *file.mutable_service()) {
      p.services.push_back(&s);
      p.names.push_back(s.mutable_name());
      for (auto& m : *s.mutable_method()) {
        p.methods.push_back(&m);
        p.names.push_back(m.mutable_name());
        p.references.push_back(m.mutable_input_type());
        p.references.push_back(m.mutable_output_type());
        // The has_options() test keeps collecting from creating empty options messages, which
        // would then be serialized with the request.
        if (m.has_options()) p.options.push_back(m.mutable_options());
      }
    }
    if (file.has_options()) p.options.push_back(file.mutable_options());
  }
  return p;
}

// Byte-level mutation of one text, through libFuzzer's own mutator.
void mutateBytes(std::string& s, Rng& rng) {
  // Leaves room to grow by 16 to 79 bytes, so even an empty string can gain content.
  size_t maxSize = s.size() + 16 + pick(rng, 64);
  std::string buf = s;
  buf.resize(maxSize);
  // The mutator works in place and may write up to maxSize bytes, which is why buf is enlarged
  // beforehand and cut to the returned length afterwards.
  size_t n = LLVMFuzzerMutate(reinterpret_cast<uint8_t*>(buf.data()), s.size(), maxSize);
  buf.resize(n);
  s = buf;
}

// Rewrites references to the type itself and to types nested in it. With from ".shop.Item" and to
// ".shop.class", ".shop.Item.Kind" becomes ".shop.class.Kind". The dot appended for the prefix
// test keeps ".shop.Items" from matching.
void replaceReferences(Parts& p, const std::string& from, const std::string& to) {
  for (std::string* ref : p.references) {
    if (*ref == from) {
      *ref = to;
    } else if (ref->compare(0, from.size() + 1, from + ".") == 0) {
      *ref = to + ref->substr(from.size());
    }
  }
}

// A declared name becomes an odd one; a renamed type keeps its references.
bool renameSomething(Request&, Parts& p, Rng& rng) {
  // Half of the calls take this path when the request has types; the others fall through to a
  // rename of any declared name.
  if (!p.types.empty() && chance(rng, 2)) {
    const auto& t = pickFrom(rng, p.types);
    std::string newName = pickFrom(rng, kOddNames);
    if (chance(rng, 4)) mutateBytes(newName, rng);
    // Cuts the name off the end of the full name: ".shop.Item" less the four characters of "Item"
    // leaves ".shop.", dot included. This depends on *t.name still being the old name, so the
    // assignment comes last.
    std::string scope = t.fullName.substr(0, t.fullName.size() - t.name->size());
    replaceReferences(p, t.fullName, scope + newName);
    *t.name = newName;
    return true;
  }
  if (p.names.empty()) return false;
  // This list also holds types and packages, and references are not followed here, so the result
  // may well refer to names that are gone.
  std::string* name = pickFrom(rng, p.names);
  if (chance(rng, 3)) {
    mutateBytes(*name, rng);
  } else {
    *name = pickFrom(rng, kOddNames);
  }
  return true;
}

const std::vector<FieldProto::Type> kTypes = {
    FieldProto::TYPE_STRING,  FieldProto::TYPE_INT64,   FieldProto::TYPE_BOOL,
    FieldProto::TYPE_FLOAT,   FieldProto::TYPE_DOUBLE,  FieldProto::TYPE_INT32,
    FieldProto::TYPE_UINT64,  FieldProto::TYPE_BYTES,   FieldProto::TYPE_SINT32,
    FieldProto::TYPE_FIXED64, FieldProto::TYPE_MESSAGE, FieldProto::TYPE_ENUM,
    FieldProto::TYPE_GROUP};

// A field or extension declared with another type or label: options of the
// wrong kinds, unsupported field types, maps with other keys.
bool retypeField(Request&, Parts& p, Rng& rng) {
  if (p.fields.empty()) return false;
  // Half of the time the choice is limited to extensions, if there are any. They declare the
  // custom options, and would be drawn rarely among many ordinary fields.
  FieldProto* f = chance(rng, 2) && !p.extensions.empty() ? pickFrom(rng, p.extensions)
                                                          : pickFrom(rng, p.fields);
  switch (rng() % 5) {
    case 0:
    // Shares its body with case 0, so a change of type comes up in two of five calls and each
    // other change in one.
    case 1: {
      FieldProto::Type t = pickFrom(rng, kTypes);
      f->set_type(t);
      // A scalar type with a type name left over is rejected when the descriptors are linked. The
      // name is therefore dropped first and set again only for message, group and enum types.
      f->clear_type_name();
      // Any declared type, option messages and map entries included; an
      // enum where a message is wanted (or the reverse) fails to link.
      if ((t == FieldProto::TYPE_MESSAGE || t == FieldProto::TYPE_GROUP ||
           t == FieldProto::TYPE_ENUM) &&
          !p.types.empty()) {
        f->set_type_name(pickFrom(rng, p.types).fullName);
      }
      // A default written for the old type may not parse as the new one: "abc" is no default for
      // an int32. Left in place, it would hide the effect of the new type behind that error.
      f->clear_default_value();
      break;
    }
    case 2:
      // Anything not repeated becomes repeated, and repeated becomes optional. A required field
      // thus turns repeated and does not get back to required this way.
      f->set_label(f->label() == FieldProto::LABEL_REPEATED ? FieldProto::LABEL_OPTIONAL
                                                            : FieldProto::LABEL_REPEATED);
      break;
    case 3:
      // Moves a field out of its oneof, or into one. The new index is 0, 1 or 2 whether or not the
      // message declares that many oneofs, and the proto3 optional mark is set half of the time.
      if (f->has_oneof_index()) {
        f->clear_oneof_index();
        f->clear_proto3_optional();
      } else {
        f->set_proto3_optional(chance(rng, 2));
        f->set_oneof_index(static_cast<int>(pick(rng, 3)));
      }
      break;
    case 4:
      // Covers the step from one-byte to two-byte tags at 15 and 16, the start of protobuf's
      // reserved range at 19000, and 536870911, the largest valid field number. The new number may
      // equal that of a neighbouring field.
      f->set_number(static_cast<int>(
          pickFrom(rng, std::vector<uint32_t>{1, 2, 3, 15, 16, 19000, 50001, 50100, 536870911})));
      break;
  }
  return true;
}

// Gives the wire bytes of a set without a length prefix. Stored through AddLengthDelimited(), they
// read as a nested message.
std::string encoded(const gp::UnknownFieldSet& set) {
  std::string s;
  set.SerializeToString(&s);
  return s;
}

// Varint, fixed, text or nested message values in place of an option value.
void setUnknownValue(gp::UnknownFieldSet& set, int number, Rng& rng, int depth) {
  // Appends a value and removes nothing, so a caller that wants a replacement deletes the old
  // field first. Text has two of the six cases and comes up twice as often as any other kind.
  switch (rng() % 6) {
    case 0:
      // 127 is the largest value that takes one varint byte and 128 the first that takes two; all
      // bits set takes ten bytes and reads as -1 in a signed field.
      set.AddVarint(number, pickFrom(rng, std::vector<uint64_t>{0, 1, 2, 127, 128, 1ull << 31,
                                                                ~0ull, 0x7fffffffffffffffull}));
      break;
    case 1:
      set.AddFixed32(number, static_cast<uint32_t>(rng()));
      break;
    case 2:
      // One draw from minstd_rand stays below 2^31, so a 64-bit value needs two draws, and the top
      // bit of each half remains zero.
      set.AddFixed64(number, (static_cast<uint64_t>(rng()) << 32) | rng());
      break;
    case 3:
    case 4:
      set.AddLengthDelimited(number, pickFrom(rng, kOddTexts));
      break;
    case 5: {
      gp::UnknownFieldSet inner;
      int n = 1 + static_cast<int>(pick(rng, 3));
      // The depth test ends the recursion: from depth 6 on, the loop adds nothing and the value is
      // an empty nested message. Callers may pass in a depth already beyond that.
      for (int i = 0; i < n && depth < 6; ++i) {
        setUnknownValue(inner, 1 + static_cast<int>(pick(rng, 3)), rng, depth + 1);
      }
      set.AddLengthDelimited(number, encoded(inner));
      break;
    }
  }
}

// A value nested `depth` messages deep under field 1.
std::string deepValue(int depth, const std::string& leaf) {
  // Builds from the inside out without recursion. With leaf "x", one round gives the bytes 0A 01
  // 78 and a second 0A 03 0A 01 78: each round puts a tag and the length in front. Depth 0 returns
  // the leaf itself.
  std::string v = leaf;
  for (int i = 0; i < depth; ++i) {
    gp::UnknownFieldSet s;
    s.AddLengthDelimited(1, v);
    v = encoded(s);
  }
  return v;
}

// Extension numbers that the request declares for the options types, so
// that added values reach registered extensions.
std::vector<int> optionNumbers(const Parts& p) {
  std::vector<int> out;
  // Takes the number of every collected extension, whichever message it extends. A number can
  // appear more than once and is then drawn more often.
  for (const FieldProto* f : p.extensions) out.push_back(f->number());
  return out;
}

// Either adds a field at this level, descends into a nested message, or changes one field here. An
// empty set has nothing to change, so it always gains a field.
void mutateUnknownSet(gp::UnknownFieldSet& set, const std::vector<int>& numbers, Rng& rng,
                      int depth) {
  if (set.field_count() == 0 || chance(rng, 6)) {
    // At the top level, two of three added values use a declared extension number, if there are
    // any. Below it the numbers belong to fields of some message, so small ones from 1 to 4 are
    // used.
    int number = !numbers.empty() && depth == 0 && !chance(rng, 3)
                     ? pickFrom(rng, numbers)
                     : 1 + static_cast<int>(pick(rng, 4));
    setUnknownValue(set, number, rng, depth);
    return;
  }
  int i = static_cast<int>(pick(rng, static_cast<size_t>(set.field_count())));
  gp::UnknownField* f = set.mutable_field(i);
  // f points into the set's own storage, which deleting or adding fields can invalidate. The
  // number is copied now because several cases below need it after a deletion.
  int number = f->number();
  // On the wire a nested message looks the same as text or bytes, so the code tries to parse the
  // payload as fields. Even when that would work, one in three stays at this level and treats the
  // value as a whole.
  if (f->type() == gp::UnknownField::TYPE_LENGTH_DELIMITED && depth < 10 && !chance(rng, 3)) {
    gp::UnknownFieldSet inner;
    // An empty payload parses as a set without fields. It is left to the switch below, where it
    // can be replaced or mutated as text.
    if (inner.ParseFromString(f->length_delimited()) && inner.field_count() > 0) {
      // Encoding the changed inner set again on the way back up recomputes the length at each
      // level, so the outer messages stay well formed.
      mutateUnknownSet(inner, numbers, rng, depth + 1);
      *f->mutable_length_delimited() = encoded(inner);
      return;
    }
  }
  switch (rng() % 6) {
    case 0:  // another value, maybe of another wire type
      // The new value is appended, so it keeps the number but moves to the end of the set.
      set.DeleteSubrange(i, 1);
      setUnknownValue(set, number, rng, depth);
      break;
    case 1:  // a list of many, or a singular value given many times
    {
      // Adding to the set may move its fields and leave f dangling, so the loop adds from a copy.
      // Usually 1 to 8 more are added; in one of eight cases the limit is 2000.
      gp::UnknownField copy = *f;
      size_t n = 1 + pick(rng, chance(rng, 8) ? 2000 : 8);
      for (size_t k = 0; k < n; ++k) set.AddField(copy);
      break;
    }
    case 2:
      set.DeleteSubrange(i, 1);
      break;
    case 3:
      // Text or bytes are mutated in place. Any other wire type has no bytes to mutate, so a text
      // under the same number replaces it.
      if (f->type() == gp::UnknownField::TYPE_LENGTH_DELIMITED) {
        mutateBytes(*f->mutable_length_delimited(), rng);
      } else {
        set.DeleteSubrange(i, 1);
        set.AddLengthDelimited(number, pickFrom(rng, kOddTexts));
      }
      break;
    case 4:  // deep nesting in place of the value
      set.DeleteSubrange(i, 1);
      // Draws 1 to 120 levels, which falls on both sides of protobuf's default recursion limit of
      // 100 for parsing nested messages.
      set.AddLengthDelimited(number, deepValue(1 + static_cast<int>(pick(rng, 120)), "x"));
      break;
    case 5:  // a new field next to it
      setUnknownValue(set, 1 + static_cast<int>(pick(rng, 4)), rng, depth);
      break;
  }
}

// The custom options (unknown fields of the request's options messages).
bool mutateOptionValue(Request&, Parts& p, Rng& rng) {
  // A copy, so options messages added below join the choice for this call without changing p.
  std::vector<gp::Message*> targets = p.options;
  if (targets.empty() || chance(rng, 5)) {
    // Options where there were none.
    if (!p.methods.empty() && chance(rng, 2)) {
      // mutable_options() creates the message if the method has none. It stays in the request,
      // empty, even if another target is drawn afterwards.
      targets.push_back(pickFrom(rng, p.methods)->mutable_options());
    } else if (!p.files.empty()) {
      targets.push_back(pickFrom(rng, p.files)->mutable_options());
    }
  }
  if (targets.empty()) return false;
  gp::Message* opts = pickFrom(rng, targets);
  // Reflection reaches the unknown fields through the common Message base, so file and method
  // options need no separate code.
  gp::UnknownFieldSet* set = opts->GetReflection()->MutableUnknownFields(opts);
  mutateUnknownSet(*set, optionNumbers(p), rng, 0);
  return true;
}

// Names are unique only within one call of multiply(): a second round on the same element makes
// "_0" again and so can produce duplicate declarations.
std::string uniqueSuffix(size_t i) { return "_" + std::to_string(i); }

// Many copies of one element: messages, fields, enum values, methods, files
// to generate, or a deep chain of nested messages.
bool multiply(Request& req, Parts& p, Rng& rng) {
  // Usually 1 to 20 copies, in one of eight calls up to 1000. Cases 4 and 5 set tighter limits of
  // their own.
  size_t n = 1 + pick(rng, chance(rng, 8) ? 1000 : 20);
  switch (rng() % 6) {
    case 0: {
      if (p.files.empty()) return false;
      auto* file = pickFrom(rng, p.files);
      if (file->message_type_size() == 0) return false;
      // Copied by value, because the loop below grows the very list that it comes from.
      gp::DescriptorProto m =
          file->message_type(static_cast<int>(pick(rng, file->message_type_size())));
      for (size_t i = 0; i < n; ++i) {
        auto* copy = file->add_message_type();
        *copy = m;
        copy->set_name(m.name() + uniqueSuffix(i));
      }
      return true;
    }
    case 1: {
      if (p.messages.empty()) return false;
      auto* m = pickFrom(rng, p.messages);
      if (m->field_size() == 0) return false;
      FieldProto f = m->field(static_cast<int>(pick(rng, m->field_size())));
      // Copies are numbered above the highest number in use: if that is 5, three copies get 6, 7
      // and 8. Reusing the original's number would make every copy a conflict.
      int top = 0;
      for (const auto& g : m->field()) top = std::max(top, g.number());
      for (size_t i = 0; i < n; ++i) {
        auto* copy = m->add_field();
        *copy = f;
        copy->set_name(f.name() + uniqueSuffix(i));
        copy->set_number(top + 1 + static_cast<int>(i));
        // Steps over the range 19000 to 19999, which protobuf reserves: 18999 stays, 19000 becomes
        // 20000 and 19001 becomes 20001, so the shifted numbers stay distinct.
        if (copy->number() >= 19000) copy->set_number(copy->number() + 1000);
        // A copied JSON name would be the same for all copies and clash; without one, it is
        // derived from the new field name.
        copy->clear_json_name();
      }
      return true;
    }
    case 2: {
      if (p.enums.empty()) return false;
      auto* e = pickFrom(rng, p.enums);
      for (size_t i = 0; i < n; ++i) {
        auto* v = e->add_value();
        v->set_name(e->name() + "_V" + uniqueSuffix(i));
        // Spreads the numbers around zero: n = 5 gives -2 to 2. Negative values are included on
        // purpose of range, and numbers that the enum already uses may be repeated.
        v->set_number(static_cast<int>(i) - static_cast<int>(n / 2));
      }
      return true;
    }
    case 3: {
      if (p.services.empty()) return false;
      auto* s = pickFrom(rng, p.services);
      if (s->method_size() == 0) return false;
      // The copies keep the input and output types and the options of the original; only the name
      // differs.
      gp::MethodDescriptorProto m = s->method(static_cast<int>(pick(rng, s->method_size())));
      for (size_t i = 0; i < n; ++i) {
        auto* copy = s->add_method();
        *copy = m;
        copy->set_name(m.name() + uniqueSuffix(i));
      }
      return true;
    }
    case 4: {
      if (req.file_to_generate_size() == 0) return false;
      std::string name =
          req.file_to_generate(static_cast<int>(pick(rng, req.file_to_generate_size())));
      // Repeats one name at most 50 times, however large n is.
      for (size_t i = 0; i < std::min<size_t>(n, 50); ++i) req.add_file_to_generate(name);
      return true;
    }
    case 5: {
      if (p.messages.empty()) return false;
      auto* m = pickFrom(rng, p.messages);
      size_t depth = 1 + pick(rng, 120);
      for (size_t i = 0; i < depth; ++i) {
        // m moves on to the message just added, so each new one lies inside the one before: N0,
        // N0.N1, N0.N1.N2. The depth is drawn separately from n.
        m = m->add_nested_type();
        m->set_name("N" + std::to_string(i));
      }
      return true;
    }
  }
  return false;
}

// Changes only the list of names, not the files themselves, so the list can end up empty, with
// repeats, or with names that no file in the request has.
bool filesToGenerate(Request& req, Parts& p, Rng& rng) {
  auto* list = req.mutable_file_to_generate();
  switch (rng() % 5) {
    case 0:
      std::shuffle(list->begin(), list->end(), rng);
      break;
    case 1:
      if (list->empty()) return false;
      list->erase(list->begin() + static_cast<int>(pick(rng, list->size())));
      break;
    case 2:
      list->Clear();
      // Rebuilds the list in the order of the request's files, keeping each with even odds; none
      // may be left.
      for (auto* f : p.files) {
        if (chance(rng, 2)) *list->Add() = f->name();
      }
      break;
    case 3:
      *list->Add() = pickFrom(rng, std::vector<std::string>{"missing.proto", "", "a/../b.proto"});
      break;
    case 4:
      if (p.files.empty()) return false;
      *list->Add() = pickFrom(rng, p.files)->name();
      break;
  }
  return true;
}

bool parameter(Request& req, Parts&, Rng& rng) {
  std::string param = pickFrom(rng, kParameters);
  // Joining is done without looking at the parts, so an empty first choice gives a leading comma,
  // as in ",M=", and a key can occur twice with different values.
  if (chance(rng, 3)) param += "," + pickFrom(rng, kParameters);
  if (chance(rng, 5)) mutateBytes(param, rng);
  req.set_parameter(param);
  return true;
}

bool goPackage(Request&, Parts& p, Rng& rng) {
  if (p.files.empty()) return false;
  auto* file = pickFrom(rng, p.files);
  // Both branches go through mutable_options(), so a file without options has an options message
  // afterwards, even when the package is cleared.
  if (chance(rng, 4)) {
    file->mutable_options()->clear_go_package();
  } else {
    file->mutable_options()->set_go_package(pickFrom(rng, kGoPackages));
  }
  return true;
}

// Declaration order of files, messages, fields or methods.
bool reorder(Request& req, Parts& p, Rng& rng) {
  switch (rng() % 4) {
    case 0:
      // protoc lists a file after the files it imports. Shuffling breaks that order, so code that
      // builds the files in sequence meets imports it has not seen yet.
      std::shuffle(req.mutable_proto_file()->begin(), req.mutable_proto_file()->end(), rng);
      return true;
    case 1:
      if (p.files.empty()) return false;
      {
        auto* f = pickFrom(rng, p.files);
        std::shuffle(f->mutable_message_type()->begin(), f->mutable_message_type()->end(), rng);
      }
      return true;
    case 2:
      if (p.messages.empty()) return false;
      {
        auto* m = pickFrom(rng, p.messages);
        // Field numbers move with their fields, so only the declaration order changes, not the
        // wire format.
        std::shuffle(m->mutable_field()->begin(), m->mutable_field()->end(), rng);
      }
      return true;
    case 3:
      if (p.services.empty()) return false;
      {
        auto* s = pickFrom(rng, p.services);
        std::shuffle(s->mutable_method()->begin(), s->mutable_method()->end(), rng);
      }
      return true;
  }
  return false;
}

// Streaming marks, map entries, services or messages where the rules
// forbid them.
bool shape(Request&, Parts& p, Rng& rng) {
  switch (rng() % 5) {
    case 0:
      if (p.methods.empty()) return false;
      {
        auto* m = pickFrom(rng, p.methods);
        if (chance(rng, 2)) {
          m->set_client_streaming(!m->client_streaming());
        } else {
          m->set_server_streaming(!m->server_streaming());
        }
      }
      return true;
    case 1:
      if (p.messages.empty()) return false;
      {
        auto* m = pickFrom(rng, p.messages);
        // Turns an ordinary message into a map entry without giving it the key and value fields
        // that one needs, or turns a real entry into an ordinary message.
        m->mutable_options()->set_map_entry(!m->options().map_entry());
      }
      return true;
    case 2:
      if (p.files.empty()) return false;
      {
        auto* f = pickFrom(rng, p.files);
        auto* s = f->add_service();
        s->set_name("Extra");
        // The copied method may name types from files that this one does not import. A second
        // round on the same file adds another service with the same name.
        if (!p.methods.empty()) *s->add_method() = *pickFrom(rng, p.methods);
      }
      return true;
    case 3:
      if (p.files.empty()) return false;
      pickFrom(rng, p.files)->add_message_type()->set_name("Added");
      return true;
    case 4:
      if (p.files.empty()) return false;
      {
        auto* f = pickFrom(rng, p.files);
        f->set_syntax(pickFrom(rng, std::vector<std::string>{"proto2", "proto3", "", "editions"}));
      }
      return true;
  }
  return false;
}

// One element less.
bool erase(Request& req, Parts& p, Rng& rng) {
  switch (rng() % 4) {
    case 0:
      if (req.proto_file_size() == 0) return false;
      // From here on, the pointers in p into the erased file are dangling, so nothing may use p
      // after this.
      req.mutable_proto_file()->erase(req.mutable_proto_file()->begin() +
                                      static_cast<int>(pick(rng, req.proto_file_size())));
      return true;
    case 1:
      if (p.messages.empty()) return false;
      {
        auto* m = pickFrom(rng, p.messages);
        if (m->field_size() == 0) return false;
        m->mutable_field()->erase(m->mutable_field()->begin() +
                                  static_cast<int>(pick(rng, m->field_size())));
      }
      return true;
    case 2:
      if (p.files.empty()) return false;
      // Drops the imports but leaves the references to the imported types in place.
      pickFrom(rng, p.files)->clear_dependency();
      return true;
    case 3:
      if (p.options.empty()) return false;
      // Empties known and unknown fields alike; the options message itself remains present.
      pickFrom(rng, p.options)->Clear();
      return true;
  }
  return false;
}

using Mutation = bool (*)(Request&, Parts&, Rng&);
// Drawn with equal odds, so an entry listed twice has double weight: two in twelve for retypeField
// and mutateOptionValue, one in twelve for the others. A function returns false when the request
// has nothing for it to change.
const Mutation kMutations[] = {
    renameSomething, retypeField, mutateOptionValue, mutateOptionValue, multiply,
    filesToGenerate, parameter,   goPackage,         reorder,           shape,
    erase,           retypeField};

// Writes all or nothing: a truncated request would rarely parse. Zero also results from an empty
// string, so a caller that must tell the two apart checks the string.
size_t writeOut(const std::string& bytes, uint8_t* data, size_t maxSize) {
  if (bytes.size() > maxSize) return 0;
  std::memcpy(data, bytes.data(), bytes.size());
  return bytes.size();
}

// The answer must not depend on the order of the files to generate, nor
// the text of a run error.
void checkFilesToGenerateOrder(const std::string& bytes) {
  Request req;
  // With fewer than two names, reversing changes nothing and the extra runs would be wasted.
  if (!req.ParseFromString(bytes) || req.file_to_generate_size() < 2) return;
  std::string first, reversed;
  apikit::Status err = apikit::runRequest(bytes, first);
  std::reverse(req.mutable_file_to_generate()->begin(), req.mutable_file_to_generate()->end());
  apikit::Status errReversed = apikit::runRequest(req.SerializeAsString(), reversed);
  // Both runs must fail with the same text or both succeed with the same response bytes. A failure
  // on one side only counts as a difference.
  bool same =
      err ? errReversed && errReversed->text == err->text : !errReversed && first == reversed;
  if (!same) {
    std::fprintf(stderr, "broken run: the order of file_to_generate changes the answer\n");
    // Aborting is what makes libFuzzer report the input as a crash and keep it.
    std::abort();
  }
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
  apikit::fuzz::quietLibraryLogs();
  return 0;
}

// Input that does not parse still goes through the first check; only the order check skips it. An
// input with two or more files to generate is run twice more there.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  std::string bytes(reinterpret_cast<const char*>(data), size);
  apikit::fuzz::runAndCheck(bytes);
  checkFilesToGenerateOrder(bytes);
  return 0;
}

extern "C" size_t LLVMFuzzerCustomMutator(uint8_t* data, size_t size, size_t maxSize,
                                          unsigned int seed) {
  Rng rng(seed);
  Request req;
  // One in twenty inputs goes to the byte mutator even if it parses, so that damaged encodings are
  // still produced.
  if (chance(rng, 20) || !req.ParseFromArray(data, static_cast<int>(size))) {
    return LLVMFuzzerMutate(data, size, maxSize);
  }
  size_t rounds = 1 + pick(rng, 3);
  for (size_t i = 0; i < rounds; ++i) {
    Parts parts = collect(req);
    // The result is ignored: a mutation that finds nothing to change just uses up its round.
    kMutations[pick(rng, std::size(kMutations))](req, parts, rng);
  }
  std::string bytes = req.SerializeAsString();
  size_t n = writeOut(bytes, data, maxSize);
  // writeOut() has not touched data when the result is too large, so the byte mutator still gets
  // the original input. An empty result is valid and is returned as size 0.
  if (n == 0 && !bytes.empty()) return LLVMFuzzerMutate(data, size, maxSize);
  return n;
}

// Files of one request with files of another: options declared in one,
// used in the other.
extern "C" size_t LLVMFuzzerCustomCrossOver(const uint8_t* data1, size_t size1,
                                            const uint8_t* data2, size_t size2, uint8_t* out,
                                            size_t maxOutSize, unsigned int seed) {
  Rng rng(seed);
  Request a, b;
  if (!a.ParseFromArray(data1, static_cast<int>(size1)) ||
      !b.ParseFromArray(data2, static_cast<int>(size2)) || b.proto_file_size() == 0) {
    // Size 0 reports that no crossover was made. Both inputs have to parse, and the second needs
    // at least one file to give.
    return 0;
  }
  // Refers into b, which stays unchanged while a grows, so the reference holds until the end.
  const auto& file = b.proto_file(static_cast<int>(pick(rng, b.proto_file_size())));
  auto* added = a.add_proto_file();
  *added = file;
  // Otherwise the added file is present but not asked for, like an import. Its name is not
  // compared with the files of a, so the same name can occur twice.
  if (chance(rng, 2)) *a.add_file_to_generate() = file.name();
  if (chance(rng, 3)) a.set_parameter(b.parameter());
  return writeOut(a.SerializeAsString(), out, maxOutSize);
}
