// The comments and deprecated marks of the schema's elements.
#include <google/protobuf/descriptor.h>

#include <string>

#include "parser/steps.h"

namespace apikit {

namespace gp = google::protobuf;

namespace {

// protoc's text of a comment: each line as written after "//" (or inside
// "/* */"), a line feed after each. A line loses the one blank it begins
// with ("// text") and the blanks it ends with; the last line feed and blank
// lines at the end go too.
std::string commentText(const std::string& raw) {
  std::string text;
  for (size_t start = 0; start < raw.size();) {
    size_t end = raw.find('\n', start);
    if (end == std::string::npos) end = raw.size();
    size_t first = start < end && raw[start] == ' ' ? start + 1 : start;
    size_t last = end;
    while (last > first &&
           (raw[last - 1] == ' ' || raw[last - 1] == '\t' || raw[last - 1] == '\r')) {
      --last;
    }
    text.append(raw, first, last - first);
    if (end < raw.size()) text += '\n';
    start = end + 1;
  }
  while (!text.empty() && text.back() == '\n') text.pop_back();
  return text;
}

template <class D>
Doc docOf(const D& d, bool deprecated) {
  Doc doc;
  doc.deprecated = deprecated;
  gp::SourceLocation loc;
  if (d.GetSourceLocation(&loc)) {
    doc.text =
        commentText(loc.leading_comments.empty() ? loc.trailing_comments : loc.leading_comments);
  }
  return doc;
}

}  // namespace

Doc readDoc(const gp::Descriptor& d) { return docOf(d, d.options().deprecated()); }
Doc readDoc(const gp::FieldDescriptor& d) { return docOf(d, d.options().deprecated()); }
Doc readDoc(const gp::OneofDescriptor& d) { return docOf(d, false); }
Doc readDoc(const gp::EnumDescriptor& d) { return docOf(d, d.options().deprecated()); }
Doc readDoc(const gp::EnumValueDescriptor& d) { return docOf(d, d.options().deprecated()); }
Doc readDoc(const gp::ServiceDescriptor& d) { return docOf(d, d.options().deprecated()); }
Doc readDoc(const gp::MethodDescriptor& d) { return docOf(d, d.options().deprecated()); }

}  // namespace apikit
