// debug.txt: a deep dump of the sorted model and the parse log. Names below:
// f the output file, d the dump that writes into it.
#include <charconv>
#include <string>
#include <string_view>

#include "gen/outputs.h"
#include "view/generator.h"

namespace apikit {

namespace {

// Builds an indented dump: records by field, lists with their counts,
// texts quoted with their length. Appends straight to the output text.
struct Dump {
  std::string& out;
  int depth = 0;

  void indent() { out.append(static_cast<size_t>(depth) * 2, ' '); }

  // One line: the indentation, then the parts.
  template <typename... Parts>
  void line(const Parts&... parts) {
    indent();
    (put(parts), ...);
    out += '\n';
  }
  void put(std::string_view s) { out.append(s); }

  // A text value: its length, then the text quoted.
  struct Text {
    const std::string& s;
  };
  void put(const Text& t) {
    out.append("(string) (len=");
    char len[24];
    out.append(len, std::to_chars(len, len + sizeof len, t.s.size()).ptr);
    out.append(") \"");
    // Copied by runs between the bytes that are escaped.
    size_t run = 0;
    for (size_t i = 0; i < t.s.size(); ++i) {
      const char c = t.s[i];
      if (c != '"' && c != '\\' && c != '\n') continue;
      out.append(t.s, run, i - run);
      out.append(c == '\n' ? "\\n" : c == '"' ? "\\\"" : "\\\\");
      run = i + 1;
    }
    out.append(t.s, run);
    out += '"';
  }
  static Text text(const std::string& s) { return Text{s}; }
  static std::string_view flag(bool b) { return b ? "(bool) true" : "(bool) false"; }

  template <typename... Parts>
  void open(const Parts&... parts) {
    line(parts..., " {");
    ++depth;
  }
  void close() {
    --depth;
    line("}");
  }

  template <typename T, typename F>
  void list(std::string_view label, std::string_view type, const std::vector<T>& items, F each) {
    if (items.empty()) {
      line(label, "(", type, ") (len=0) {}");
      return;
    }
    open(label, "(", type, ") (len=", std::to_string(items.size()), ")");
    for (const auto& item : items) each(item);
    close();
  }

  void strings(std::string_view label, const std::vector<std::string>& items) {
    list(label, "[]string", items, [&](const std::string& s) { line(text(s)); });
  }

  void auth(std::string_view label, const supportedAuth& a) {
    open(label, "(supportedAuth)");
    line("id: ", text(a.id));
    line("name: ", text(a.name));
    list("context: ", "[]*authContext", a.context, [&](const std::shared_ptr<authContext>& c) {
      open("(*authContext)");
      line("itemName: ", text(c->itemName));
      line("itemType: ", text(c->itemType));
      close();
    });
    close();
  }

  void field(const std::shared_ptr<Field>& f) {
    open("(*Field)");
    line("name: ", text(f->name));
    line("kind: ", text(f->kind));
    line("isMap: ", flag(f->isMap));
    if (!f->mapKey.empty()) line("mapKey: ", text(f->mapKey));
    line("isArray: ", flag(f->isArray));
    line("isEnum: ", flag(f->isEnum));
    line("isMessage: ", flag(f->isMessage));
    line("isOptional: ", flag(f->isOptional));
    line("oneOfName: ", text(f->oneOfName));
    close();
  }

  void methodMessage(std::string_view label, const MethodMessage& m) {
    open(label, "(MethodMessage)");
    line("name: ", text(m.name));
    line("hasZeroFields: ", flag(m.hasZeroFields));
    close();
  }

  void method(const std::shared_ptr<Method>& m) {
    open("(*Method)");
    methodMessage("in: ", m->in);
    line("name: ", text(m->name));
    methodMessage("out: ", m->out);
    open("opts: (*methodOptions)");
    auth("authType: *", *m->opts->authType);
    line("method: ", text(m->opts->method));
    open("route: (decodedRoute)");
    line("route: ", text(m->opts->route.route));
    strings("params: ", m->opts->route.params);
    close();
    strings("query: ", m->opts->query);
    line("nostr: ", flag(m->opts->nostr));
    line("batch: ", flag(m->opts->batch));
    close();
    line("serverStream: ", flag(m->serverStream));
    close();
  }

  void enumeration(const std::shared_ptr<Enum>& e) {
    open("(*Enum)");
    line("name: ", text(e->name));
    list("values: ", "[]EnumValue", e->values, [&](const EnumValue& v) {
      open("(EnumValue)");
      line("number: (int64) ", std::to_string(v.number));
      line("name: ", text(v.name));
      close();
    });
    close();
  }

  void message(const std::shared_ptr<SortableMessage>& m) {
    open("(*SortableMessage)");
    line("fullName: ", text(m->fullName));
    line("name: ", text(m->name));
    list("fields: ", "[]*Field", m->fields, [&](const std::shared_ptr<Field>& f) { field(f); });
    close();
  }

  void oneOf(const std::shared_ptr<OneOf>& o) {
    open("(*OneOf)");
    line("kind: ", text(o->kind));
    list("fields: ", "[]*Field", o->fields, [&](const std::shared_ptr<Field>& f) { field(f); });
    close();
  }
};

// A rough size of the dump (it is written at a little under this), so
// that the text is allocated once.
size_t estimateSize(const Generator& g) {
  size_t n = 4096 + g.junk.size() + 2048 * g.methods.size();
  for (const auto& e : g.enums) n += 256 + 128 * e->values.size();
  for (const auto& m : g.messages) n += 256 + 384 * m->fields.size();
  for (const auto& o : g.oneOfs) n += 256 + 448 * o->fields.size();
  return n;
}

}  // namespace

Status generateDebugFile(const Generator& g, OutputFile& f) {
  f.content.reserve(estimateSize(g));
  // Each dump ends with a line feed and is emitted as one line: an empty
  // line follows it.
  Dump d{f.content};
  // The model: methods, enums, messages, oneof groups.
  d.list("methods: ", "[]*Method", g.methods, [&](const auto& m) { d.method(m); });
  f.P();
  d.list("enums: ", "[]*Enum", g.enums, [&](const auto& e) { d.enumeration(e); });
  f.P();
  d.list("messages: ", "[]*SortableMessage", g.messages, [&](const auto& m) { d.message(m); });
  f.P();
  d.list("oneOfs: ", "[]*OneOf", g.oneOfs, [&](const auto& o) { d.oneOf(o); });
  f.P();
  // The parse log, then nsJunk (always the empty list).
  f.P(g.junk);
  d.strings("nsJunk: ", {});
  f.P();
  return std::nullopt;
}

}  // namespace apikit
