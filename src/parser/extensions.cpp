/*
 * Keeps the custom option extensions in two maps, by full name and by extended message with
 * number, and reads options through them. The registerAllExtensions overloads walk a file and its
 * nested messages and fill the registry; rereadOptions parses raw option bytes into a dynamic
 * message; setFields lists what is set there, less the extensions the registry does not hold.
 * Registration therefore has to come before setFields. The registry stores bare descriptor
 * pointers, so their pool must outlive it.
 */
#include "parser/extensions.h"

#include <algorithm>

#include "parser/errors.h"

namespace apikit {

namespace gp = google::protobuf;

Status ExtensionRegistry::registerExtension(const gp::FieldDescriptor* ext) {
  const std::string& full = ext->full_name();
  if (byName.count(full)) {
    return errors::extensionRegistered(full);
  }
  // containing_type is the extended message, not the scope of the declaration, so FileOptions and
  // MethodOptions can both use number 50001.
  auto key = std::make_pair(ext->containing_type()->full_name(), ext->number());
  if (byNumber.count(key)) {
    return errors::extensionNumberRegistered(ext->number(), key.first);
  }
  // Both checks come before both inserts, so a refused extension leaves the maps unchanged.
  byName[full] = ext;
  byNumber[key] = ext;
  return std::nullopt;
}

bool ExtensionRegistry::isRegistered(const gp::FieldDescriptor* ext) const {
  auto it = byName.find(ext->full_name());
  // Compares the pointer too: an extension of the same name from another pool does not count as
  // registered.
  return it != byName.end() && it->second == ext;
}

Status registerAllExtensions(ExtensionRegistry& reg, const gp::Descriptor& message) {
  for (int i = 0; i < message.nested_type_count(); ++i) {
    // Messages can declare extensions at any depth. Inner ones register first, which decides which
    // of two duplicates is reported.
    if (auto err = registerAllExtensions(reg, *message.nested_type(i))) return err;
  }
  for (int i = 0; i < message.extension_count(); ++i) {
    if (auto err = reg.registerExtension(message.extension(i))) return err;
  }
  return std::nullopt;
}

Status registerAllExtensions(ExtensionRegistry& reg, const gp::FileDescriptor& file) {
  for (int i = 0; i < file.message_type_count(); ++i) {
    if (auto err = registerAllExtensions(reg, *file.message_type(i))) return err;
  }
  for (int i = 0; i < file.extension_count(); ++i) {
    if (auto err = reg.registerExtension(file.extension(i))) return err;
  }
  return std::nullopt;
}

Status rereadOptions(const gp::DescriptorPool& pool, const std::string& typeName,
                     const std::string& bytes, OptionsMessage& out) {
  const gp::Descriptor* type = pool.FindMessageTypeByName(typeName);
  if (!type) {
    // No file of the request declares options, so none can be read.
    out.message.reset();
    return std::nullopt;
  }
  out.factory = std::make_unique<gp::DynamicMessageFactory>(&pool);
  out.message.reset(out.factory->GetPrototype(type)->New());
  // The partial parse accepts missing required fields, so only malformed bytes fail.
  if (!out.message->ParsePartialFromString(bytes)) {
    return errors::invalidWireFormat(typeName);
  }
  return std::nullopt;
}

std::vector<const gp::FieldDescriptor*> setFields(const gp::Message& m,
                                                  const ExtensionRegistry* reg) {
  std::vector<const gp::FieldDescriptor*> fields;
  m.GetReflection()->ListFields(m, &fields);
  if (reg) {
    // ListFields gives set fields by number, and remove_if keeps that order. A null reg keeps
    // every extension.
    fields.erase(std::remove_if(fields.begin(), fields.end(),
                                [&](const gp::FieldDescriptor* f) {
                                  return f->is_extension() && !reg->isRegistered(f);
                                }),
                 fields.end());
  }
  return fields;
}

}  // namespace apikit
