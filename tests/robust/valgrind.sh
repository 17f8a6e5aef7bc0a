#!/usr/bin/env bash
# The plug-in under valgrind's memcheck on the example API's request, once
# answered with files and once with a schema error (module=x): no invalid
# access, no use of uninitialised memory, no leak.
#   valgrind.sh PLUGIN PROTOC EXAMPLES_DIR
set -euo pipefail
plugin=$1
protoc=$2
examples=$3
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT

# A stand-in plug-in that saves the request protoc sends; it answers with
# the supported features (proto3 optional) and no files.
cat >"$tmp/save" <<'SAVE'
#!/bin/sh
cat >"$APIKIT_REQUEST"
printf '\020\001'
SAVE
chmod +x "$tmp/save"

# The top-level file and error entries of an encoded response.
entries() {
  "$protoc" -I /usr/include --decode=google.protobuf.compiler.CodeGeneratorResponse \
    google/protobuf/compiler/plugin.proto <"$1" | grep -cE '^(file|error)' || true
}

check() {
  local name=$1 param=$2 want=$3
  (cd "$examples" && APIKIT_REQUEST="$tmp/$name.bin" "$protoc" -I . \
    --plugin=protoc-gen-apikit="$tmp/save" --apikit_out="$tmp" --apikit_opt="$param" \
    shop/catalog.proto shop/orders.proto shop/shop_service.proto)
  valgrind --quiet --error-exitcode=1 --leak-check=full \
    --errors-for-leak-kinds=definite,indirect,possible \
    "$plugin" <"$tmp/$name.bin" >"$tmp/$name.out"
  local got
  got=$(entries "$tmp/$name.out")
  # plain: as many as the plug-in answers without valgrind.
  if [ "$want" = plain ]; then
    "$plugin" <"$tmp/$name.bin" >"$tmp/$name.plain"
    want=$(entries "$tmp/$name.plain")
    [ "$want" -gt 1 ] || { echo "valgrind.sh: $name: the plug-in answered no files" >&2; exit 1; }
  fi
  if [ "$got" != "$want" ]; then
    echo "valgrind.sh: $name: $got top-level file/error entries, want $want" >&2
    exit 1
  fi
  echo "$name: clean"
}

check files annotate_code=false plain
check schema_error module=x 1
