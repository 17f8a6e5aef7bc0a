#include "parser/parser.h"

#include "parser/values.h"

namespace apikit {

// The texts reach users and their tools: the spelling ("dont", "defintion",
// "float64" for float) is part of the output.
const Error ErrTooManyServices{"too many services"};
const Error ErrDontMixMethodsAndStructs{
    "dont define messages in the file where methods are defined"};
const Error ErrNoNestedMessages{
    "no message defintion nested inside other message definition allowed"};
const Error ErrNoNestedEnums{
    "no enum defintion nested inside message definition allowed, use the file root"};
const Error ErrOnlyStringMapKey{"only string is allowed as map key"};
const Error ErrUnsupportedType{
    "unsupported type of field, supported types are: string, int64, float64"};

Status Parser::parseFile(const FileView& file) {
  if (auto err = registerAllExtensions(extTypes, *file.desc)) return err;
  junk += "parsing file: " + lastPackagePart(file.desc->package()) + " " +
          std::to_string(file.desc->message_type_count()) + "\n";
  goImportPath = file.goImportPath;
  goPackageName = file.goPackageName;
  int services = file.desc->service_count();
  const std::string where = " (" + file.desc->name() + ")";
  if (services > 0 && file.desc->message_type_count() > 2) {
    return Error{ErrDontMixMethodsAndStructs.text + where};
  }
  if (services == 0) return parseFileStructs(file);
  if (services > 1) return Error{ErrTooManyServices.text + where};
  return parseFileMethods(file);
}

}  // namespace apikit
