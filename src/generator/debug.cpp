// debug.txt: a deep dump of the sorted model and the parse log.
#include <string>

#include "generator/generator.h"

namespace apikit {

namespace {

// Builds an indented dump: records by field, lists with their counts,
// texts quoted with their length.
struct Dump {
  std::string out;
  // Nesting level, not columns: line() writes two blanks per level, so a method's name inside the
  // methods list, at level 2, starts after four blanks. It must not go below zero, because the
  // cast to size_t would turn a negative level into a huge count.
  int depth = 0;

  void line(const std::string& s) {
    out.append(static_cast<size_t>(depth) * 2, ' ');
    out += s;
    out += '\n';
  }
  // The length counts the bytes of s before escaping. The three bytes a, quote, newline give
  // (string) (len=3) "a\"\n", where the quote gains a backslash and the newline becomes backslash
  // and n. Other control bytes pass through unchanged.
  static std::string text(const std::string& s) {
    std::string q = "(string) (len=" + std::to_string(s.size()) + ") \"";
    for (char c : s) {
      if (c == '"' || c == '\\') q += '\\';
      if (c == '\n') {
        q += "\\n";
        // Skips the append below; a raw newline there would split the value over two lines of the
        // dump.
        continue;
      }
      q += c;
    }
    return q + "\"";
  }
  static std::string flag(bool b) { return std::string("(bool) ") + (b ? "true" : "false"); }

  // Each open needs its own close on the same path, or everything after it is indented wrongly.
  void open(const std::string& s) {
    line(s + " {");
    ++depth;
  }
  void close() {
    --depth;
    line("}");
  }

  // An empty list stays on one line, such as params: ([]string) (len=0) {}, and leaves depth
  // alone. Otherwise each is called in vector order, one level deeper, and writes the item's lines
  // itself.
  template <typename T, typename F>
  void list(const std::string& label, const std::string& type, const std::vector<T>& items,
            F each) {
    if (items.empty()) {
      line(label + "(" + type + ") (len=0) {}");
      return;
    }
    open(label + "(" + type + ") (len=" + std::to_string(items.size()) + ")");
    for (const auto& item : items) each(item);
    close();
  }

  void strings(const std::string& label, const std::vector<std::string>& items) {
    list(label, "[]string", items, [&](const std::string& s) { line(text(s)); });
  }

  void auth(const std::string& label, const supportedAuth& a) {
    open(label + "(supportedAuth)");
    line("id: " + text(a.id));
    line("name: " + text(a.name));
    list("context: ", "[]*authContext", a.context, [&](const std::shared_ptr<authContext>& c) {
      open("(*authContext)");
      line("itemName: " + text(c->itemName));
      line("itemType: " + text(c->itemType));
      close();
    });
    close();
  }

  void field(const std::shared_ptr<Field>& f) {
    open("(*Field)");
    line("name: " + text(f->name));
    line("kind: " + text(f->kind));
    line("isMap: " + flag(f->isMap));
    line("isArray: " + flag(f->isArray));
    line("isEnum: " + flag(f->isEnum));
    line("isMessage: " + flag(f->isMessage));
    line("isOptional: " + flag(f->isOptional));
    line("oneOfName: " + text(f->oneOfName));
    close();
  }

  void methodMessage(const std::string& label, const MethodMessage& m) {
    open(label + "(MethodMessage)");
    line("name: " + text(m.name));
    line("hasZeroFields: " + flag(m.hasZeroFields));
    close();
  }

  // Reads through m, its opts and their authType without a check, so all three must be set. The
  // type names in parentheses are fixed text: a renamed C++ type does not change the dump.
  void method(const std::shared_ptr<Method>& m) {
    open("(*Method)");
    methodMessage("in: ", m->in);
    line("name: " + text(m->name));
    methodMessage("out: ", m->out);
    open("opts: (*methodOptions)");
    // The star ends the label, so the line reads authType: *(supportedAuth) {.
    auth("authType: *", *m->opts->authType);
    line("method: " + text(m->opts->method));
    open("route: (decodedRoute)");
    line("route: " + text(m->opts->route.route));
    strings("params: ", m->opts->route.params);
    close();
    strings("query: ", m->opts->query);
    line("nostr: " + flag(m->opts->nostr));
    line("batch: " + flag(m->opts->batch));
    close();
    line("serverStream: " + flag(m->serverStream));
    close();
  }

  void enumeration(const std::shared_ptr<Enum>& e) {
    open("(*Enum)");
    line("name: " + text(e->name));
    list("values: ", "[]EnumValue", e->values, [&](const EnumValue& v) {
      open("(EnumValue)");
      line("number: (int64) " + std::to_string(v.number));
      line("name: " + text(v.name));
      close();
    });
    close();
  }

  void message(const std::shared_ptr<SortableMessage>& m) {
    open("(*SortableMessage)");
    line("fullName: " + text(m->fullName));
    line("name: " + text(m->name));
    list("fields: ", "[]*Field", m->fields, [&](const std::shared_ptr<Field>& f) { field(f); });
    close();
  }

  void oneOf(const std::shared_ptr<OneOf>& o) {
    open("(*OneOf)");
    line("kind: " + text(o->kind));
    list("fields: ", "[]*Field", o->fields, [&](const std::shared_ptr<Field>& f) { field(f); });
    close();
  }
};

}  // namespace

Status Generator::generateDebugFile(const std::string& prefix, Plugin& gen) const {
  OutputFile& f = gen.newGeneratedFile(prefix + "debug.txt", "");
  Dump d;
  d.list("methods: ", "[]*Method", methods, [&](const auto& m) { d.method(m); });
  f.P(d.out);
  // The buffer is reused, so without this the next section would repeat the one before. Depth
  // needs no reset: list closes what it opens.
  d.out.clear();
  d.list("enums: ", "[]*Enum", enums, [&](const auto& e) { d.enumeration(e); });
  f.P(d.out);
  d.out.clear();
  d.list("messages: ", "[]*SortableMessage", messages, [&](const auto& m) { d.message(m); });
  f.P(d.out);
  d.out.clear();
  d.list("oneOfs: ", "[]*OneOf", oneOfs, [&](const auto& o) { d.oneOf(o); });
  f.P(d.out);
  // Goes out as it stands, without the quotes, escapes and length that the nsJunk entries get from
  // text().
  f.P(junk);
  d.out.clear();
  d.strings("nsJunk: ", nsJunk);
  f.P(d.out);
  return std::nullopt;
}

}  // namespace apikit
