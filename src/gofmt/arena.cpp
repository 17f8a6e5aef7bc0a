// No Go counterpart: the tree's memory, which Go leaves to its garbage collector.
#include "gofmt/arena.h"

#include <algorithm>
#include <new>

namespace apikit::gofmt {

void* ChunkPool::grow(size_t bytes, size_t align) {
  constexpr size_t chunk = size_t{256} << 10;
  size_t size = std::max(chunk, bytes + align);
  void* p = ::operator new(size);  // std::bad_alloc when there is none
  try {
    chunks_.push_back(p);
  } catch (...) {
    ::operator delete(p);
    throw;
  }
  base_ = static_cast<char*>(p);
  size_ = size;
  used_ = 0;
  return do_allocate(bytes, align);
}

void ChunkPool::release() {
  for (void* p : chunks_) ::operator delete(p);
  chunks_.clear();
  base_ = nullptr;
  used_ = size_ = 0;
}

}  // namespace apikit::gofmt
