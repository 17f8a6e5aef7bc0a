#include "gofmt/gofmt.h"

#include "gofmt/parser.h"
#include "gofmt/printer.h"

namespace apikit::gofmt {

Result format(std::string_view source) {
  Result r;
  Source src(source);
  Arena arena;
  ParseResult parsed = parseFile(src, arena);
  if (!parsed.ok) {
    r.failure = Failure::parse;
    r.message = parsed.error;
    return r;
  }
  r.output = printFile(src, parsed.ast);
  return r;
}

}  // namespace apikit::gofmt
