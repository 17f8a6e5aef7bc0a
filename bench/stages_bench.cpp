// The stages of one plug-in run, timed in process on one request:
//
//   bench_stages --request=REQ.bin [benchmark flags]
//
// (bench/run.sh writes the requests as WORK/SIZE/request.bin.)
#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "cmd/protoc-gen-apikit/run.h"
#include "gofmt/gofmt.h"
#include "parser/parser.h"
#include "plugin/request.h"
#include "plugin/response.h"

namespace apikit {
namespace {

// Passed to generateOutput, and its length is cut from the file names to give the go_reprint
// benchmarks their short names.
const std::string kPrefix(kOutputPrefix);

// Parses the files marked for generation, in request order, into one parser. It stops at the first
// error, so after false p holds only part of the request.
bool parseAll(const Request& req, Parser& p) {
  for (const auto& file : req.files) {
    if (!file.generate) continue;
    if (auto err = p.parseFile(file)) {
      std::fprintf(stderr, "bench_stages: %s\n", err->text.c_str());
      return false;
    }
  }
  return true;
}

// Filled by main in member order, each step feeding the next. The benchmarks keep references into
// it, so it must outlive their run, and out.files must not change once they are registered.
struct Fixture {
  std::string bytes;
  Request req;
  std::shared_ptr<Generator> gen;
  Plugin out;  // the files of one run
};

// Only registers: the lambdas run later, from RunSpecifiedBenchmarks, when this function has
// returned. They therefore capture the fixture and elements of longer-lived lists, not locals of
// this function.
void registerAll(Fixture& fx) {
  benchmark::RegisterBenchmark("load_request", [&fx](benchmark::State& st) {
    for (auto _ : st) {
      // A new request each time, so nothing carries over between iterations; its destruction falls
      // inside the timed part.
      Request r;
      if (auto err = loadRequest(fx.bytes, r)) st.SkipWithError(err->text.c_str());
      benchmark::DoNotOptimize(r.files.data());
    }
  })->Unit(benchmark::kMillisecond);

  // Registration, option re-reading, service and structure parsing.
  benchmark::RegisterBenchmark("parse_files", [&fx](benchmark::State& st) {
    for (auto _ : st) {
      auto p = std::make_unique<Parser>();
      if (!parseAll(fx.req, *p)) st.SkipWithError("parse failed");
      benchmark::DoNotOptimize(p->methods.data());
      st.PauseTiming();  // the records are never freed in a run
      p.reset();
      st.ResumeTiming();
    }
  })->Unit(benchmark::kMillisecond);

  // The method options alone, re-read through the registry.
  benchmark::RegisterBenchmark("method_options", [&fx](benchmark::State& st) {
    // This parser gets the extension types only, no parsed files. The setup up to the loop is not
    // timed.
    Parser p;
    const google::protobuf::ServiceDescriptor* service = nullptr;
    for (const auto& file : fx.req.files) {
      if (!file.generate) continue;
      if (auto err = registerAllExtensions(p.extTypes, *file.desc)) {
        st.SkipWithError(err->text.c_str());
        return;
      }
      // A file counts only with exactly one service; when several files qualify, the last one is
      // measured.
      if (file.desc->service_count() == 1) service = file.desc->service(0);
    }
    if (!service) {
      st.SkipWithError("no service");
      return;
    }
    for (auto _ : st) {
      // One iteration covers the whole service: a schema of 1000 messages from bench_schema has
      // 100 methods, so the time shown is for 100 calls.
      for (int i = 0; i < service->method_count(); ++i) {
        methodOpts raw;
        if (auto err = p.parseMethodOption(*service->method(i), raw)) {
          st.SkipWithError(err->text.c_str());
        }
        benchmark::DoNotOptimize(raw.httpRoute.data());
      }
    }
  })->Unit(benchmark::kMillisecond);

  benchmark::RegisterBenchmark("new_generator", [&fx](benchmark::State& st) {
    for (auto _ : st) {
      // Each iteration builds its generator from a freshly filled parser, with the parsing kept
      // off the clock. main has already parsed the same request without error before registering.
      st.PauseTiming();
      auto p = std::make_unique<Parser>();
      parseAll(fx.req, *p);
      st.ResumeTiming();
      auto g = newGenerator(*p);
      benchmark::DoNotOptimize(g.get());
      st.PauseTiming();
      // The generator goes before the parser it was built from.
      g.reset();
      p.reset();
      st.ResumeTiming();
    }
  })->Unit(benchmark::kMillisecond);

  for (const Output& out : kOutputs) {
    std::string name = "generate/" + std::string(out.name);
    benchmark::RegisterBenchmark(name.c_str(), [&fx, &out](benchmark::State& st) {
      size_t bytes = 0;
      for (auto _ : st) {
        Plugin p;
        // finishFile is not set here, so a Go output is timed without the finishing step that
        // run_generators includes.
        generateOutput(out, *fx.gen, kPrefix, p);
        bytes = p.files.back().content.size();
        benchmark::DoNotOptimize(p.files.back().content.data());
      }
      st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * bytes));
    })->Unit(benchmark::kMillisecond);
  }

  for (const OutputFile& f : fx.out.files) {
    // The size test comes first because size() - 3 would wrap around for a name such as "go", and
    // compare would throw on that position.
    if (f.name.size() < 3 || f.name.compare(f.name.size() - 3, 3, ".go") != 0) continue;
    std::string name = "go_reprint/" + f.name.substr(kPrefix.size());
    benchmark::RegisterBenchmark(name.c_str(), [&f](benchmark::State& st) {
      for (auto _ : st) {
        gofmt::Result r = gofmt::format(f.content);
        if (r.failure != gofmt::Failure::none) st.SkipWithError(r.message.c_str());
        benchmark::DoNotOptimize(r.output.data());
      }
      // Throughput is counted on the text read, not on the text printed.
      st.SetBytesProcessed(static_cast<int64_t>(st.iterations() * f.content.size()));
    })->Unit(benchmark::kMillisecond);
  }

  // The generators together, as the plug-in runs them: each on a
  // thread of its own, Go files finished on their generator's thread (re-printed
  // when their generator did not mark them canonical).
  benchmark::RegisterBenchmark("run_generators",
                               [&fx](benchmark::State& st) {
                                 // The work is done on the generators' threads, so this one is
                                 // measured by wall clock; the calling thread's CPU time would
                                 // miss most of it.
                                 for (auto _ : st) {
                                   Plugin p;
                                   p.finishFile = finishGoFile;
                                   if (auto err = runGenerators(*fx.gen, p))
                                     st.SkipWithError(err->text.c_str());
                                   benchmark::DoNotOptimize(p.files.back().content.data());
                                 }
                               })
      ->Unit(benchmark::kMillisecond)
      ->UseRealTime();

  // Response assembly and its encoding.
  benchmark::RegisterBenchmark("build_response", [&fx](benchmark::State& st) {
    for (auto _ : st) {
      st.PauseTiming();
      Plugin files = fx.out;  // the response takes the texts over
      st.ResumeTiming();
      auto resp = buildResponse(files, std::nullopt, fx.req.params);
      std::string bytes;
      // Encoded into a new string each time, so the growth of its buffer is part of the measured
      // cost.
      resp.SerializeToString(&bytes);
      benchmark::DoNotOptimize(bytes.data());
    }
  })->Unit(benchmark::kMillisecond);
}

}  // namespace
}  // namespace apikit

int main(int argc, char** argv) {
  std::string path;
  std::vector<char*> args;
  // Starts at 0 so that the program name stays first in args, where the benchmark library expects
  // it. Of several --request flags the last one wins.
  for (int i = 0; i < argc; ++i) {
    if (std::strncmp(argv[i], "--request=", 10) == 0) {
      path = argv[i] + 10;
    } else {
      args.push_back(argv[i]);
    }
  }
  if (path.empty()) {
    std::fprintf(stderr, "usage: %s --request=REQ.bin [benchmark flags]\n", argv[0]);
    return 2;
  }
  apikit::Fixture fx;
  std::ifstream in(path, std::ios::binary);
  fx.bytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  if (auto err = apikit::loadRequest(fx.bytes, fx.req)) {
    std::fprintf(stderr, "%s: %s\n", path.c_str(), err->text.c_str());
    return 1;
  }
  // The generator view and the output files are built once; the parser that
  // owns the records lives as long as the fixture.
  apikit::Parser parser;
  if (!apikit::parseAll(fx.req, parser)) return 1;
  fx.gen = apikit::newGenerator(parser);
  // Run without finishFile, so the go_reprint benchmarks get the Go texts as the generators left
  // them.
  if (auto err = apikit::runGenerators(*fx.gen, fx.out)) {
    std::fprintf(stderr, "%s\n", err->text.c_str());
    return 1;
  }
  // Must follow runGenerators: the go_reprint benchmarks are registered from the files in fx.out,
  // and an empty list would give none.
  apikit::registerAll(fx);
  int n = static_cast<int>(args.size());
  benchmark::Initialize(&n, args.data());
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
