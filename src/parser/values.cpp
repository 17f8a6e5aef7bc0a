/*
 * Turns protobuf option fields into plain C++ values through reflection. Each reader first checks
 * how the field is declared, singular or repeated and then its type, and on a mismatch returns an
 * error built from the OptionPlace without touching its output. Text readers share one printing
 * routine, which hands floating-point values to the Go-style formatter at the end. No state is
 * kept between calls.
 */
#include "parser/values.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "parser/errors.h"

namespace apikit {

namespace gp = google::protobuf;
using CppType = gp::FieldDescriptor::CppType;

// An empty method selects the file wording, so a caller reading a method's option must fill it in.
Error OptionPlace::mustBe(const std::string& option, const std::string& kind) const {
  if (method.empty()) return errors::fileOptionMustBe(option, file, kind);
  return errors::methodOptionMustBe(option, method, file, kind);
}

namespace {

Error refuse(const gp::FieldDescriptor* f, const OptionPlace& where, const char* what) {
  return where.mustBe(f->name(), what);
}

// Groups have the message C++ type as well, so they are refused too.
bool isPrintable(const gp::FieldDescriptor* f) { return f->cpp_type() != CppType::CPPTYPE_MESSAGE; }

// Printed form of one scalar value; index < 0 reads a singular field.
std::string printed(const gp::Message& m, const gp::FieldDescriptor* f, int index) {
  // A reflection getter aborts on a field of another C++ type, so the getter must match the case.
  // Declared types fold together here: bytes read as strings, sint32 and sfixed32 as int32.
  const gp::Reflection* r = m.GetReflection();
  bool rep = index >= 0;
  switch (f->cpp_type()) {
    case CppType::CPPTYPE_STRING:
      return rep ? r->GetRepeatedString(m, f, index) : r->GetString(m, f);
    case CppType::CPPTYPE_INT32:
      return std::to_string(rep ? r->GetRepeatedInt32(m, f, index) : r->GetInt32(m, f));
    case CppType::CPPTYPE_INT64:
      return std::to_string(rep ? r->GetRepeatedInt64(m, f, index) : r->GetInt64(m, f));
    case CppType::CPPTYPE_UINT32:
      return std::to_string(rep ? r->GetRepeatedUInt32(m, f, index) : r->GetUInt32(m, f));
    case CppType::CPPTYPE_UINT64:
      return std::to_string(rep ? r->GetRepeatedUInt64(m, f, index) : r->GetUInt64(m, f));
    case CppType::CPPTYPE_BOOL:
      return (rep ? r->GetRepeatedBool(m, f, index) : r->GetBool(m, f)) ? "true" : "false";
    // Read by number, so a value the enum does not declare still prints.
    case CppType::CPPTYPE_ENUM:
      return std::to_string(rep ? r->GetRepeatedEnumValue(m, f, index) : r->GetEnumValue(m, f));
    case CppType::CPPTYPE_FLOAT:
      // The flag keeps float precision: 0.1f prints as 0.1, not as the longer decimal it widens
      // to.
      return formatGoFloat(rep ? r->GetRepeatedFloat(m, f, index) : r->GetFloat(m, f), true);
    case CppType::CPPTYPE_DOUBLE:
      return formatGoFloat(rep ? r->GetRepeatedDouble(m, f, index) : r->GetDouble(m, f), false);
    case CppType::CPPTYPE_MESSAGE:
      break;
  }
  return "";
}

}  // namespace

Status readText(const gp::Message& m, const gp::FieldDescriptor* f, const OptionPlace& where,
                std::string& out) {
  if (f->is_repeated() || !isPrintable(f)) return refuse(f, where, "a text");
  // An unset option reads as its default, which the result cannot tell from a set one.
  out = printed(m, f, -1);
  return std::nullopt;
}

Status readTextList(const gp::Message& m, const gp::FieldDescriptor* f, const OptionPlace& where,
                    std::vector<std::string>& out) {
  if (!f->is_repeated() || !isPrintable(f)) return refuse(f, where, "a list of texts");
  int n = m.GetReflection()->FieldSize(m, f);
  // Appends without clearing, so entries already in the list stay in front.
  for (int i = 0; i < n; ++i) out.push_back(printed(m, f, i));
  return std::nullopt;
}

Status readBool(const gp::Message& m, const gp::FieldDescriptor* f, const OptionPlace& where,
                bool& out) {
  if (f->is_repeated() || f->cpp_type() != CppType::CPPTYPE_BOOL) {
    return refuse(f, where, "a boolean");
  }
  out = m.GetReflection()->GetBool(m, f);
  return std::nullopt;
}

Status readMessage(const gp::Message& m, const gp::FieldDescriptor* f, const OptionPlace& where,
                   const gp::Message*& out) {
  if (f->is_repeated() || f->cpp_type() != CppType::CPPTYPE_MESSAGE) {
    return refuse(f, where, "a message");
  }
  // Points into m, or at the default instance when the option is unset: never null, but usable
  // only while m lives unchanged.
  out = &m.GetReflection()->GetMessage(m, f);
  return std::nullopt;
}

std::string lastPackagePart(const std::string& package) {
  auto pos = package.rfind('.');
  return pos == std::string::npos ? package : package.substr(pos + 1);
}

std::string formatGoFloat(double v, bool is32) {
  // NaN and infinities leave early because their text has no exponent for the parsing below.
  if (std::isnan(v)) return "NaN";
  if (std::isinf(v)) return v > 0 ? "+Inf" : "-Inf";
  // Shortest digits that read back as the same value, in scientific form.
  char buf[64];
  // The cast picks the float overload, whose shortest digits are fewer than those of the same
  // value as a double.
  auto res = is32 ? std::to_chars(buf, buf + sizeof buf, static_cast<float>(v),
                                  std::chars_format::scientific)
                  : std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific);
  std::string sci(buf, res.ptr);
  // The sign is set aside and put back at the end, so negative zero gives "-0".
  bool neg = !sci.empty() && sci[0] == '-';
  if (neg) sci.erase(0, 1);
  auto epos = sci.find('e');
  std::string mant = sci.substr(0, epos);
  int exp = std::stoi(sci.substr(epos + 1));
  // The digits without their point, to be placed anew from exp: 1234.5 arrives as 1.2345e+03 and
  // becomes "12345" with exp 3.
  std::string digits;
  for (char c : mant) {
    if (c != '.') digits += c;
  }
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();
  std::string out;
  // 100000 (exp 5) stays plain while 1000000 gives 1e+06; likewise 0.0001 stays and 0.00001 gives
  // 1e-05.
  if (exp < -4 || exp >= 6) {
    out = digits.substr(0, 1);
    if (digits.size() > 1) out += "." + digits.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "e%c%02d", exp < 0 ? '-' : '+', exp < 0 ? -exp : exp);
    out += e;
  } else if (exp < 0) {
    // 0.0025 has digits "25" and exp -3, so two zeros follow the point.
    out = "0." + std::string(static_cast<size_t>(-exp - 1), '0') + digits;
  } else {
    int intLen = exp + 1;
    // Too few digits are padded: 1200 has "12" and intLen 4, so two zeros are added. Otherwise the
    // point goes after intLen digits.
    if (static_cast<int>(digits.size()) <= intLen) {
      out = digits + std::string(static_cast<size_t>(intLen) - digits.size(), '0');
    } else {
      out = digits.substr(0, static_cast<size_t>(intLen)) + "." +
            digits.substr(static_cast<size_t>(intLen));
    }
  }
  return neg ? "-" + out : out;
}

}  // namespace apikit
