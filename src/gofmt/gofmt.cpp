#include "gofmt/gofmt.h"

#include <pthread.h>

#include "gofmt/parser.h"
#include "gofmt/printer.h"
#include "gofmt/token.h"

namespace apikit::gofmt {

namespace {

// Parsing and printing recurse once per nesting level of the source, so
// they run on a thread with a stack large enough for the deepest input the
// parser accepts.
constexpr size_t stackSize = size_t{1} << 29;

struct Job {
  std::string_view source;
  Result result;
};

void run(Job& job) {
  Source src(job.source);
  Arena arena;
  ParseResult parsed = parseFile(src, arena);
  if (!parsed.ok) {
    job.result.failure = Failure::parse;
    job.result.message = parsed.error;
    return;
  }
  job.result.output = printFile(src, parsed.ast);
}

void* runThread(void* arg) {
  run(*static_cast<Job*>(arg));
  return nullptr;
}

}  // namespace

Result format(std::string_view source) {
  Job job{source, {}};
  pthread_attr_t attr;
  pthread_t thread;
  bool started = pthread_attr_init(&attr) == 0 &&
                 pthread_attr_setstacksize(&attr, stackSize) == 0 &&
                 pthread_create(&thread, &attr, runThread, &job) == 0;
  pthread_attr_destroy(&attr);
  if (started) {
    pthread_join(thread, nullptr);
  } else {
    run(job);
  }
  return std::move(job.result);
}

bool isGoKeyword(std::string_view word) { return lookupKeyword(word) != Tok::IDENT; }

}  // namespace apikit::gofmt
