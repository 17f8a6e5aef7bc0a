// Mirrors go/format/format.go of Go 1.19 (format is its Source); runs on a stack of its own.
#include "gofmt/gofmt.h"

#include <pthread.h>
#include <sys/mman.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <iterator>
#include <new>

#include "gofmt/parser.h"
#include "gofmt/printer.h"
#include "gofmt/token.h"

namespace apikit::gofmt {

namespace {

// Parsing and printing recurse once per nesting level of the source, so
// they run on a thread of their own with a stack large enough for the
// deepest input Go's parser accepts. Where that much address space cannot
// be had (a capped address space), or too little is left for the tree,
// smaller stacks are tried; the stack limit then refuses what is nested too
// deep. A thread's stack is mapped whole when the thread starts, so it cannot
// fail to grow later as the caller's may, which is used only when no thread
// starts at all, and then sparingly.
constexpr size_t stackSizes[] = {size_t{512} << 20, size_t{128} << 20, size_t{32} << 20,
                                 size_t{8} << 20, size_t{1} << 20};

// Under AddressSanitizer an exception thrown from deeper than 64 MB leaves
// the stack above it marked as in use and later frames are reported as
// overruns; the stack stays below that there.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool addressSanitizer = true;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool addressSanitizer = true;
#else
constexpr bool addressSanitizer = false;
#endif
#else
constexpr bool addressSanitizer = false;
#endif
constexpr size_t sanitizerStackSize = size_t{48} << 20;

// Kept free below the floor: the frames between two checks, the unwinding
// of an error, and the library calls made at the deepest point.
constexpr size_t stackReserve = size_t{1} << 20;

// What the caller's own stack may grow by.
constexpr size_t callerStackUse = size_t{256} << 10;

// One run of the re-printer, handed to its thread.
struct Job {
  std::string_view source;
  Result result;
  bool outOfMemory = false;  // the run failed for memory: a smaller stack may leave enough
};

// The limit on the calling thread's stack; `use` caps how far below the
// current frame it may go (0: as far as the stack reaches).
StackLimit stackLimitHere(size_t use) {
  StackLimit limit;
  uintptr_t here = reinterpret_cast<uintptr_t>(__builtin_frame_address(0));
  pthread_attr_t attr;
  if (pthread_getattr_np(pthread_self(), &attr) == 0) {
    void* addr = nullptr;
    size_t size = 0;
    if (pthread_attr_getstack(&attr, &addr, &size) == 0 && addr && size > 0) {
      limit.floor = reinterpret_cast<uintptr_t>(addr) + std::min(stackReserve, size / 2);
      limit.size = size;
    }
    pthread_attr_destroy(&attr);
  }
  if (use > 0 && (limit.floor == 0 || here - use > limit.floor)) {
    limit.floor = here - use;
    limit.size = use;
  }
  return limit;
}

void format(Job& job, size_t stackUse) {
  StackLimit stack = stackLimitHere(stackUse);
  Source src(job.source);
  Arena arena;
  ParseResult parsed = parseFile(src, arena, stack);
  if (!parsed.ok) {
    job.result.failure = Failure::parse;
    job.result.message = parsed.error;
    return;
  }
  std::optional<std::string> printed = printFile(src, parsed.ast, stack);
  // A tree the parser could nest within the stack may still be too deep for
  // the printer's larger frames.
  if (!printed) {
    job.result.failure = Failure::print;
    job.result.message = tooDeepMessage(stack);
    return;
  }
  job.result.output = std::move(*printed);
}

// The thread's whole run: no exception leaves it. Memory running out
// anywhere in parsing or printing (a container, the node pool) becomes the
// re-printer's error; the message needs no memory of its own.
void run(Job& job, size_t stackUse) {
  job.result = {};
  job.outOfMemory = false;
  try {
    format(job, stackUse);
  } catch (const std::bad_alloc&) {
    job.result = {Failure::print, "", "out of memory"};
    job.outOfMemory = true;
  }
}

void* runThread(void* arg) {
  run(*static_cast<Job*>(arg), 0);
  return nullptr;
}

// The stack is mapped here and unmapped after the run, so that a stack too
// large for the address space left gives all of it back at once (the thread
// library would keep smaller ones for reuse).
bool runOnThread(Job& job, size_t stackSize) {
  void* stack = mmap(nullptr, stackSize, PROT_READ | PROT_WRITE,
                     MAP_PRIVATE | MAP_ANONYMOUS | MAP_NORESERVE | MAP_STACK, -1, 0);
  if (stack == MAP_FAILED) return false;
  // The lowest page guards: running past the stack faults at once.
  mprotect(stack, static_cast<size_t>(sysconf(_SC_PAGESIZE)), PROT_NONE);
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0 &&
                 pthread_attr_setstack(&attr, stack, stackSize) == 0 &&
                 pthread_create(&thread, &attr, runThread, &job) == 0;
  pthread_attr_destroy(&attr);
  if (started) pthread_join(thread, nullptr);
  munmap(stack, stackSize);
  return started;
}

}  // namespace

// A stack that leaves too little address space for the tree gives way to
// the next smaller one.
Result format(std::string_view source) {
  Job job{source, {}};
  // Under a cap on the address space, a stack of more than a quarter of it
  // would starve the heap; larger sizes shrink to the largest allowed.
  size_t largest = addressSanitizer ? sanitizerStackSize : SIZE_MAX;
  struct rlimit cap;
  if (getrlimit(RLIMIT_AS, &cap) == 0 && cap.rlim_cur != RLIM_INFINITY)
    largest = std::min(largest, static_cast<size_t>(cap.rlim_cur / 4));
  bool started = false;
  size_t previous = 0;
  for (size_t size : stackSizes) {
    size = std::max(std::min(size, largest), std::end(stackSizes)[-1]);
    if (size == previous) continue;
    previous = size;
    if (!runOnThread(job, size)) continue;
    started = true;
    if (!job.outOfMemory) break;
  }
  if (!started) run(job, callerStackUse);
  return std::move(job.result);
}

bool isGoKeyword(std::string_view word) { return lookupKeyword(word) != Tok::IDENT; }

}  // namespace apikit::gofmt
