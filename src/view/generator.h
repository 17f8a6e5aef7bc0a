// The sorted, read-only view of the schema that every file generator reads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "schema/model.h"

namespace apikit {

struct Parser;

struct Generator {
  std::string serviceName;
  Doc serviceDoc;
  supportedAuths supportedAuthTypes;                       // sorted by name
  std::vector<std::shared_ptr<Enum>> enums;                // sorted by name
  std::vector<std::shared_ptr<SortableMessage>> messages;  // sorted by name
  std::vector<std::shared_ptr<Method>> methods;            // sorted by name
  std::vector<std::shared_ptr<OneOf>> oneOfs;              // sorted by kind
  std::string junk;  // the parse log, as the debug dump prints it
  std::string goPackageName;
  bool openapi = false;  // the parameter openapi: write openapi.json too
  std::string openapiVersion = "0.0.0";
  bool tsConstEnums = false;  // the parameter ts_enums=const: enums as const objects
  bool httpStatus = false;    // the parameter http_status: errors answered with their status
  bool goContext = false;     // the parameter go_context: Go client functions take a context
  bool int64String = false;   // the parameter int64=string: 64-bit integers as decimal texts
};

// Sorts the parser's records in place, turns oneofs into groups and builds
// the generator over the same records.
std::shared_ptr<Generator> newGenerator(Parser& p);

}  // namespace apikit
