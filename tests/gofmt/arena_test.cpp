// The re-printer's node memory: chunks of the heap, handed out in order.
#include "gofmt/arena.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>

namespace apikit::gofmt {
namespace {

TEST(ChunkPool, AlignedDistinctBlocksOfEverySize) {
  ChunkPool pool;
  struct Block {
    char* p;
    size_t size;
  };
  std::vector<Block> blocks;
  // Small blocks, and blocks larger than a chunk (a list of a big file).
  const size_t sizes[] = {1, 3, 8, 24, 192, 1000, 70000, size_t{1} << 20, 5, size_t{3} << 20, 16};
  for (size_t size : sizes) {
    for (size_t align : {size_t{1}, size_t{8}, size_t{16}, size_t{64}}) {
      char* p = static_cast<char*>(pool.allocate(size, align));
      ASSERT_EQ(reinterpret_cast<uintptr_t>(p) % align, 0u) << size << " " << align;
      std::memset(p, static_cast<int>(blocks.size() & 0x7f), size);
      blocks.push_back({p, size});
    }
  }
  // Nothing overlaps: every block still holds its own byte.
  for (size_t i = 0; i < blocks.size(); ++i) {
    for (size_t j = 0; j < blocks[i].size; j += 997) {
      ASSERT_EQ(blocks[i].p[j], static_cast<char>(i & 0x7f)) << i;
    }
  }
  pool.release();
  void* again = pool.allocate(100, 8);  // usable after a release
  EXPECT_NE(again, nullptr);
}

TEST(ChunkPool, ListsOfAParseGrowPastAChunk) {
  Arena arena;
  Node* file = arena.make(Kind::File);
  for (int i = 0; i < 100000; ++i) file->list.push_back(arena.make(Kind::Ident));
  ASSERT_EQ(file->list.size(), 100000u);
  for (Node* n : file->list) ASSERT_EQ(n->kind, Kind::Ident);
}

}  // namespace
}  // namespace apikit::gofmt
