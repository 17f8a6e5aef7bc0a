// How the plug-in process uses memory and signals: tuning that changes no
// output, only how fast and in how much memory a run ends.
#pragma once

#include <cstddef>
#include <memory>
#include <thread>

#include "view/generator.h"

namespace apikit {

// Called once, first thing: one heap for every thread, nothing given back
// before the end, SIGPIPE ignored.
void tuneProcess();

// Grows the heap at once to about what a run on a request of this size
// takes, advised for transparent huge pages.
void adviseHugePages(size_t requestBytes);

// Frees the schema model on a thread of its own while the response is
// written; the destructor waits for it. Without a thread, frees it at once.
struct ModelFreer {
  explicit ModelFreer(std::shared_ptr<Generator> model);
  ~ModelFreer();
  ModelFreer(const ModelFreer&) = delete;
  ModelFreer& operator=(const ModelFreer&) = delete;

  std::thread thread;
};

}  // namespace apikit
