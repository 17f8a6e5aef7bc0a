// go/types.go: Go structs, string enums and tagged oneof structs for the schema,
// written in the canonical Go layout (see gen/parts/go_layout.h).
//
// Names below: out the file being written, with go the checks of every
// inserted text and cols the aligned fields or constants of one
// declaration; k a oneof group's kind (the group's struct is k, its tag type
// tagType); member one field of the group; local the names of the locals
// of the MarshalJSON methods.
#include <algorithm>
#include <cstdint>
#include <map>
#include <set>
#include <string_view>
#include <vector>

#include "gen/outputs.h"
#include "gen/parts/go_layout.h"
#include "gen/parts/names.h"
#include "gen/parts/type_map.h"
#include "view/generator.h"

namespace apikit {

namespace {

// The receiver, the copy and the local type (without the method, so that
// json.Marshal does not call it again) of a MarshalJSON, and the argument
// of an UnmarshalJSON: names no schema type has, so that none of them
// hides a type the method names.
struct MarshalLocals {
  std::string recv;
  std::string copy;
  std::string plain;
  std::string data;
};

// The file being written and what its sections share.
struct GoTypesFile {
  OutputFile& f;
  GoConstNames consts;
  MarshalLocals local;
  std::map<std::string_view, size_t> cycle;  // a message's part of the required-field graph
  GoChecks go{};
  GoColumns cols{f};
  bool afterConst = false;   // a const group or a function stands between empty lines
  bool int64String = false;  // the parameter int64=string
};

// The bytes of the file, roughly, for one allocation of its text.
size_t estimateSize(const Generator& g) {
  size_t n = 4096;
  for (const auto& e : g.enums) n += 64 + 3 * e->name.size() + e->values.size() * 96;
  for (const auto& m : g.messages) n += 64 + 2 * m->name.size() + m->fields.size() * 112;
  for (const auto& o : g.oneOfs) n += 192 + o->fields.size() * 160;
  return n + g.methods.size() * 256;
}

MarshalLocals marshalLocals(const Generator& g) {
  std::set<std::string_view> typeNames;
  for (const auto& msg : g.messages) typeNames.insert(msg->name);
  for (const auto& e : g.enums) typeNames.insert(e->name);
  for (const auto& group : g.oneOfs) typeNames.insert(group->kind);
  return {unusedGoName(typeNames, "v"), unusedGoName(typeNames, "p"),
          unusedGoName(typeNames, "plain"), unusedGoName(typeNames, "b")};
}

// The Go type of a field's value: a scalar's as it is, a message's or
// enum's name checked.
std::string_view goFieldType(GoTypesFile& out, const Field& f) {
  return fieldFamily(f) == KindFamily::none ? out.go.name(f.kind) : fieldGoType(f);
}

bool isBytes(const Field& f) { return fieldFamily(f) == KindFamily::bytes; }

// A plain Struct or ListValue field, written as {} or [] when nil.
bool isJsonCollection(const Field& f) {
  const KindFamily k = fieldFamily(f);
  return (k == KindFamily::jsonObject || k == KindFamily::jsonList) && !f.isOptional && !f.isMap &&
         !f.isArray && f.oneOfName.empty();
}

// A list or map of Struct or ListValue, whose nil items are written as {}
// and [].
bool isJsonItems(const Field& f) {
  const KindFamily k = fieldFamily(f);
  return (k == KindFamily::jsonObject || k == KindFamily::jsonList) && (f.isMap || f.isArray);
}

// The helper that copies a list or a map of Struct or ListValue with nil
// items as empty ones.
std::string jsonItemsHelperName(const Field& f) {
  const bool object = fieldFamily(f) == KindFamily::jsonObject;
  if (f.isMap) return object ? "structMapOrEmpty" : "listValueMapOrEmpty";
  return object ? "structListOrEmpty" : "listValueListOrEmpty";
}

// A list or map of 64-bit integers under int64=string: the message's
// MarshalJSON and UnmarshalJSON write and read it through a helper type.
bool isTextCollection(const Field& f, bool int64String) {
  return (f.isMap || f.isArray) && isInt64Text(f, int64String);
}

// The helper type that writes and reads a list or a map of 64-bit
// integers as decimal texts; a map's is generic in its key type.
std::string textHelperName(const Field& f) {
  const bool signedKind = fieldFamily(f) == KindFamily::int64;
  if (f.isMap) return signedKind ? "int64Map" : "uint64Map";
  return signedKind ? "int64List" : "uint64List";
}

// The helper's type for a field (int64List, int64Map[K] with K the key's
// Go type), and its value on the field F of the value named OF
// (int64List{&OF.F}).
std::string textHelperType(const Field& f) {
  if (!f.isMap) return textHelperName(f);
  return textHelperName(f) + "[" + std::string(f.mapKey.empty() ? "string" : mapGoType(f.mapKey)) +
         "]";
}

std::string textHelperValue(const Field& f, const std::string& OF) {
  return textHelperType(f) + "{&" + OF + "." + goFieldName(f.name) + "}";
}

// The helper that copies a list or a map of bytes with nil values as
// empty ones, by the map's key family.
std::string bytesHelperName(const Field& f) {
  if (!f.isMap) return "bytesListOrEmpty";
  switch (mapKeyFamily(f)) {
    case KindFamily::int32:
      return "bytesMapOrEmptyInt32";
    case KindFamily::uint32:
      return "bytesMapOrEmptyUint32";
    case KindFamily::int64:
      return "bytesMapOrEmptyInt64";
    case KindFamily::uint64:
      return "bytesMapOrEmptyUint64";
    default:
      return "bytesMapOrEmpty";
  }
}

// The bytes helpers the messages use, with the field that needs each
// first (in the order of the file).
std::map<std::string, const Field*> bytesHelpers(const Generator& g) {
  std::map<std::string, const Field*> out;
  for (const auto& m : g.messages) {
    for (const auto& f : m->fields) {
      if (isBytes(*f) && (f->isMap || f->isArray)) out.emplace(bytesHelperName(*f), f.get());
    }
  }
  return out;
}

// The helpers of lists and maps of Struct and ListValue, and the helper
// types of 64-bit texts, that the messages use (in the order of the file).
std::set<std::string> jsonItemsHelpers(const Generator& g) {
  std::set<std::string> out;
  for (const auto& m : g.messages) {
    for (const auto& f : m->fields) {
      if (isJsonItems(*f)) out.insert(jsonItemsHelperName(*f));
    }
  }
  return out;
}

std::set<std::string> textHelpers(const Generator& g) {
  std::set<std::string> out;
  for (const auto& m : g.messages) {
    for (const auto& f : m->fields) {
      if (isTextCollection(*f, g.int64String)) out.insert(textHelperName(*f));
    }
  }
  return out;
}

// Whether a field of the schema is a Timestamp (time), a Duration.
struct WellKnownUses {
  bool time = false;
  bool duration = false;
};

WellKnownUses wellKnownUses(const Generator& g) {
  WellKnownUses uses;
  auto look = [&](const Field& f) {
    uses.time = uses.time || fieldFamily(f) == KindFamily::timestamp;
    uses.duration = uses.duration || fieldFamily(f) == KindFamily::duration;
  };
  for (const auto& m : g.messages) {
    for (const auto& f : m->fields) look(*f);
  }
  for (const auto& o : g.oneOfs) {
    for (const auto& f : o->fields) look(*f);
  }
  return uses;
}

// A oneof group with a bytes member writes a nil one as "".
bool hasBytesMember(const OneOf& group) {
  for (const auto& member : group.fields) {
    if (isBytes(*member)) return true;
  }
  return false;
}

// A field that must hold a message: neither optional, a list, a map nor a
// oneof.
bool isRequiredMessage(const Field& f) {
  return f.isMessage && !f.isOptional && !f.isMap && !f.isArray && f.oneOfName.empty();
}

// The strongly connected parts (Tarjan's, without recursion) of the graph
// whose edges are the required message fields: a message reaches back to
// itself through them exactly when both ends of a field share a part.
std::map<std::string_view, size_t> requiredFieldCycles(const Generator& g) {
  std::map<std::string_view, size_t> id;
  for (const auto& msg : g.messages) id.emplace(msg->name, id.size());
  std::vector<std::vector<size_t>> next(id.size());
  for (const auto& msg : g.messages) {
    for (const auto& field : msg->fields) {
      auto to = id.find(field->kind);
      if (isRequiredMessage(*field) && to != id.end()) next[id[msg->name]].push_back(to->second);
    }
  }
  const size_t none = SIZE_MAX;
  std::vector<size_t> index(next.size(), none), low(next.size()), part(next.size(), none);
  std::vector<size_t> stack;
  std::vector<bool> onStack(next.size(), false);
  std::vector<std::pair<size_t, size_t>> calls;  // a message and its next edge
  size_t counter = 0, parts = 0;
  auto visit = [&](size_t v) {
    index[v] = low[v] = counter++;
    stack.push_back(v);
    onStack[v] = true;
    calls.push_back({v, 0});
  };
  for (size_t root = 0; root < next.size(); ++root) {
    if (index[root] != none) continue;
    visit(root);
    while (!calls.empty()) {
      const size_t v = calls.back().first;
      if (calls.back().second < next[v].size()) {
        const size_t w = next[v][calls.back().second++];
        if (index[w] == none) {
          visit(w);
        } else if (onStack[w]) {
          low[v] = std::min(low[v], index[w]);
        }
        continue;
      }
      calls.pop_back();
      if (!calls.empty()) low[calls.back().first] = std::min(low[calls.back().first], low[v]);
      if (low[v] != index[v]) continue;
      for (size_t w = none; w != v;) {
        w = stack.back();
        stack.pop_back();
        onStack[w] = false;
        part[w] = parts;
      }
      ++parts;
    }
  }
  std::map<std::string_view, size_t> cycle;
  for (const auto& [name, i] : id) cycle.emplace(name, part[i]);
  return cycle;
}

// A nil required message field is written as its type's zero value, unless
// that type reaches back to the message (it would never end).
bool fillsZeroMessage(const GoTypesFile& out, const SortableMessage& msg, const Field& f) {
  if (!isRequiredMessage(f)) return false;
  auto to = out.cycle.find(f.kind);
  return to != out.cycle.end() && to->second != out.cycle.at(msg.name);
}

// What a message's MarshalJSON does beyond the default: nil lists and maps
// (collections), nil required messages (zeros), unset oneofs, nil bytes,
// and lists and maps of 64-bit integers as texts (which UnmarshalJSON
// reads too).
struct MarshalNeeds {
  bool collections = false;
  bool zeros = false;
  bool oneofs = false;
  bool bytes = false;
  bool texts = false;

  bool any() const { return collections || zeros || oneofs || bytes; }
};

MarshalNeeds marshalNeeds(const GoTypesFile& out, const SortableMessage& m) {
  MarshalNeeds needs;
  for (const auto& f : m.fields) {
    needs.collections = needs.collections || f->isMap || f->isArray || isJsonCollection(*f);
    needs.zeros = needs.zeros || fillsZeroMessage(out, m, *f);
    needs.oneofs = needs.oneofs || !f->oneOfName.empty();
    needs.bytes = needs.bytes || isBytes(*f);
    needs.texts = needs.texts || isTextCollection(*f, out.int64String);
  }
  return needs;
}

// The value an enum's zero value "" stands for: the one numbered 0.
const EnumValue* zeroValue(const Enum& e) {
  for (const auto& v : e.values) {
    if (v.number == 0) return &v;
  }
  return nullptr;
}

// A type's line after its doc comment; the comment stands after an empty
// line, as a const group or a function does.
void writeTypeLine(GoTypesFile& out, const std::string& name, const char* rest,
                   const Doc& doc = {}) {
  const std::vector<std::string> comment = out.go.doc(doc);
  if (out.afterConst || !comment.empty()) out.f.P();
  out.afterConst = false;
  writeGoDoc(out.f, "", comment);
  out.f.P("type ", out.go.name(name), rest);
}

// A field's or a constant's doc comment: it ends the aligned lines before it.
void writeMemberDoc(GoTypesFile& out, const Doc& doc) {
  const std::vector<std::string> comment = out.go.doc(doc);
  if (comment.empty()) return;
  out.cols.flush();
  writeGoDoc(out.f, "\t", comment);
}

// A const group of the specs `specs` adds, between empty lines.
template <typename Specs>
void writeConstGroup(GoTypesFile& out, bool empty, const Specs& specs) {
  out.f.P();
  if (empty) {
    out.f.P("const ()");
  } else {
    out.f.P("const (");
    specs();
    out.cols.flush();
    out.f.P(")");
  }
  out.afterConst = true;
}

// Header (the first line marks the file as generated for Go's tools),
// package, the imports the MarshalJSON methods need and the error answer.
void writeHeader(GoTypesFile& out, const Generator& g) {
  OutputFile& f = out.f;
  bool anyMarshal = !g.oneOfs.empty();
  for (const auto& msg : g.messages) {
    const MarshalNeeds needs = marshalNeeds(out, *msg);
    anyMarshal = anyMarshal || needs.any();
  }
  for (const auto& e : g.enums) anyMarshal = anyMarshal || zeroValue(*e) != nullptr;
  f.P("// Code generated by protoc-gen-apikit. DO NOT EDIT.");
  f.P("// This file was autogenerated from a .proto file, DO NOT EDIT!");
  f.P();
  f.P("package ", out.go.name(g.goPackageName));
  f.P();
  const WellKnownUses uses = wellKnownUses(g);
  const bool texts = !textHelpers(g).empty();
  std::vector<std::string_view> imports;
  if (anyMarshal || uses.duration) imports.push_back("encoding/json");
  if (!g.oneOfs.empty() || uses.duration || texts) imports.push_back("errors");
  if (uses.duration || texts) imports.push_back("strconv");
  if (uses.time || uses.duration) imports.push_back("time");
  if (imports.size() == 1) {
    f.P("import \"", imports[0], "\"");
    f.P();
  } else if (!imports.empty()) {
    f.P("import (");
    for (auto path : imports) f.P("\t\"", path, "\"");
    f.P(")");
    f.P();
  }
  f.Block(R"go(
type ResultError struct {
	Status string `json:"status"`
	Reason string `json:"reason"`
})go");
}

// The type of google.protobuf.Duration: its JSON is seconds with the
// suffix s.
void writeDuration(GoTypesFile& out) {
  out.f.P();
  out.f.Block(R"go(
// Duration is a google.protobuf.Duration, written as seconds with the
// suffix s ("1.500s").
type Duration time.Duration

// MarshalJSON writes the whole seconds, then 3, 6 or 9 fractional digits
// when the nanoseconds are not zero.
func (d Duration) MarshalJSON() ([]byte, error) {
	n := uint64(d)
	sign := ""
	if d < 0 {
		sign = "-"
		n = -n
	}
	text := sign + strconv.FormatUint(n/1e9, 10)
	if frac := n % 1e9; frac != 0 {
		digits := strconv.FormatUint(frac+1e9, 10)[1:]
		switch {
		case frac%1e6 == 0:
			digits = digits[:3]
		case frac%1e3 == 0:
			digits = digits[:6]
		}
		text += "." + digits
	}
	return json.Marshal(text + "s")
}

// UnmarshalJSON reads seconds with the suffix s and up to 9 fractional
// digits, within the range of time.Duration.
func (d *Duration) UnmarshalJSON(b []byte) error {
	var text string
	if err := json.Unmarshal(b, &text); err != nil {
		return err
	}
	bad := errors.New("not a duration: " + strconv.Quote(text))
	if len(text) < 2 || text[len(text)-1] != 's' {
		return bad
	}
	text = text[:len(text)-1]
	negative := text[0] == '-'
	if negative {
		text = text[1:]
	}
	whole, frac := text, ""
	for i := 0; i < len(text); i++ {
		if text[i] == '.' {
			whole, frac = text[:i], text[i+1:]
			if frac == "" || len(frac) > 9 {
				return bad
			}
			break
		}
	}
	if whole == "" || len(whole) > 11 || (len(whole) > 1 && whole[0] == '0') {
		return bad
	}
	for _, part := range []string{whole, frac} {
		for i := 0; i < len(part); i++ {
			if part[i] < '0' || part[i] > '9' {
				return bad
			}
		}
	}
	seconds, _ := strconv.ParseUint(whole, 10, 64)
	nanos := uint64(0)
	if frac != "" {
		nanos, _ = strconv.ParseUint((frac + "00000000")[:9], 10, 64)
	}
	total := seconds*1e9 + nanos
	limit := uint64(1<<63 - 1)
	if negative {
		limit++
	}
	if seconds > limit/1e9 || total > limit {
		return bad
	}
	if negative {
		total = -total
	}
	*d = Duration(total)
	return nil
})go");
  out.afterConst = true;
}

// An auth type's context struct.
void writeAuthContext(GoTypesFile& out, const supportedAuth& auth) {
  writeTypeLine(out, contextTypeName(auth.name), " struct {");
  for (const auto& item : auth.context) {
    out.cols.cell(out.go.name(goFieldName(item->itemName)))
        .cell(out.go.name(contextGoType(item->itemType)))
        .last("`json:\"", out.go.text(item->itemName), "\"`");
  }
  out.cols.flush();
  out.f.P("}");
}

// A method's query items and its route parameters.
void writeMethodParams(GoTypesFile& out, const Method& m) {
  const auto& query = m.opts->query;
  const auto& params = m.opts->route.params;
  if (!query.empty()) {
    writeTypeLine(out, queryTypeName(m), " struct {");
    for (const auto& q : query) {
      out.cols.cell(out.go.name(goFieldName(q)))
          .cell("*string")
          .last("`json:\"", out.go.text(q), ",omitempty\"`");
    }
    out.cols.flush();
    out.f.P("}");
  }
  if (!params.empty()) {
    writeTypeLine(out, routeParamsTypeName(m), " struct {");
    for (const auto& p : params) {
      out.cols.cell(out.go.name(goFieldName(p)))
          .cell("string")
          .last("`json:\"", out.go.text(p), "\"`");
    }
    out.cols.flush();
    out.f.P("}");
  }
}

// An enum's MarshalJSON: its zero value "" is sent as the value numbered 0,
// proto3's default.
void writeEnumMarshalJson(GoTypesFile& out, const Enum& e, const EnumValue& zero) {
  OutputFile& f = out.f;
  const std::string& v = out.local.recv;
  const std::string value = out.consts.ofValue(e, zero);
  f.P();
  f.P("// MarshalJSON writes the zero value \"\" as ", value, ", the value numbered 0.");
  f.P("func (", v, " ", e.name, ") MarshalJSON() ([]byte, error) {");
  f.P("\tif ", v, " == \"\" {");
  f.P("\t\t", v, " = ", value);
  f.P("\t}");
  f.P("\treturn json.Marshal(string(", v, "))");
  f.P("}");
  out.afterConst = true;
}

// An enum: a string type with one constant per value.
void writeEnum(GoTypesFile& out, const Enum& e) {
  writeTypeLine(out, e.name, " string", e.doc);
  writeConstGroup(out, e.values.empty(), [&] {
    for (const auto& v : e.values) {
      writeMemberDoc(out, v.doc);
      out.cols.cell(out.go.name(out.consts.ofValue(e, v)))
          .cell(e.name)
          .last("= \"", out.go.text(v.name), "\"");
    }
  });
  if (const EnumValue* zero = zeroValue(e)) writeEnumMarshalJson(out, e, *zero);
}

// The return of a message's MarshalJSON or UnmarshalJSON (CALL, up to the
// struct type's brace) on a struct that embeds the local type (its value
// EMBED) and shadows each list and map of 64-bit integers with its helper
// (of the value named OF): encoding/json takes the shallower field.
void writeTextsCall(GoTypesFile& out, const SortableMessage& msg, const std::string& CALL,
                    const std::string& EMBED, const std::string& OF) {
  OutputFile& f = out.f;
  f.P("\treturn ", CALL);
  f.P("\t\t*", out.local.plain);
  std::string values = EMBED;
  for (const auto& field : msg.fields) {
    if (!isTextCollection(*field, out.int64String)) continue;
    out.cols.cell(out.go.name(goFieldName(field->name)))
        .cell(textHelperType(*field))
        .last("`json:\"", out.go.text(field->name), "\"`");
    values += ", " + textHelperValue(*field, OF);
  }
  out.cols.tabs = 2;
  out.cols.flush();
  out.cols.tabs = 1;
  f.P("\t}{", values, "})");
}

// A message's MarshalJSON: nil lists and maps are written as [] and {}, a
// nil required message as its type's zero value, and a oneof without a
// member is an error.
void writeMarshalJson(GoTypesFile& out, const SortableMessage& msg, const MarshalNeeds& needs) {
  OutputFile& f = out.f;
  const MarshalLocals& n = out.local;
  f.P();
  if (needs.collections) {
    f.P("// MarshalJSON writes nil lists as [] and nil maps as {}.");
    if (needs.zeros) f.P("// A nil message is written as its type's zero value.");
  } else if (needs.zeros) {
    f.P("// MarshalJSON writes a nil message as its type's zero value.");
  }
  if (needs.oneofs && (needs.collections || needs.zeros)) {
    f.P("// A oneof without a member is an error.");
  } else if (needs.oneofs) {
    f.P("// MarshalJSON refuses a oneof without a member.");
  }
  if (needs.bytes && (needs.collections || needs.zeros || needs.oneofs)) {
    f.P("// A nil []byte is written as \"\".");
  } else if (needs.bytes) {
    f.P("// MarshalJSON writes a nil []byte as \"\".");
  }
  if (needs.texts) f.P("// Lists and maps of 64-bit integers are written as decimal texts.");
  f.P("func (", n.recv, " ", msg.name, ") MarshalJSON() ([]byte, error) {");
  f.P("\ttype ", n.plain, " ", msg.name);
  f.P("\t", n.copy, " := ", n.plain, "(", n.recv, ")");
  for (const auto& field : msg.fields) {
    const std::string name = n.copy + "." + goFieldName(field->name);
    if (isTextCollection(*field, out.int64String)) continue;  // its helper writes nil as [] or {}
    if (isJsonItems(*field)) {
      f.P("\t", name, " = ", jsonItemsHelperName(*field), "(", name, ")");
    } else if (isBytes(*field) && (field->isMap || field->isArray)) {
      f.P("\t", name, " = ", bytesHelperName(*field), "(", name, ")");
    } else if (isBytes(*field) && (field->isOptional || isNullableWrapper(*field))) {
      f.P("\tif ", name, " != nil && *", name, " == nil {");
      f.P("\t\t", name, " = &[]byte{}");
      f.P("\t}");
    } else if (isBytes(*field)) {
      f.P("\tif ", name, " == nil {");
      f.P("\t\t", name, " = []byte{}");
      f.P("\t}");
    } else if (field->isMap || field->isArray || isJsonCollection(*field)) {
      f.P("\tif ", name, " == nil {");
      f.P("\t\t", name, " = ", goTypePrefix(*field), fieldGoType(*field), "{}");
      f.P("\t}");
    } else if (!field->oneOfName.empty()) {
      f.P("\tif ", name, " == nil || ", name, ".Type == \"\" {");
      f.P("\t\treturn nil, errors.New(\"field ", out.go.text(field->name), " of message ",
          out.go.text(msg.name), " is a oneof and has no member set\")");
      f.P("\t}");
    } else if (fillsZeroMessage(out, msg, *field)) {
      f.P("\tif ", name, " == nil {");
      f.P("\t\t", name, " = &", field->kind, "{}");
      f.P("\t}");
    }
  }
  if (needs.texts) {
    writeTextsCall(out, msg, "json.Marshal(struct {", "&" + n.copy, n.copy);
  } else {
    f.P("\treturn json.Marshal(", n.copy, ")");
  }
  f.P("}");
  if (needs.texts) {
    f.P();
    f.P("// UnmarshalJSON reads the lists and maps of 64-bit integers as decimal texts.");
    f.P("func (", n.recv, " *", msg.name, ") UnmarshalJSON(", n.data, " []byte) error {");
    f.P("\ttype ", n.plain, " ", msg.name);
    writeTextsCall(out, msg, "json.Unmarshal(" + n.data + ", &struct {",
                   "(*" + n.plain + ")(" + n.recv + ")", n.recv);
    f.P("}");
  }
  out.afterConst = true;
}

// A message: one struct; a nil optional field is left out. A 64-bit
// integer outside a list or map is a decimal text under int64=string
// (encoding/json's option string); a list or a map is one through the
// message's MarshalJSON and UnmarshalJSON.
void writeMessage(GoTypesFile& out, const SortableMessage& msg) {
  writeTypeLine(out, msg.name, " struct {", msg.doc);
  for (const auto& field : msg.fields) {
    writeMemberDoc(out, field->doc);
    const bool single = !field->isMap && !field->isArray;
    const bool omit = (field->isOptional && single) || isNullableWrapper(*field);
    const bool text = single && isInt64Text(*field, out.int64String);
    out.cols.cell(out.go.name(goFieldName(field->name)))
        .cell(goTypePrefix(*field), goFieldType(out, *field))
        .last("`json:\"", out.go.text(field->name), omit ? ",omitempty" : "", text ? ",string" : "",
              "\"`");
  }
  out.cols.flush();
  out.f.P("}");
  const MarshalNeeds needs = marshalNeeds(out, msg);
  if (needs.any()) writeMarshalJson(out, msg, needs);
}

// A oneof group's MarshalJSON when it has a bytes member: a nil one is
// written as "".
void writeOneofMarshalJson(GoTypesFile& out, const OneOf& group) {
  OutputFile& f = out.f;
  const MarshalLocals& n = out.local;
  f.P();
  f.P("// MarshalJSON writes a nil []byte member as \"\".");
  f.P("func (", n.recv, " ", group.kind, ") MarshalJSON() ([]byte, error) {");
  f.P("\ttype ", n.plain, " ", group.kind);
  f.P("\t", n.copy, " := ", n.plain, "(", n.recv, ")");
  for (const auto& member : group.fields) {
    if (!isBytes(*member)) continue;
    const std::string name = n.copy + "." + goFieldName(member->name);
    f.P("\tif ", name, " != nil && *", name, " == nil {");
    f.P("\t\t", name, " = &[]byte{}");
    f.P("\t}");
  }
  f.P("\treturn json.Marshal(", n.copy, ")");
  f.P("}");
  out.afterConst = true;
}

// A oneof group: the tag type with its constants, then the tagged struct.
void writeOneof(GoTypesFile& out, const OneOf& group) {
  const std::string tagType = oneofTagType(group);
  writeTypeLine(out, tagType, " string");
  writeConstGroup(out, group.fields.empty(), [&] {
    for (const auto& member : group.fields) {
      out.cols.cell(out.go.name(out.consts.ofMember(group, *member)))
          .cell(tagType)
          .last("= \"", out.go.text(member->name), "\"");
    }
  });
  writeTypeLine(out, group.kind, " struct {", group.doc);
  out.cols.cell("Type").cell(tagType).last("`json:\"type\"`");
  for (const auto& member : group.fields) {
    writeMemberDoc(out, member->doc);
    const bool text = isInt64Text(*member, out.int64String);
    out.cols.cell(out.go.name(goFieldName(member->name)))
        .cell("*", goFieldType(out, *member))
        .last("`json:\"", out.go.text(member->name), text ? ",string" : "", "\"`");
  }
  out.cols.flush();
  out.f.P("}");
  if (hasBytesMember(group)) writeOneofMarshalJson(out, group);
}

// The helpers that copy a list or a map of bytes, nil values made empty.
void writeBytesHelpers(GoTypesFile& out, const Generator& g) {
  OutputFile& f = out.f;
  for (const auto& [name, field] : bytesHelpers(g)) {
    const std::string type = goTypePrefix(*field) + "[]byte";
    f.P();
    f.P("// ", name, " copies its argument with a nil []byte as an empty one, which JSON");
    f.P("// writes as \"\" instead of null; nil gives an empty ", field->isMap ? "map" : "list",
        ".");
    f.P("func ", name, "(in ", type, ") ", type, " {");
    if (field->isMap) {
      f.P("\tout := make(", type, ", len(in))");
      f.P("\tfor key, item := range in {");
      f.P("\t\tif item == nil {");
      f.P("\t\t\titem = []byte{}");
      f.P("\t\t}");
      f.P("\t\tout[key] = item");
      f.P("\t}");
    } else {
      f.P("\tout := make(", type, ", len(in))");
      f.P("\tfor i, item := range in {");
      f.P("\t\tif item == nil {");
      f.P("\t\t\titem = []byte{}");
      f.P("\t\t}");
      f.P("\t\tout[i] = item");
      f.P("\t}");
    }
    f.P("\treturn out");
    f.P("}");
    out.afterConst = true;
  }
}

// The helpers that copy a list or a map of Struct or ListValue, nil items
// made empty; a map's is generic in its key type.
void writeJsonItemsHelpers(GoTypesFile& out, const Generator& g) {
  OutputFile& f = out.f;
  for (const auto& name : jsonItemsHelpers(g)) {
    const bool object = name.starts_with("struct");
    const bool isMap = name.ends_with("MapOrEmpty");
    const std::string item = object ? "map[string]any" : "[]any";
    const std::string type = (isMap ? "map[K]" : "[]") + item;
    f.P();
    f.P("// ", name, " copies its argument with a nil ", object ? "Struct" : "ListValue",
        " as an empty one,");
    f.P("// which JSON writes as ", object ? "{}" : "[]", " instead of null; nil gives an empty ",
        isMap ? "map" : "list", ".");
    f.P("func ", name, isMap ? "[K comparable]" : "", "(in ", type, ") ", type, " {");
    f.P("\tout := make(", type, ", len(in))");
    f.P("\tfor ", isMap ? "key" : "i", ", item := range in {");
    f.P("\t\tif item == nil {");
    f.P("\t\t\titem = ", item, "{}");
    f.P("\t\t}");
    f.P("\t\tout[", isMap ? "key" : "i", "] = item");
    f.P("\t}");
    f.P("\treturn out");
    f.P("}");
    out.afterConst = true;
  }
}

// The helper types of lists and maps of 64-bit integers as decimal texts:
// each holds a pointer to the field, writes every value as its decimal
// text and reads back only canonical texts in range (those that
// strconv.FormatInt gives again); null reads as nil.
void writeTextHelpers(GoTypesFile& out, const Generator& g) {
  OutputFile& f = out.f;
  for (const auto& name : textHelpers(g)) {
    const bool signedKind = name.starts_with("int64");
    const bool isMap = name.ends_with("Map");
    const char* kind = signedKind ? "int64" : "uint64";
    const char* Int = signedKind ? "Int" : "Uint";
    const std::string type = isMap ? std::string("map[K]") + kind : std::string("[]") + kind;
    const std::string recv = isMap ? name + "[K]" : name;
    const char* r = isMap ? "m" : "l";
    f.P();
    f.P("// ", name, " is a ", isMap ? std::string("map of ") + kind + " values" : type,
        " in JSON as decimal texts.");
    f.P("type ", name, isMap ? "[K comparable]" : "", " struct{ p *", type, " }");
    f.P();
    f.P("// MarshalJSON writes every ", isMap ? "value" : "item", " as a decimal text.");
    f.P("func (", r, " ", recv, ") MarshalJSON() ([]byte, error) {");
    if (isMap) {
      f.P("\ttexts := make(map[K]string, len(*m.p))");
      f.P("\tfor key, n := range *m.p {");
      f.P("\t\ttexts[key] = strconv.Format", Int, "(n, 10)");
      f.P("\t}");
      f.P("\treturn json.Marshal(texts)");
    } else {
      f.P("\tb := []byte{'['}");
      f.P("\tfor i, n := range *l.p {");
      f.P("\t\tif i > 0 {");
      f.P("\t\t\tb = append(b, ',')");
      f.P("\t\t}");
      f.P("\t\tb = append(b, '\"')");
      f.P("\t\tb = strconv.Append", Int, "(b, n, 10)");
      f.P("\t\tb = append(b, '\"')");
      f.P("\t}");
      f.P("\treturn append(b, ']'), nil");
    }
    f.P("}");
    f.P();
    f.P("// UnmarshalJSON reads decimal texts, each canonical and in the range of ", kind, ".");
    f.P("func (", r, " ", recv, ") UnmarshalJSON(b []byte) error {");
    f.P("\tvar texts ", isMap ? "map[K]string" : "[]string");
    f.P("\tif err := json.Unmarshal(b, &texts); err != nil {");
    f.P("\t\treturn err");
    f.P("\t}");
    f.P("\tif texts == nil {");
    f.P("\t\t*", r, ".p = nil");
    f.P("\t\treturn nil");
    f.P("\t}");
    f.P("\tout := make(", type, ", len(texts))");
    f.P("\tfor ", isMap ? "key" : "i", ", text := range texts {");
    f.P("\t\tn, err := strconv.Parse", Int, "(text, 10, 64)");
    f.P("\t\tif err != nil || strconv.Format", Int, "(n, 10) != text {");
    f.P("\t\t\treturn errors.New(\"not ", signedKind ? "an " : "a ", kind,
        " text: \" + strconv.Quote(text))");
    f.P("\t\t}");
    f.P("\t\tout[", isMap ? "key" : "i", "] = n");
    f.P("\t}");
    f.P("\t*", r, ".p = out");
    f.P("\treturn nil");
    f.P("}");
    out.afterConst = true;
  }
}

}  // namespace

Status generateGoTypesFile(const Generator& g, OutputFile& f) {
  f.content.reserve(estimateSize(g));
  GoTypesFile out{f, goConstNames(g), marshalLocals(g), requiredFieldCycles(g)};
  out.int64String = g.int64String;
  writeHeader(out, g);
  if (wellKnownUses(g).duration) writeDuration(out);
  for (const auto& auth : g.supportedAuthTypes) writeAuthContext(out, auth);
  for (const auto& m : g.methods) writeMethodParams(out, *m);
  for (const auto& e : g.enums) writeEnum(out, *e);
  for (const auto& msg : g.messages) writeMessage(out, *msg);
  for (const auto& group : g.oneOfs) writeOneof(out, *group);
  writeBytesHelpers(out, g);
  writeJsonItemsHelpers(out, g);
  writeTextHelpers(out, g);
  f.canonicalGo = out.go.passed;
  return std::nullopt;
}

// The package's names this file declares, in the order of the file, with
// the fields of its structs; enum values and oneof members are constants
// of the package. Go's keywords and predeclared names come first: no
// schema name may take them.
Declared declareGoTypesNames(const Generator& g, Scope& top) {
  const GoConstNames consts = goConstNames(g);
  for (std::string_view word : goKeywords()) {
    if (auto twice = top.add(std::string(word), goKeywordElement(word))) return twice;
  }
  for (std::string_view name : goPredeclaredNames()) {
    if (auto twice = top.add(std::string(name), goPredeclaredElement(name))) return twice;
  }
  if (auto twice = top.add("errors", ownElement("import errors"))) return twice;
  const WellKnownUses uses = wellKnownUses(g);
  const std::set<std::string> texts = textHelpers(g);
  if (uses.duration || !texts.empty()) {
    if (auto twice = top.add("strconv", ownElement("import strconv"))) return twice;
  }
  if (uses.time || uses.duration) {
    if (auto twice = top.add("time", ownElement("import time"))) return twice;
  }
  if (uses.duration) {
    if (auto twice = top.add("Duration", ownElement("Duration"))) return twice;
  }
  if (auto twice = top.add("ResultError", ownElement("ResultError"))) return twice;
  for (const auto& a : g.supportedAuthTypes) {
    if (auto twice = top.add(contextTypeName(a.name), ofAuth(a))) return twice;
    Scope fields = top.members();
    for (const auto& item : a.context) {
      const std::string element = "context item " + item->itemName + " of " + ofAuth(a);
      if (auto twice = fields.add(goFieldName(item->itemName), element)) return twice;
    }
  }
  for (const auto& m : g.methods) {
    if (!m->opts->query.empty()) {
      if (auto twice = top.add(queryTypeName(*m), ofMethod(*m))) return twice;
      Scope fields = top.members();
      for (const auto& q : m->opts->query) {
        const std::string element = "query item " + q + " of " + ofMethod(*m);
        if (auto twice = fields.add(goFieldName(q), element)) return twice;
      }
    }
    if (!m->opts->route.params.empty()) {
      if (auto twice = top.add(routeParamsTypeName(*m), ofMethod(*m))) return twice;
      Scope fields = top.members();
      for (const auto& p : m->opts->route.params) {
        const std::string element = "route parameter " + p + " of " + ofMethod(*m);
        if (auto twice = fields.add(goFieldName(p), element)) return twice;
      }
    }
  }
  for (const auto& e : g.enums) {
    if (auto twice = top.add(e->name, ofEnum(*e))) return twice;
    for (const auto& v : e->values) {
      const std::string element = "value " + v.name + " of " + ofEnum(*e);
      if (auto twice = top.add(consts.ofValue(*e, v), element)) return twice;
    }
  }
  for (const auto& m : g.messages) {
    if (auto twice = top.add(m->name, ofMessage(*m))) return twice;
    Scope fields = top.members();
    for (const auto& field : m->fields) {
      if (auto twice = fields.add(goFieldName(field->name), ofField(*field, *m))) return twice;
    }
  }
  for (const auto& o : g.oneOfs) {
    if (auto twice = top.add(oneofTagType(*o), ofGroup(*o))) return twice;
    for (const auto& member : o->fields) {
      if (auto twice = top.add(consts.ofMember(*o, *member), ofMember(*member, *o))) return twice;
    }
    if (auto twice = top.add(o->kind, ofGroup(*o))) return twice;
    Scope fields = top.members();
    if (auto twice = fields.add("Type", "the tag of " + ofGroup(*o))) return twice;
    for (const auto& member : o->fields) {
      if (auto twice = fields.add(goFieldName(member->name), ofMember(*member, *o))) return twice;
    }
  }
  for (const auto& helper : bytesHelpers(g)) {
    if (auto twice = top.add(helper.first, ownElement(helper.first))) return twice;
  }
  for (const auto& helper : jsonItemsHelpers(g)) {
    if (auto twice = top.add(helper, ownElement(helper))) return twice;
  }
  for (const auto& helper : texts) {
    if (auto twice = top.add(helper, ownElement(helper))) return twice;
  }
  return std::nullopt;
}

}  // namespace apikit
