// The comments and deprecated marks of the schema's elements.
#include <google/protobuf/descriptor.h>

#include <string>

#include "parser/steps.h"

namespace apikit {

namespace gp = google::protobuf;

namespace {

// protoc's text of a comment: each line as written after "//" (or inside
// "/* */"), a line feed after each. The one blank most lines begin with goes
// when every line that has text has it; blanks at the ends of lines, the
// last line feed and blank lines at the end go too.
std::string commentText(const std::string& raw) {
  std::string text;
  for (size_t start = 0; start < raw.size();) {
    size_t end = raw.find('\n', start);
    if (end == std::string::npos) end = raw.size();
    size_t last = end;
    while (last > start &&
           (raw[last - 1] == ' ' || raw[last - 1] == '\t' || raw[last - 1] == '\r')) {
      --last;
    }
    text.append(raw, start, last - start);
    if (end < raw.size()) text += '\n';
    start = end + 1;
  }
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  bool blankFirst = !text.empty();
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    if (end > start && text[start] != ' ') blankFirst = false;
    start = end + 1;
  }
  if (!blankFirst) return text;
  std::string out;
  for (size_t start = 0; start <= text.size();) {
    size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    const size_t from = end > start ? start + 1 : start;
    out.append(text, from, end - from);
    if (end < text.size()) out += '\n';
    start = end + 1;
  }
  return out;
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
