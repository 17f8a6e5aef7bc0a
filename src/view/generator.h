// The sorted, read-only view of the schema that every file generator reads.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/error.h"
#include "plugin/output.h"
#include "schema/model.h"

namespace apikit {

struct Parser;

struct Generator {
  std::string serviceName;
  supportedAuths supportedAuthTypes;                       // sorted by name
  std::vector<std::shared_ptr<Enum>> enums;                // sorted by name
  std::vector<std::shared_ptr<SortableMessage>> messages;  // sorted by name
  std::vector<std::shared_ptr<Method>> methods;            // sorted by name
  std::vector<std::shared_ptr<OneOf>> oneOfs;              // sorted by kind
  std::string junk;                 // the parse log, as the debug dump prints it
  std::vector<std::string> nsJunk;  // always empty; the dump shows the empty list
  std::string goImportPath;
  std::string goPackageName;
  bool openapi = false;  // the parameter openapi: write openapi.json as the tenth file
  std::string openapiVersion = "0.0.0";

  // One operation per output file, each defined in src/gen/ in a file named
  // after its output. runGenerators runs them side by side and keeps their
  // files in this order; the last one only when openapi is set.
  Status generateDebugFile(const std::string& prefix, Plugin& gen) const;
  Status generateTsExpressServerFile(const std::string& prefix, Plugin& gen) const;
  Status generateTsHttpClientFile(const std::string& prefix, Plugin& gen) const;
  Status generateTsNostrTransportFile(const std::string& prefix, Plugin& gen) const;
  Status generateTsNostrClientFile(const std::string& prefix, Plugin& gen) const;
  Status generateClientDocFile(const std::string& prefix, Plugin& gen) const;
  Status generateTsTypesFile(const std::string& prefix, Plugin& gen) const;
  Status generateGoTypesFile(const std::string& prefix, Plugin& gen) const;
  Status generateGoHttpClientFile(const std::string& prefix, Plugin& gen) const;
  Status generateOpenApiFile(const std::string& prefix, Plugin& gen) const;
};

// Sorts the parser's records in place, turns oneofs into groups and builds
// the generator over the same records.
std::shared_ptr<Generator> newGenerator(Parser& p);

}  // namespace apikit
