#include "plugin/response.h"

#include <cstdio>

#include "base/quote.h"
#include "gofmt/gofmt.h"

namespace apikit {

namespace {

bool endsWith(const std::string& s, const std::string& suffix) {
  return s.size() >= suffix.size() &&
         s.compare(s.size() - suffix.size(), suffix.size(), suffix) == 0;
}

std::string numberedListing(const std::string& text) {
  std::string out;
  size_t start = 0;
  int lineNo = 1;
  for (;;) {
    size_t end = text.find('\n', start);
    std::string line =
        text.substr(start, end == std::string::npos ? std::string::npos : end - start);
    char num[16];
    std::snprintf(num, sizeof num, "%5d\t", lineNo++);
    out += num;
    out += line;
    out += '\n';
    if (end == std::string::npos) break;
    start = end + 1;
  }
  return out;
}

}  // namespace

Status reprintGoSource(const std::string& fileName, const std::string& text, std::string& out) {
  if (!endsWith(fileName, ".go")) {
    out = text;
    return std::nullopt;
  }
  gofmt::Result r = gofmt::format(text);
  switch (r.failure) {
    case gofmt::Failure::none:
      out = std::move(r.output);
      return std::nullopt;
    case gofmt::Failure::parse:
      return Error{fileName + ": unparsable Go source: " + r.message + "\n" +
                   numberedListing(text)};
    case gofmt::Failure::print:
      return Error{fileName + ": can not reformat Go source: " + r.message};
  }
  return std::nullopt;
}

void finishGoFile(OutputFile& f) {
  if (!endsWith(f.name, ".go") || f.canonicalGo) return;
  std::string content;
  f.finishError = reprintGoSource(f.name, f.content, content);
  if (!f.finishError) f.content = std::move(content);
}

google::protobuf::compiler::CodeGeneratorResponse buildResponse(Plugin& gen,
                                                                const Status& callbackError,
                                                                const Params& params) {
  google::protobuf::compiler::CodeGeneratorResponse resp;
  auto fail = [&](const std::string& text) {
    resp.Clear();
    resp.set_error(text);
    return resp;
  };
  if (callbackError) return fail(callbackError->text);
  for (OutputFile& f : gen.files) {
    if (f.finishError) return fail(f.finishError->text);
    std::string name = f.name;
    if (!params.module.empty()) {
      std::string trim = params.module + "/";
      if (name.compare(0, trim.size(), trim) != 0) {
        return fail(name + ": generated file does not match prefix " + quote(params.module));
      }
      name = name.substr(trim.size());
    }
    auto* out = resp.add_file();
    out->set_name(name);
    out->set_content(std::move(f.content));  // held once, not twice
    if (params.annotateCode && endsWith(f.name, ".go")) {
      auto* meta = resp.add_file();
      meta->set_name(name + ".meta");
      meta->set_content("");
    }
  }
  resp.set_supported_features(gen.supportedFeatures);
  return resp;
}

}  // namespace apikit
