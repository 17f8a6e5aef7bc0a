#include "cmd/protoc-gen-apikit/memory.h"

#include <malloc.h>
#include <sys/mman.h>
#include <unistd.h>

#include <algorithm>
#include <climits>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <system_error>

namespace apikit {

void tuneProcess() {
  // One heap for every thread: the generators and the Go re-printer run on
  // threads of their own, and would otherwise get fresh heaps instead of
  // reusing the memory the descriptors left (peak memory 432 -> 309 MB, fewer
  // page faults, on the L benchmark).
  mallopt(M_ARENA_MAX, 1);
  // Every allocation from that heap, none mapped on its own, and nothing
  // given back before the end: memory freed early (the descriptors) is
  // reused for the output texts, and the heap takes huge pages
  // (adviseHugePages).
  mallopt(M_MMAP_MAX, 0);
  mallopt(M_TRIM_THRESHOLD, INT_MAX);
  // A reader that has gone away makes a write fail with EPIPE, reported as a
  // run error, instead of ending the process without a word.
  std::signal(SIGPIPE, SIG_IGN);
}

// Huge pages for the heap, which holds every allocation of the run (see
// tuneProcess): it is grown at once to about what a run on a request of this
// size takes at most, and that range is advised for transparent huge pages.
// Its pages are then faulted in 2 MB at a time: on the L benchmark 4 k page
// faults instead of 62 k. Memory is still only used where it is touched.
// (At most 1.5 GB: more would be given back at once, see M_TRIM_THRESHOLD.)
void adviseHugePages(size_t requestBytes) {
  constexpr uintptr_t huge = uintptr_t{2} << 20;
  const size_t bytes = std::min(64 * requestBytes, size_t{3} << 29);
  if (bytes < 4 * huge) return;
  const auto from = reinterpret_cast<uintptr_t>(sbrk(0));
  void* grow = std::malloc(bytes);
  if (!grow) return;
  std::free(grow);  // kept at the top of the heap, not given back
  const auto to = reinterpret_cast<uintptr_t>(sbrk(0));
  const uintptr_t start = (from + huge - 1) & ~(huge - 1);
  if (to > start + huge) madvise(reinterpret_cast<void*>(start), to - start, MADV_HUGEPAGE);
}

// Freeing the model's many small records takes a while; writing the
// response allocates next to nothing, so the two overlap.
ModelFreer::ModelFreer(std::shared_ptr<Generator> model) {
  try {
    thread = std::thread([m = std::move(model)]() mutable { m.reset(); });
  } catch (const std::system_error&) {
    // No thread to be had: the lambda, which holds the model, is gone and
    // has freed it.
  }
}

ModelFreer::~ModelFreer() {
  if (thread.joinable()) thread.join();
}

}  // namespace apikit
