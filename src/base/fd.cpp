/*
 * Loops over the raw read and write calls until the whole input or output has passed, handing
 * errno back as the result.
 */
#include "base/fd.h"

#include <unistd.h>

#include <cerrno>

namespace apikit {

int readAll(int fd, std::string& out, size_t limit) {
  char buf[1 << 16];
  for (;;) {
    ssize_t n = ::read(fd, buf, sizeof buf);
    if (n == 0) return 0;
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // Subtracting avoids a sum that could overflow, and the first test keeps the subtraction from
    // wrapping when out arrives already longer than limit.
    if (out.size() > limit || static_cast<size_t>(n) > limit - out.size()) return -1;
    out.append(buf, static_cast<size_t>(n));
  }
}

int writeAll(int fd, std::string_view data) {
  size_t done = 0;
  while (done < data.size()) {
    ssize_t n = ::write(fd, data.data() + done, data.size() - done);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    done += static_cast<size_t>(n);
  }
  return 0;
}

}  // namespace apikit
