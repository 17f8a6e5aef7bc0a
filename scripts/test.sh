#!/usr/bin/env bash
# Installs the test dependencies, builds and runs every test with CTest.
set -euo pipefail
APIKIT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$APIKIT_ROOT/scripts/deps.sh"

apikit_install_packages "${APIKIT_BUILD_PACKAGES[@]}" "${APIKIT_TEST_PACKAGES[@]}"
apikit_install_node
(cd "$APIKIT_ROOT/tests/e2e" && npm ci --no-audit --no-fund --loglevel=error)

build="$APIKIT_ROOT/build"
apikit_build "$build" -DAPIKIT_TESTS=ON -DAPIKIT_BENCH=ON
ctest --test-dir "$build" --output-on-failure -j "$(nproc)"
