// No Go counterpart: the tree's memory, which Go leaves to its garbage collector.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <memory_resource>
#include <vector>

#include "gofmt/ast.h"

namespace apikit::gofmt {

// Memory handed out from chunks of the heap (operator new) and given back
// only all at once. Chunks are small enough to come from memory the process has
// freed before (a big file's tree then costs few fresh pages).
class ChunkPool : public std::pmr::memory_resource {
 public:
  ChunkPool() = default;
  ChunkPool(const ChunkPool&) = delete;
  ChunkPool& operator=(const ChunkPool&) = delete;
  ~ChunkPool() override { release(); }
  void release();

 private:
  void* do_allocate(size_t bytes, size_t align) override {
    // Aligned as an address: chunks themselves are only malloc-aligned.
    uintptr_t base = reinterpret_cast<uintptr_t>(base_);
    size_t at = ((base + used_ + align - 1) & ~(uintptr_t{align} - 1)) - base;
    if (!base_ || at + bytes > size_) return grow(bytes, align);
    used_ = at + bytes;
    return base_ + at;
  }
  void do_deallocate(void*, size_t, size_t) override {}
  bool do_is_equal(const std::pmr::memory_resource& o) const noexcept override {
    return this == &o;
  }
  void* grow(size_t bytes, size_t align);

  char* base_ = nullptr;       // the chunk handed out from
  size_t used_ = 0;            // its bytes handed out
  size_t size_ = 0;            // its size
  std::vector<void*> chunks_;  // every chunk, for release
};

// Node storage of one parse.
// Nodes and their lists are carved from one pool and released with it; the
// pool's memory is all they own, so they are never destroyed one by one.
class Arena {
 public:
  Arena() = default;
  Arena(const Arena&) = delete;
  Arena& operator=(const Arena&) = delete;

  Node* make(Kind k) { return new (pool.allocate(sizeof(Node), alignof(Node))) Node(k, &pool); }

  ChunkPool pool;                   // nodes and node lists
  std::deque<CommentGroup> groups;  // comment groups (at fixed addresses)
};

}  // namespace apikit::gofmt
