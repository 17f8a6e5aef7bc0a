// Which locations of a file's source_code_info name a schema element, for
// the tests that write comments into a request.
#pragma once

#include <google/protobuf/repeated_field.h>

#include <cstdint>

namespace apikit::testing {

// Whether a location's path names a message, field, oneof, enum, enum value,
// service or method: a file's messages (4), enums (5) and services (6); a
// message's fields (2), nested messages (3), enums (4) and oneofs (8); an
// enum's values and a service's methods (2).
inline bool isElementPath(const google::protobuf::RepeatedField<int32_t>& path) {
  enum Holder { kFile, kMessage, kEnum, kService, kLeaf, kNone };
  const auto itemsOf = [](Holder in, int32_t tag) {
    switch (in) {
      case kFile:
        return tag == 4 ? kMessage : tag == 5 ? kEnum : tag == 6 ? kService : kNone;
      case kMessage:
        return tag == 3 ? kMessage : tag == 4 ? kEnum : (tag == 2 || tag == 8) ? kLeaf : kNone;
      case kEnum:
      case kService:
        return tag == 2 ? kLeaf : kNone;
      default:
        return kNone;
    }
  };
  if (path.size() == 0 || path.size() % 2 != 0) return false;
  Holder holder = kFile;
  for (int i = 0; i < path.size(); i += 2) {
    holder = itemsOf(holder, path[i]);
    if (holder == kNone) return false;
  }
  return true;
}

}  // namespace apikit::testing
