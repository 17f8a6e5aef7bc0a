#!/usr/bin/env bash
# Builds the plug-in (in build-generate/) and runs it under protoc.
# Usage: scripts/generate.sh [OUT_DIR] [PROTO_FILES...]
# Without arguments: the bundled example API into out/.
set -euo pipefail
APIKIT_ROOT=$(cd "$(dirname "$0")/.." && pwd)
. "$APIKIT_ROOT/scripts/deps.sh"

out=${1:-$APIKIT_ROOT/out}
shift || true

apikit_install_packages "${APIKIT_BUILD_PACKAGES[@]}"
apikit_build "$APIKIT_ROOT/build-generate" -DAPIKIT_TESTS=OFF -DAPIKIT_BENCH=OFF >/dev/null

mkdir -p "$out"
out=$(cd "$out" && pwd)
plugin="$APIKIT_ROOT/build-generate/protoc-gen-apikit"
if [ $# -eq 0 ]; then
  cd "$APIKIT_ROOT/examples"
  mapfile -t files < <(find . -name '*.proto' | sed 's|^\./||' | sort)
  set -- "${files[@]}"
fi
protoc -I . --plugin=protoc-gen-apikit="$plugin" --apikit_out="$out" "$@"

echo "generated into $out:"
find "$out" -type f | sort | sed 's|^|  |'
