// Structure files: messages, fields and enums.
#include "parser/errors.h"
#include "parser/parser.h"
#include "parser/steps.h"
#include "schema/ops.h"

namespace apikit {

namespace gp = google::protobuf;

// A proto3 optional field is stored as the only member of a hidden oneof, so the keyword is tested
// first; otherwise an optional nickname would report the group _nickname.
std::string getOneOfName(const gp::FieldDescriptor& field) {
  if (field.has_optional_keyword()) return "";
  const gp::OneofDescriptor* oneof = field.containing_oneof();
  return oneof ? oneof->name() : "";
}

namespace {

// The full name without the package.
std::string withoutPackage(const std::string& fullName, const gp::FileDescriptor& file) {
  const std::string& package = file.package();
  return package.empty() ? fullName : fullName.substr(package.size() + 1);
}

std::string joined(std::string path) {
  for (char& c : path) {
    if (c == '.') c = '_';
  }
  return path;
}

}  // namespace

std::string typePath(const gp::Descriptor& message) {
  return withoutPackage(message.full_name(), *message.file());
}
std::string typePath(const gp::EnumDescriptor& e) {
  return withoutPackage(e.full_name(), *e.file());
}
std::string generatedName(const gp::Descriptor& message) { return joined(typePath(message)); }
std::string generatedName(const gp::EnumDescriptor& e) { return joined(typePath(e)); }

namespace {

// The field's kind: a message's or enum's name, or the scalar as declared
// (for a map, its value's); mapKey the key kind of a map whose keys are not
// strings. Every scalar is supported; a map key may be any but bool.
Status getFieldKind(const gp::FieldDescriptor& field, std::string& out, std::string& mapKey) {
  const gp::Descriptor& message = *field.containing_type();
  const gp::FieldDescriptor* typed = &field;
  if (field.is_map()) {
    const gp::FieldDescriptor* key = field.message_type()->map_key();
    if (key->type() == gp::FieldDescriptor::TYPE_BOOL) {
      return errors::boolMapKey(message.file()->name(), typePath(message), field.name());
    }
    if (key->type() != gp::FieldDescriptor::TYPE_STRING) mapKey = key->type_name();
    typed = field.message_type()->map_value();
  }
  if (typed->message_type()) {
    out = typed->message_type()->name();
  } else if (typed->enum_type()) {
    out = typed->enum_type()->name();
  } else {
    out = typed->type_name();
  }
  return std::nullopt;
}

// google.protobuf.Empty as a field's type: a message Empty without fields,
// read once.
void readEmpty(Parser& p) {
  const std::string fullName = "google.protobuf.Empty";
  if (p.messages.count(fullName)) return;
  auto msg = std::make_shared<Message>();
  msg->fullName = fullName;
  msg->name = "Empty";
  p.messages[fullName] = msg;
  p.declaredTypes.insert(fullName);
}

Status parseMessageField(Parser& p, const gp::FieldDescriptor& field, Field& out) {
  std::string kind, mapKey;
  if (auto err = getFieldKind(field, kind, mapKey)) return err;
  bool messageMap = false, enumMap = false;
  // The declared type a message or enum field (for a map, its value) names.
  const gp::FieldDescriptor* typed = &field;
  if (field.is_map()) {
    const gp::FieldDescriptor* value = field.message_type()->map_value();
    messageMap = value->type() == gp::FieldDescriptor::TYPE_MESSAGE ||
                 value->type() == gp::FieldDescriptor::TYPE_GROUP;
    enumMap = value->type() == gp::FieldDescriptor::TYPE_ENUM;
    typed = value;
  }
  // A message or enum is generated under its joined path.
  const std::string owner = typePath(*field.containing_type());
  // A well-known type carried as JSON (Timestamp, Duration, FieldMask, a
  // wrapper, Struct, Value, ListValue) is a kind of its own, named in full.
  const bool wellKnown =
      typed->message_type() && isWellKnownKind(typed->message_type()->full_name());
  if (typed->message_type() && typed->message_type()->full_name() == "google.protobuf.Any") {
    return errors::anyField(field.name(), owner, field.file()->name());
  }
  if (wellKnown) {
    kind = typed->message_type()->full_name();
    messageMap = false;
  } else if (typed->message_type()) {
    if (typed->message_type()->full_name() == "google.protobuf.Empty") readEmpty(p);
    kind = generatedName(*typed->message_type());
    p.fieldTypes.push_back({typed->message_type()->full_name(), field.name(), owner, false});
  } else if (typed->enum_type()) {
    kind = generatedName(*typed->enum_type());
    p.fieldTypes.push_back({typed->enum_type()->full_name(), field.name(), owner, false});
  }
  bool plainMessage = field.message_type() != nullptr && !field.is_map() && !wellKnown;
  out.name = field.name();
  out.kind = kind;
  out.isMap = field.is_map();
  out.mapKey = mapKey;
  out.isArray = field.is_repeated() && !field.is_map();
  out.isEnum = enumMap || field.enum_type() != nullptr;
  out.isMessage = messageMap || plainMessage;
  out.isOptional = field.has_optional_keyword();
  out.oneOfName = getOneOfName(field);
  out.doc = readDoc(field);
  return std::nullopt;
}

Status parseMessageFields(Parser& p, const gp::Descriptor& message) {
  auto msg = std::make_shared<Message>();
  msg->fullName = typePath(message);
  msg->name = generatedName(message);
  msg->doc = readDoc(message);
  for (int i = 0; i < message.oneof_decl_count(); ++i) {
    const gp::OneofDescriptor& oneOf = *message.oneof_decl(i);
    msg->oneOfDocs[oneOf.name()] = readDoc(oneOf);
  }
  for (int i = 0; i < message.field_count(); ++i) {
    const gp::FieldDescriptor& declared = *message.field(i);
    // Refused before the group's message, nested in this one, is read.
    if (declared.type() == gp::FieldDescriptor::TYPE_GROUP) {
      return errors::groupField(declared.name(), message.file()->name(), msg->fullName);
    }
    auto field = std::make_shared<Field>();
    if (auto err = parseMessageField(p, declared, *field)) return err;
    msg->fields[field->name] = field;
  }
  // The validators refuse an own key __proto__, which JSON.parse makes.
  for (int i = 0; i < message.field_count(); ++i) {
    const gp::FieldDescriptor& field = *message.field(i);
    if (field.name() == "__proto__") {
      return errors::protoMember(false, msg->fullName, message.file()->name());
    }
    if (getOneOfName(field) == "__proto__") {
      return errors::protoMember(true, msg->fullName, message.file()->name());
    }
  }
  // Keyed by the full name: a message of one name in two packages is two
  // declarations.
  p.messages[message.full_name()] = msg;
  p.declaredTypes.insert(message.full_name());
  return std::nullopt;
}

void parseEnum(Parser& p, const gp::EnumDescriptor& e) {
  auto en = std::make_shared<Enum>();
  en->name = generatedName(e);
  en->fullName = typePath(e);
  en->doc = readDoc(e);
  for (int i = 0; i < e.value_count(); ++i) {
    en->values.push_back(EnumValue{static_cast<int64_t>(e.value(i)->number()), e.value(i)->name(),
                                   readDoc(*e.value(i))});
  }
  p.enums.push_back(std::move(en));
  p.declaredTypes.insert(e.full_name());
}

// A message of a structure file and, after it, every message (map entries
// aside) and enum nested in it, at any depth.
Status parseMessageTree(Parser& p, const gp::Descriptor& message) {
  if (auto err = parseMessageFields(p, message)) return err;
  for (int i = 0; i < message.nested_type_count(); ++i) {
    const gp::Descriptor& nested = *message.nested_type(i);
    if (nested.options().map_entry()) continue;
    if (auto err = parseMessageTree(p, nested)) return err;
  }
  for (int i = 0; i < message.enum_type_count(); ++i) parseEnum(p, *message.enum_type(i));
  return std::nullopt;
}

}  // namespace

Status readReachedMessage(Parser& p, const gp::Descriptor& message) {
  return parseMessageFields(p, message);
}

void readReachedEnum(Parser& p, const gp::EnumDescriptor& e) { parseEnum(p, e); }

Status parseFileStructs(Parser& p, const FileView& file) {
  for (int i = 0; i < file.desc->message_type_count(); ++i) {
    if (auto err = parseMessageTree(p, *file.desc->message_type(i))) return err;
  }
  for (int i = 0; i < file.desc->enum_type_count(); ++i) parseEnum(p, *file.desc->enum_type(i));
  return std::nullopt;
}

}  // namespace apikit
