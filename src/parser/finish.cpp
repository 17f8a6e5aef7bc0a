// The checks after the last file: what one file alone cannot show, then
// the routes' segments and the routes that differ only in case or a
// trailing slash, after every other refusal.
#include "base/text.h"
#include "parser/errors.h"
#include "parser/parser.h"
#include "parser/steps.h"
#include "schema/ops.h"

namespace apikit {

namespace gp = google::protobuf;

namespace {

// Letters, digits and the unreserved marks of a URL: what Express 4 and 5
// match as themselves in a route.
bool isRouteCharacter(char c) { return isAsciiWordChar(c) || c == '-' || c == '.' || c == '~'; }

// The whole UTF-8 character that begins at text[at].
std::string characterAt(std::string_view text, size_t at) {
  size_t end = at + 1;
  if (static_cast<unsigned char>(text[at]) >= 0xc0) {
    while (end < text.size() && end < at + 4 &&
           (static_cast<unsigned char>(text[end]) & 0xc0) == 0x80) {
      ++end;
    }
  }
  return std::string(text.substr(at, end - at));
}

// Literal segments hold route characters only, and neither "." nor "..";
// only the last segment may be empty. Parameters are checked by name.
Status checkRouteSegments(const std::string& route, const std::string& method) {
  const std::vector<std::string_view> segments = routeSegments(route);
  for (size_t i = 1; i < segments.size(); ++i) {
    const std::string_view s = segments[i];
    if (!s.empty() && s[0] == ':') continue;
    if (s.empty() ? i + 1 < segments.size() : s == "." || s == "..") {
      return errors::routeSegmentNotAllowed(route, method, std::string(s));
    }
    for (size_t at = 0; at < s.size(); ++at) {
      if (!isRouteCharacter(s[at])) {
        return errors::routeCharacterNotAllowed(route, method, characterAt(s, at));
      }
    }
  }
  return std::nullopt;
}

// The route as Express tells routes apart: ASCII case and one trailing
// slash ignored, every parameter a placeholder.
std::string matchedShape(const std::string& route) {
  std::string out;
  for (std::string_view piece : matchedSegments(route)) {
    out += '/';
    out += !piece.empty() && piece[0] == ':' ? std::string(":") : upperCase(piece);
  }
  return out;
}

// A message or enum read so far, by its generated name.
bool isSchemaType(const Parser& p, const std::string& name) {
  for (const auto& [key, m] : p.messages) {
    if (m->name == name) return true;
  }
  for (const auto& e : p.enums) {
    if (e->name == name) return true;
  }
  return false;
}

// A file whose types are read when a parsed type reaches them: one that is
// only imported, and no library file.
bool isReadWhenReached(const Parser& p, const gp::FileDescriptor& file) {
  return !p.parsedFiles.count(file.name()) && !file.name().starts_with("google/protobuf/");
}

// Reads the message or enum of that full name when its file is read when
// reached; found tells whether it was.
Status readReached(Parser& p, const std::string& type, bool& found) {
  found = false;
  if (!p.pool) return std::nullopt;
  if (const gp::Descriptor* m = p.pool->FindMessageTypeByName(type)) {
    if (!isReadWhenReached(p, *m->file())) return std::nullopt;
    found = true;
    return readReachedMessage(p, *m);
  }
  if (const gp::EnumDescriptor* e = p.pool->FindEnumTypeByName(type)) {
    if (!isReadWhenReached(p, *e->file())) return std::nullopt;
    found = true;
    readReachedEnum(p, *e);
  }
  return std::nullopt;
}

// The full names of the messages (map entries aside) and enums nested in
// message, at any depth, whose generated name is name.
void typesNamed(const gp::Descriptor& message, const std::string& name,
                std::vector<std::string>& out) {
  if (message.options().map_entry()) return;
  if (generatedName(message) == name) out.push_back(message.full_name());
  for (int i = 0; i < message.enum_type_count(); ++i) {
    if (generatedName(*message.enum_type(i)) == name) {
      out.push_back(message.enum_type(i)->full_name());
    }
  }
  for (int i = 0; i < message.nested_type_count(); ++i) {
    typesNamed(*message.nested_type(i), name, out);
  }
}

// The types of that generated name in the files the parsed files import,
// directly or not, that are read when reached; each file once, depth first.
std::vector<std::string> importedTypesNamed(const Parser& p, const std::string& name) {
  std::vector<std::string> out;
  std::set<std::string> seen;
  std::vector<const gp::FileDescriptor*> stack;
  for (auto it = p.parsedFiles.rbegin(); it != p.parsedFiles.rend(); ++it) {
    if (const gp::FileDescriptor* f = p.pool ? p.pool->FindFileByName(*it) : nullptr) {
      stack.push_back(f);
    }
  }
  while (!stack.empty()) {
    const gp::FileDescriptor* file = stack.back();
    stack.pop_back();
    if (!seen.insert(file->name()).second) continue;
    if (isReadWhenReached(p, *file)) {
      for (int i = 0; i < file->message_type_count(); ++i) {
        typesNamed(*file->message_type(i), name, out);
      }
      for (int i = 0; i < file->enum_type_count(); ++i) {
        if (generatedName(*file->enum_type(i)) == name) {
          out.push_back(file->enum_type(i)->full_name());
        }
      }
    }
    for (int i = file->dependency_count() - 1; i >= 0; --i) stack.push_back(file->dependency(i));
  }
  return out;
}

}  // namespace

Status Parser::finish() {
  // The field types, also those of the types read on the way.
  size_t next = 0;
  auto reachFields = [&]() -> Status {
    for (; next < fieldTypes.size(); ++next) {
      const TypeUse use = fieldTypes[next];
      if (declaredTypes.count(use.type)) continue;
      bool found = false;
      if (auto err = readReached(*this, use.type, found)) return err;
      if (!found) return errors::fieldTypeNotDeclared(use.field, use.owner, use.type);
    }
    return std::nullopt;
  };
  if (auto err = reachFields()) return err;
  for (const auto& use : methodTypes) {
    if (declaredTypes.count(use.type)) continue;
    bool found = false;
    if (auto err = readReached(*this, use.type, found)) return err;
    if (!found && use.output) return errors::outputNotDeclared(use.type, use.owner);
    if (!found) return errors::inputNotDeclared(use.type, use.owner);
    if (auto err = reachFields()) return err;
  }
  for (const auto& use : contextTypes) {
    if (isSchemaType(*this, use.type)) continue;
    const std::vector<std::string> named = importedTypesNamed(*this, use.type);
    for (const std::string& type : named) {
      if (declaredTypes.count(type)) continue;
      bool found = false;
      if (auto err = readReached(*this, type, found)) return err;
    }
    if (auto err = reachFields()) return err;
    if (named.empty()) return errors::contextTypeUnsupported(use.type, use.item, use.authType);
  }
  for (const auto& m : methods) {
    const std::string& auth = m->opts->authType->name;
    if (containsName(supportedAuthTypes, auth)) continue;
    return errors::authNotInLastFileOptions(m->name, auth, lastServiceFile);
  }
  std::map<std::pair<std::string, std::string>, const Method*> routes;
  for (const auto& m : methods) {
    auto key = std::make_pair(m->opts->method, routeShape(m->opts->route.route));
    auto [it, added] = routes.emplace(key, m.get());
    if (added) continue;
    const Method& first = *it->second;
    return errors::sameRoute(m->name, first.name, first.opts->method, first.opts->route.route);
  }
  for (const auto& m : methods) {
    if (auto err = checkRouteSegments(m->opts->route.route, m->name)) return err;
  }
  std::map<std::pair<std::string, std::string>, const Method*> alike;
  for (const auto& m : methods) {
    auto key = std::make_pair(m->opts->method, matchedShape(m->opts->route.route));
    auto [it, added] = alike.emplace(key, m.get());
    if (added) continue;
    const Method& first = *it->second;
    return errors::sameRoute(m->name, first.name, first.opts->method, first.opts->route.route);
  }
  return std::nullopt;
}

}  // namespace apikit
