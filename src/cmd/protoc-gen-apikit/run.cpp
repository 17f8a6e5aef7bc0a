#include "cmd/protoc-gen-apikit/run.h"

#include <system_error>
#include <thread>

namespace apikit {

Status runGenerators(const Generator& g, Plugin& gen) {
  std::vector<const Output*> outputs;
  outputs.reserve(std::size(kOutputs));
  for (const Output& out : kOutputs) {
    if (outputEnabled(out, g)) outputs.push_back(&out);
  }
  const size_t n = outputs.size();
  // The generators only read the model: each runs on a thread of its own
  // into a handle of its own, finishing its files there (the Go re-printing
  // of one file overlaps the writing of the others). The files are then
  // merged in the table's order, and the first output's error in that order
  // is the answer.
  struct Part {
    Plugin out;
    Status err;
  };
  std::vector<Part> parts(n);
  auto run = [&](size_t i) {
    Part& part = parts[i];
    part.err = generateOutput(*outputs[i], g, kOutputPrefix, part.out);
    if (part.err || !gen.finishFile) return;
    for (OutputFile& f : part.out.files) gen.finishFile(f);
  };
  std::vector<std::thread> threads;
  threads.reserve(n);
  for (size_t i = 0; i < n; ++i) {
    try {
      threads.emplace_back(run, i);
    } catch (const std::system_error&) {
      run(i);  // no thread to be had: run it here
    }
  }
  for (std::thread& t : threads) t.join();
  for (Part& part : parts) {
    if (part.err) return part.err;
    for (OutputFile& f : part.out.files) gen.files.push_back(std::move(f));
  }
  return std::nullopt;
}

}  // namespace apikit
