// Reading option values by the contract's kinds, with a clear refusal when
// a declaration breaks them.
#pragma once

#include <google/protobuf/message.h>

#include <string>
#include <vector>

#include "base/error.h"

namespace apikit {

// Where an option is read, for error texts: "option X in file F" or
// "option X of method M in file F".
struct OptionPlace {
  std::string file;
  std::string method;  // empty for file options
  // The refusal of the option declared otherwise than as kind.
  Error mustBe(const std::string& option, const std::string& kind) const;
};

// A text option: scalars in their printed form (numbers in decimal,
// booleans as true/false, enums by number).
Status readText(const google::protobuf::Message& m, const google::protobuf::FieldDescriptor* f,
                const OptionPlace& where, std::string& out);
// A repeated text option, element by element in list order.
Status readTextList(const google::protobuf::Message& m, const google::protobuf::FieldDescriptor* f,
                    const OptionPlace& where, std::vector<std::string>& out);
Status readBool(const google::protobuf::Message& m, const google::protobuf::FieldDescriptor* f,
                const OptionPlace& where, bool& out);
// A singular message option.
Status readMessage(const google::protobuf::Message& m, const google::protobuf::FieldDescriptor* f,
                   const OptionPlace& where, const google::protobuf::Message*& out);

// Last "."-separated part of a package name.
std::string lastPackagePart(const std::string& package);

// A floating-point value as Go prints it with %v.
std::string formatGoFloat(double v, bool is32);

}  // namespace apikit
