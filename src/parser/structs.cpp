// Structure files: messages, fields and enums.
#include "parser/errors.h"
#include "parser/parser.h"
#include "parser/steps.h"
#include "schema/ops.h"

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

Status getFieldKind(const gp::FieldDescriptor& field, std::string& out) {
  const gp::Descriptor& message = *field.containing_type();
  auto unsupported = [&](const gp::FieldDescriptor& typed) {
    return errors::unsupportedFieldType(message.file()->name(), message.name(), field.name(),
                                        typed.type_name());
  };
  if (field.message_type()) {
    if (!field.is_map()) {
      out = field.message_type()->name();
      return std::nullopt;
    }
    const gp::FieldDescriptor* key = field.message_type()->map_key();
    const gp::FieldDescriptor* value = field.message_type()->map_value();
    if (std::string(key->type_name()) != "string") {
      return errors::onlyStringMapKey(message.file()->name(), message.name(), field.name(),
                                      key->type_name());
    }
    if (value->message_type()) {
      out = value->message_type()->name();
      return std::nullopt;
    }
    if (value->enum_type()) {
      out = value->enum_type()->name();
      return std::nullopt;
    }
    if (isSupportedKind(value->type_name())) {
      out = value->type_name();
      return std::nullopt;
    }
    return unsupported(*value);
  }
  if (field.enum_type()) {
    out = field.enum_type()->name();
    return std::nullopt;
  }
  if (isSupportedKind(field.type_name())) {
    out = field.type_name();
    return std::nullopt;
  }
  return unsupported(field);
}

Status parseMessageField(Parser& p, const gp::FieldDescriptor& field, Field& out) {
  std::string kind;
  if (auto err = getFieldKind(field, kind)) return err;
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
