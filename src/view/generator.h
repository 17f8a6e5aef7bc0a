// The sorted, read-only view of the schema that every file generator reads.
#pragma once

#include <memory>
#include <set>
#include <string>
#include <vector>

#include "base/error.h"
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
  std::string junk;  // the parse log, as the debug dump prints it
  std::string goPackageName;
  bool openapi = false;  // the parameter openapi: write openapi.json too
  std::string openapiVersion = "0.0.0";
  // The Go constants (UPPER of enum values and oneof members) that more
  // than one value or member would declare.
  std::set<std::string> collidingGoConstants;

  // A Go constant's name: UPPER alone, or type + "_" + UPPER when UPPER
  // collides with another constant.
  std::string goConstName(const std::string& type, const std::string& upper) const;
};

// Sorts the parser's records in place, turns oneofs into groups and builds
// the generator over the same records.
std::shared_ptr<Generator> newGenerator(Parser& p);

// Refuses a model in which ts/types.ts, go/types.go or go/http_client.go
// would declare a name twice in one scope: "FILE would declare NAME twice:
// for A and for B", FILE the file of the second declaration in response
// order, A the earlier schema element, B the later.
Status checkDeclaredNames(const Generator& g);

}  // namespace apikit
