#!/usr/bin/env bash
# Installs the test dependencies, builds and runs every test with CTest
# (build-test/), then the whole suite again under AddressSanitizer + UBSan
# (build-asan/), the plug-in's own tests under ThreadSanitizer (build-tsan/),
# then every fuzzer for a bounded time, the Go re-printer also against the Go
# printer on re-laid-out input (build-fuzz/; APIKIT_FUZZ_SECONDS each,
# default 60; 0 skips them; APIKIT_SANITIZE_TESTS=0 skips the sanitizer
# builds; APIKIT_JOBS sets the parallel jobs, default every core). A failing
# stage does not stop the later ones; the script exits non-zero when any
# stage failed.
set -euo pipefail
APIKIT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$APIKIT_ROOT/scripts/deps.sh"

apikit_install_packages "${APIKIT_BUILD_PACKAGES[@]}" "${APIKIT_TEST_PACKAGES[@]}"
apikit_install_node
(cd "$APIKIT_ROOT/tests/e2e" && npm ci --no-audit --no-fund --loglevel=error)

jobs=$APIKIT_JOBS

# Each stage returns non-zero on its first failing step.
stage_tests() {
  local build="$APIKIT_ROOT/build-test"
  apikit_build "$build" -DAPIKIT_TESTS=ON -DAPIKIT_BENCH=ON || return 1
  ctest --test-dir "$build" --output-on-failure -j "$jobs"
}

# The same suite built with AddressSanitizer and UBSan (without the valgrind
# and peak-memory tests, see tests/robust/tests.cmake); with clang at -O1 and
# line tables only, which builds in a third of the time of g++ at -O2 -g.
stage_asan() {
  local build="$APIKIT_ROOT/build-asan"
  apikit_build "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS="-O1 -g1" -DAPIKIT_SANITIZE=ON -DAPIKIT_TESTS=ON -DAPIKIT_BENCH=OFF || return 1
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$build" --output-on-failure -j "$jobs"
}

# The generators run on threads of their own: the tests that run the
# plug-in itself (label "threads", see tests/CMakeLists.txt), once more under
# ThreadSanitizer.
stage_tsan() {
  local build="$APIKIT_ROOT/build-tsan"
  apikit_build "$build" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS="-O1 -g1" -DAPIKIT_SANITIZE_THREAD=ON -DAPIKIT_TESTS=ON \
    -DAPIKIT_BENCH=OFF || return 1
  TSAN_OPTIONS=halt_on_error=1 \
    ctest --test-dir "$build" --output-on-failure -j "$jobs" -L '^threads$'
}

# The fuzzers (clang, libFuzzer), each for a bounded time from the seeds.
stage_fuzz() {
  local build="$APIKIT_ROOT/build-fuzz"
  cmake -S "$APIKIT_ROOT" -B "$build" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DAPIKIT_FUZZ=ON \
    -DAPIKIT_TESTS=OFF -DAPIKIT_BENCH=OFF >/dev/null || return 1
  cmake --build "$build" -j "$jobs" --target fuzzers || return 1
  "$APIKIT_ROOT/fuzz/run.sh" "$build" "${APIKIT_FUZZ_SECONDS:-60}"
}

passed=()
failed=()
skipped=()
# run NAME: one stage; its failure is recorded and the next stage runs.
run() {
  echo "== stage $1" >&2
  if "stage_$1"; then
    passed+=("$1")
  else
    echo "== stage $1 FAILED" >&2
    failed+=("$1")
  fi
}

run tests
if [ "${APIKIT_SANITIZE_TESTS:-1}" != 0 ]; then
  run asan
  run tsan
else
  skipped+=(asan tsan)
fi
if [ "${APIKIT_FUZZ_SECONDS:-60}" != 0 ]; then
  run fuzz
else
  skipped+=(fuzz)
fi

echo "test.sh: passed: ${passed[*]:-none}; failed: ${failed[*]:-none}; skipped: ${skipped[*]:-none}"
[ ${#failed[@]} -eq 0 ]
