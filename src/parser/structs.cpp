// Structure files: messages, fields and enums.
#include "parser/errors.h"
#include "parser/parser.h"
#include "parser/steps.h"

namespace apikit {

namespace gp = google::protobuf;

std::string getOneOfName(const gp::FieldDescriptor& field) {
  if (field.has_optional_keyword()) return "";
  const gp::OneofDescriptor* oneof = field.containing_oneof();
  return oneof ? oneof->name() : "";
}

namespace {

bool allMessageAreMaps(const gp::Descriptor& message) {
  for (int i = 0; i < message.nested_type_count(); ++i) {
    if (!message.nested_type(i)->options().map_entry()) return false;
  }
  return true;
}

// The field's kind: a message's or enum's name, or the scalar as declared
// (for a map, its value's); mapKey the key kind of a map whose keys are not
// strings. Every scalar is supported; a map key may be any but bool.
Status getFieldKind(const gp::FieldDescriptor& field, std::string& out, std::string& mapKey) {
  const gp::Descriptor& message = *field.containing_type();
  const gp::FieldDescriptor* typed = &field;
  if (field.is_map()) {
    const gp::FieldDescriptor* key = field.message_type()->map_key();
    if (key->type() == gp::FieldDescriptor::TYPE_BOOL) {
      return errors::boolMapKey(message.file()->name(), message.name(), field.name());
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
  if (typed->message_type()) {
    p.fieldTypes.push_back(
        {typed->message_type()->full_name(), field.name(), field.containing_type()->name(), false});
  } else if (typed->enum_type()) {
    p.fieldTypes.push_back(
        {typed->enum_type()->full_name(), field.name(), field.containing_type()->name(), false});
  }
  bool plainMessage = field.message_type() != nullptr && !field.is_map();
  out.name = field.name();
  out.kind = kind;
  out.isMap = field.is_map();
  out.mapKey = mapKey;
  out.isArray = field.is_repeated() && !field.is_map();
  out.isEnum = enumMap || field.enum_type() != nullptr;
  out.isMessage = messageMap || plainMessage;
  out.isOptional = field.has_optional_keyword();
  out.oneOfName = getOneOfName(field);
  return std::nullopt;
}

Status parseMessageFields(Parser& p, const gp::Descriptor& message) {
  auto msg = std::make_shared<Message>();
  msg->fullName = message.name();
  msg->name = message.name();
  for (int i = 0; i < message.field_count(); ++i) {
    auto field = std::make_shared<Field>();
    if (auto err = parseMessageField(p, *message.field(i), *field)) return err;
    msg->fields[field->name] = field;
  }
  // The validators refuse an own key __proto__, which JSON.parse makes.
  for (int i = 0; i < message.field_count(); ++i) {
    const gp::FieldDescriptor& field = *message.field(i);
    if (field.name() == "__proto__") {
      return errors::protoMember(false, message.name(), message.file()->name());
    }
    if (getOneOfName(field) == "__proto__") {
      return errors::protoMember(true, message.name(), message.file()->name());
    }
  }
  p.messages[msg->fullName] = msg;
  return std::nullopt;
}

void parseEnum(Parser& p, const gp::EnumDescriptor& e) {
  auto en = std::make_shared<Enum>();
  en->name = e.name();
  for (int i = 0; i < e.value_count(); ++i) {
    en->values.push_back(EnumValue{static_cast<int64_t>(e.value(i)->number()), e.value(i)->name()});
  }
  p.enums.push_back(std::move(en));
}

}  // namespace

Status parseFileStructs(Parser& p, const FileView& file) {
  const std::string& name = file.desc->name();
  for (int i = 0; i < file.desc->message_type_count(); ++i) {
    const gp::Descriptor* m = file.desc->message_type(i);
    if (!allMessageAreMaps(*m)) return errors::nestedMessage(name, m->name());
    if (m->enum_type_count() > 0) return errors::nestedEnum(name, m->name());
    if (auto err = parseMessageFields(p, *m)) return err;
    p.declaredTypes.insert(m->full_name());
  }
  for (int i = 0; i < file.desc->enum_type_count(); ++i) {
    parseEnum(p, *file.desc->enum_type(i));
    p.declaredTypes.insert(file.desc->enum_type(i)->full_name());
  }
  return std::nullopt;
}

}  // namespace apikit
