// Whole reads and writes on file descriptors, retried when interrupted.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace apikit {

// Reads fd to its end in 64 KiB chunks, appending to out: 0 when done, the
// error number when a read fails, -1 when out would grow past limit bytes.
int readAll(int fd, std::string& out, size_t limit = SIZE_MAX);

// Writes all of data to fd: 0, or the error number of the failed write.
int writeAll(int fd, std::string_view data);

}  // namespace apikit
