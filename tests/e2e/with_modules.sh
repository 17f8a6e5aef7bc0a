#!/usr/bin/env bash
# with_modules.sh MODULES COMMAND...: runs COMMAND when the Node packages of
# tests/e2e are installed in MODULES (its node_modules, from npm ci), else
# reports the test skipped: exit 77, the SKIP_RETURN_CODE of every Node test
# (apikit_node_test in tests/CMakeLists.txt).
modules=$1
shift
if [ ! -x "$modules/.bin/tsc" ]; then
  echo "skipped: the Node packages are not installed ($modules/.bin/tsc does not exist); run 'npm ci' in tests/e2e (scripts/test.sh does)"
  exit 77
fi
exec "$@"
