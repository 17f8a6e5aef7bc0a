// Mirrors go/scanner/errors.go of Go 1.19; function names match.
#pragma once

#include <string>
#include <vector>

#include "gofmt/position.h"

namespace apikit::gofmt {

struct SyntaxError {
  ReportedPosition pos;
  std::string msg;
};

// Collects errors the way go/scanner's ErrorList does.
struct ErrorList {
  std::vector<SyntaxError> list;
  void add(ReportedPosition pos, std::string msg) {
    list.push_back({std::move(pos), std::move(msg)});
  }
  // "LINE:COL: msg", plus " (and N more errors)" when there are several.
  std::string text() const;
};

}  // namespace apikit::gofmt
