// No Go counterpart: Go's stacks grow, ours are fixed, so deep input is refused in words.
// How far down the stack the parser and printer may recurse. Deep input is
// refused with tooDeepMessage once a frame would go below the floor.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace apikit::gofmt {

struct StackLimit {
  uintptr_t floor = 0;  // lowest frame address allowed; 0: never checked
  size_t size = 0;      // bytes of the whole stack, for the message

  bool reached() const { return reinterpret_cast<uintptr_t>(__builtin_frame_address(0)) < floor; }
};

inline std::string tooDeepMessage(const StackLimit& s) {
  return "nested too deeply for the stack available (" + std::to_string(s.size >> 20) + " MB)";
}

}  // namespace apikit::gofmt
