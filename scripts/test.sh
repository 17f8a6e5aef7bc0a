#!/usr/bin/env bash
# Installs the test dependencies, builds and runs every test with CTest, then
# the whole suite again under AddressSanitizer + UBSan, the plug-in's own
# tests under ThreadSanitizer, then every fuzzer for a bounded time
# (APIKIT_FUZZ_SECONDS each, default 60; 0 skips them; APIKIT_SANITIZE_TESTS=0
# skips the sanitizer builds).
set -euo pipefail
APIKIT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$APIKIT_ROOT/scripts/deps.sh"

apikit_install_packages "${APIKIT_BUILD_PACKAGES[@]}" "${APIKIT_TEST_PACKAGES[@]}"
apikit_install_node
(cd "$APIKIT_ROOT/tests/e2e" && npm ci --no-audit --no-fund --loglevel=error)

build="$APIKIT_ROOT/build"
apikit_build "$build" -DAPIKIT_TESTS=ON -DAPIKIT_BENCH=ON
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"

# The same suite built with AddressSanitizer and UBSan (without the valgrind
# and peak-memory tests, see tests/robust/tests.cmake); with clang at -O1 and
# line tables only, which builds in a third of the time of g++ at -O2 -g.
if [ "${APIKIT_SANITIZE_TESTS:-1}" != 0 ]; then
  asan="$APIKIT_ROOT/build-asan"
  apikit_build "$asan" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS="-O1 -g1" -DAPIKIT_SANITIZE=ON -DAPIKIT_TESTS=ON -DAPIKIT_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$asan" --output-on-failure -j "$(nproc)"
fi

# The generators run on threads of their own: the tests that run the
# plug-in itself, once more under ThreadSanitizer.
if [ "${APIKIT_SANITIZE_TESTS:-1}" != 0 ]; then
  tsan="$APIKIT_ROOT/build-tsan"
  apikit_build "$tsan" -DCMAKE_CXX_COMPILER=clang++ -DCMAKE_BUILD_TYPE=Sanitize \
    -DCMAKE_CXX_FLAGS="-O1 -g1" -DAPIKIT_SANITIZE_THREAD=ON -DAPIKIT_TESTS=ON -DAPIKIT_BENCH=OFF
  TSAN_OPTIONS=halt_on_error=1 \
    ctest --test-dir "$tsan" --output-on-failure -j "$(nproc)" -R '^(plugin|parser|view|cmd|robust)\.'
fi

# The fuzzers (clang, libFuzzer), each for a bounded time from the seeds.
if [ "${APIKIT_FUZZ_SECONDS:-60}" != 0 ]; then
  fuzz="$APIKIT_ROOT/build-fuzz"
  cmake -S "$APIKIT_ROOT" -B "$fuzz" -G Ninja -DCMAKE_CXX_COMPILER=clang++ -DAPIKIT_FUZZ=ON \
    -DAPIKIT_TESTS=OFF -DAPIKIT_BENCH=OFF >/dev/null
  cmake --build "$fuzz" -j "$(nproc)" --target fuzzers
  "$APIKIT_ROOT/fuzz/run.sh" "$fuzz" "${APIKIT_FUZZ_SECONDS:-60}"
fi
