#include "gofmt/doccomment.h"

namespace apikit::gofmt {

bool formatDocComment(const std::vector<Comment>&, std::vector<Comment>&,
                      std::deque<std::string>&) {
  return false;
}

}  // namespace apikit::gofmt
