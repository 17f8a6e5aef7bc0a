#!/usr/bin/env bash
# Random comment texts on every element of this folder's schema, through
# every TypeScript output (the plug-in in APIKIT_DOCS_PLUGIN writes the
# cases), read by the pinned TypeScript compiler's parser (check_docs.cjs).
# Usage: run.sh PLUGIN PROTOC NODE NODE_MODULES (PLUGIN unused: the cases
# plug-in runs the plug-in's code in-process)
set -euo pipefail
protoc=$2 node=$3 modules=$4
docs_plugin=${APIKIT_DOCS_PLUGIN:?the doc cases plug-in}
here=$(cd "$(dirname "$0")" && pwd)
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
(cd "$here" && "$protoc" -I . --plugin=protoc-gen-docs="$docs_plugin" --docs_out="$work" \
  options.proto types.proto service.proto)
"$node" "$here/check_docs.cjs" "$modules/typescript" "$work"
