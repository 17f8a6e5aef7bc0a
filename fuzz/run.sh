#!/usr/bin/env bash
# Runs every fuzzer of a fuzz build for a bounded time from the committed
# seeds, plus seeds made from the reference vectors' inputs when they are
# beside the checkout (not committed) and, for the Go re-printer, every Go
# file of the checkout. A crash, a leak, a timeout, a memory blow-up or a
# broken answer fails the run and leaves the input in the artifacts folder.
# The Go re-printer is also run against the Go printer (APIKIT_GO_ORACLE, or
# go-oracle of the fuzz build, of build-test/ or of build/), its inputs
# re-laid out (gofmt_fuzz.cpp).
#   fuzz/run.sh BUILD_DIR [SECONDS_EACH]
# APIKIT_RELAYOUT_SECONDS gives the run against the Go printer seconds of its
# own (default SECONDS_EACH), so a longer search there is one command (here
# with the other fuzzers 10 s each):
#   APIKIT_RELAYOUT_SECONDS=1800 APIKIT_FUZZ_SEED=4711 fuzz/run.sh build-fuzz 10
# The random seed is fixed (APIKIT_FUZZ_SEED, default 1) so that a run
# repeats; give another seed for a fresh exploration.
set -euo pipefail
# The Go files the generators lay out themselves are re-printed and compared.
export APIKIT_CHECK_GO_LAYOUT=1
here=$(cd "$(dirname "$0")" && pwd)
root=$(dirname "$here")
build=$(cd "$1" && pwd)
seconds=${2:-60}
bin=$build/fuzz
work=$build/fuzz-work
rm -rf "$work"
mkdir -p "$work/artifacts"

request_seeds=("$here/corpus/request")
vectors=${APIKIT_VECTORS:-$root/../shared/vectors-v3}
if [ -d "$vectors" ]; then
  "$here/make_corpus.sh" "$bin/save_request" "$work/vector-seeds" "$vectors"
  request_seeds+=("$work/vector-seeds")
else
  echo "fuzz: no seeds from reference vectors ($vectors does not exist)"
fi
mkdir -p "$work/go-seeds"
(cd "$root" && git ls-files '*.go' 2>/dev/null | grep -v node_modules || true) | while read -r f; do
  cp "$root/$f" "$work/go-seeds/$(echo "$f" | tr '/' '_')"
done

# run NAME SEED_DIRS...: the fuzzer's own working corpus comes first.
# RUN_LABEL names the run's folder and log when one fuzzer runs twice;
# RUN_SECONDS gives the run other seconds than the others.
run() {
  local name=$1
  local label=${RUN_LABEL:-$1}
  local secs=${RUN_SECONDS:-$seconds}
  shift
  if [ ! -x "$bin/$name" ]; then
    echo "fuzz: $name not built, skipped"
    return 2
  fi
  mkdir -p "$work/$label"
  # From the work folder: what libFuzzer writes to the current folder
  # (fuzz-N.log, stray artifacts) stays in the build.
  if ! (cd "$work" && "$bin/$name" -seed="${APIKIT_FUZZ_SEED:-1}" -max_total_time="$secs" -timeout=25 -rss_limit_mb=4096 -max_len=262144 \
    -print_final_stats=1 -artifact_prefix="$work/artifacts/$label-" "$work/$label" "$@" \
    >"$work/$label.log" 2>&1); then
    tail -n 80 "$work/$label.log" >&2
    echo "fuzz: $label FAILED; the input is in $work/artifacts/" >&2
    return 1
  fi
  local runs
  runs=$(awk '/^stat::number_of_executed_units/ {print $2}' "$work/$label.log")
  echo "fuzz: $label: $runs runs in ${secs} s, no finding"
}

passed=0
failed=0
tally() {
  local rc=0
  "$@" || rc=$?
  case $rc in
    0) passed=$((passed + 1)) ;;
    2) ;;
    *) failed=$((failed + 1)) ;;
  esac
}
tally run request_fuzz "${request_seeds[@]}"
tally run request_struct_fuzz "${request_seeds[@]}"
tally run gofmt_fuzz "$here/corpus/gofmt" "$work/go-seeds"
# The same target against the Go printer, on the files and re-laid out; what
# differs is also written to the artifacts folder, ready for tests/gofmt/corpus.
# The first Go printer found: the given one, the fuzz build's, the one the
# tests stage of scripts/test.sh builds, a developer's build/.
oracle=${APIKIT_GO_ORACLE:-$build/go-oracle}
[ -x "$oracle" ] || oracle=$root/build-test/go-oracle
[ -x "$oracle" ] || oracle=$root/build/go-oracle
if [ -x "$oracle" ]; then
  RUN_LABEL=gofmt_fuzz_relayout RUN_SECONDS=${APIKIT_RELAYOUT_SECONDS:-$seconds} \
    APIKIT_GOFMT_FUZZ_MODE=relayout APIKIT_GO_ORACLE=$oracle \
    APIKIT_GOFMT_FINDINGS=$work/artifacts tally run gofmt_fuzz "$here/corpus/gofmt" "$work/go-seeds" "$root/tests/gofmt/corpus"
else
  echo "fuzz: gofmt_fuzz against the Go printer skipped (no $oracle)"
fi
echo "fuzz: $passed passed, $failed failed"
[ "$failed" = 0 ]
