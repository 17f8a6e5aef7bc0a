#include "parser/parser.h"

#include "parser/errors.h"
#include "parser/steps.h"
#include "parser/values.h"

namespace apikit {

// A service file holds the service and may hold the declarations of its
// options: the option block's two top-level messages (the file options' one,
// with the auth types nested in it, and the query items'). A third message
// is an API message in the wrong file: it belongs in a structure file.
constexpr int kServiceFileOptionMessages = 2;

Status Parser::parseFile(const FileView& file) {
  if (auto err = registerAllExtensions(extTypes, *file.desc)) return err;
  junk += "parsing file: " + lastPackagePart(file.desc->package()) + " " +
          std::to_string(file.desc->message_type_count()) + "\n";
  goPackageName = file.goPackageName;
  parsedFiles.insert(file.desc->name());
  pool = file.desc->pool();
  int services = file.desc->service_count();
  if (services > 0 && file.desc->message_type_count() > kServiceFileOptionMessages) {
    return errors::dontMixMethodsAndStructs(file.desc->name());
  }
  if (services == 0) return parseFileStructs(*this, file);
  if (services > 1) return errors::tooManyServices(file.desc->name());
  return parseFileMethods(*this, file);
}

}  // namespace apikit
