#!/usr/bin/env bash
# Instruction count of one plug-in run under callgrind: robust to load, for
# before/after comparisons of an optimisation.
#
#   bench/instructions.sh REQUEST.bin [PROGRAM [ARGS...]]   (default PROGRAM:
#   build-bench/protoc-gen-apikit)
#
# Prints the total instruction count and the functions with the most
# instructions (inclusive); the full profile stays in callgrind.out.bench.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
req=$1
shift
[ $# -gt 0 ] || set -- "$(dirname "$here")/build-bench/protoc-gen-apikit"
out=${CALLGRIND_OUT:-callgrind.out.bench}
valgrind --tool=callgrind --callgrind-out-file="$out" "$@" <"$req" >/dev/null 2>"$out.log"
grep -E 'Collected' "$out.log" | sed 's/^==[0-9]*== //'
callgrind_annotate --inclusive=yes "$out" 2>/dev/null | sed -n '/file:function/,$p' | sed -n '2,25p'
