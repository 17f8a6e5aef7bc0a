#!/usr/bin/env bash
# Times protoc-gen-apikit as a whole process on synthetic APIs of four sizes,
# against the floor (decode, link, write a response of the same size) and
# against protoc-gen-go fed the same request.
#
#   bench/run.sh [--build DIR] [--work DIR] [--sizes "S M L XL"] [--runs N]
#                [--no-go] [--no-build] [--smoke] [--cpus LIST]   (default runs: 7 for S and M,
#                5 for L and XL; protoc-gen-go, ten times slower, 5 and 3)
#
# --build: a Release build directory (default build-bench; configured and
# built here unless --no-build). --work: where schemas, requests and results go
# (default BUILD/bench-work). --smoke: size S, one run, no build, no install:
# only checks that the programs run (the CTest entry bench_smoke).
# --cpus: run every timed program on these CPUs only (taskset -c LIST), e.g.
# 0,1 for a two-core machine.
set -euo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build=$repo/build-bench
work=
sizes="S M L XL"
runs=  # default: 7 for S and M, 5 for the larger sizes (protoc-gen-go: 5 and 3)
smoke=0
with_go=1
do_build=1
cpus=
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --no-go) with_go=0; shift ;;
    --no-build) do_build=0; shift ;;
    --cpus) cpus=$2; shift 2 ;;
    --smoke) smoke=1; do_build=0; sizes=S; runs=1; shift ;;
    *) echo "run.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
build=$(mkdir -p "$build" && cd "$build" && pwd)
work=${work:-$build/bench-work}
mkdir -p "$work"

if [ $do_build = 1 ]; then
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAPIKIT_BENCH=ON >/dev/null
  else
    cmake -S "$repo" -B "$build" -DAPIKIT_BENCH=ON >/dev/null
  fi
  cmake --build "$build" -j2 --target protoc-gen-apikit bench_schema bench_request bench_floor >/dev/null
fi
plugin=$build/protoc-gen-apikit
schema=$build/bench/bench_schema
request=$build/bench/bench_request
floor=$build/bench/bench_floor
for p in "$plugin" "$schema" "$request" "$floor"; do
  [ -x "$p" ] || { echo "run.sh: missing $p (build the bench targets first)" >&2; exit 1; }
done
[ -x /usr/bin/time ] || { echo "run.sh: GNU time (/usr/bin/time) is needed" >&2; exit 1; }

go_plugin=
if [ $with_go = 1 ]; then
  go_plugin=$(command -v protoc-gen-go || true)
  if [ -z "$go_plugin" ] && [ $smoke = 0 ] && [ "$(id -u)" = 0 ]; then
    DEBIAN_FRONTEND=noninteractive apt-get install -y protoc-gen-go >/dev/null 2>&1 ||
      { apt-get update >/dev/null 2>&1 && DEBIAN_FRONTEND=noninteractive apt-get install -y protoc-gen-go >/dev/null 2>&1; } || true
    go_plugin=$(command -v protoc-gen-go || true)
  fi
  if [ -z "$go_plugin" ]; then
    [ $smoke = 1 ] || echo "run.sh: protoc-gen-go not available, skipping it" >&2
    with_go=0
  fi
fi

# One timed process: wall time in microseconds, peak RSS in KiB, and CPU
# time (user + system) in microseconds, which load from other processes
# disturbs less than the wall time.
wall_us=0
rss_kb=0
cpu_us=0
measure() {
  local req=$1 out=$2
  shift 2
  local pin=()
  [ -z "$cpus" ] || pin=(taskset -c "$cpus")
  local t0=$EPOCHREALTIME
  /usr/bin/time -f "%M %U %S" -o "$work/rss.txt" "${pin[@]}" "$@" <"$req" >"$out"
  local t1=$EPOCHREALTIME
  wall_us=$(( ${t1/./} - ${t0/./} ))
  read -r rss_kb cpu_us < <(tail -n 1 "$work/rss.txt" | awk '{ printf "%d %d\n", $1, ($2 + $3) * 1000000 }')
}

median() { tr ' ' '\n' | grep -v '^$' | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
ratio() { awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; }
ms() { awk -v u="$1" 'BEGIN { printf "%.1f", u / 1000 }'; }
mb() { awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; }
file_size() { stat -c %s "$1"; }

declare -A T R C P
results=$work/results.txt
: >"$results"
for size in $sizes; do
  dir=$work/$size
  rm -rf "$dir"
  mkdir -p "$dir/in"
  "$schema" "$size" "$dir/in"
  mapfile -t files <"$dir/in/files.txt"
  (cd "$dir/in" && protoc -I . --descriptor_set_out="$dir/set.pb" --include_imports "${files[@]}")
  "$request" build "$dir/set.pb" "$dir/request.bin"

  # Untimed first runs: they check the responses and give the floor its size.
  "$plugin" <"$dir/request.bin" >"$dir/apikit.bin"
  "$request" inspect "$dir/apikit.bin" >"$dir/apikit.txt" ||
    { echo "run.sh: apikit failed on $size: $(cat "$dir/apikit.txt")" >&2; exit 1; }
  resp_bytes=$(file_size "$dir/apikit.bin")
  req_bytes=$(file_size "$dir/request.bin")
  "$floor" "$resp_bytes" <"$dir/request.bin" >"$dir/floor.bin"
  "$request" inspect "$dir/floor.bin" >/dev/null
  go_bytes=0
  if [ $with_go = 1 ]; then
    "$go_plugin" <"$dir/request.bin" >"$dir/go.bin"
    "$request" inspect "$dir/go.bin" >"$dir/go.txt" ||
      { echo "run.sh: protoc-gen-go failed on $size: $(cat "$dir/go.txt")" >&2; exit 1; }
    go_bytes=$(file_size "$dir/go.bin")
  fi

  # Timed runs, the programs taking turns so that load changes hit all alike.
  n=$runs go_n=$runs
  if [ -z "$n" ]; then
    case $size in S | M) n=7 go_n=5 ;; *) n=5 go_n=3 ;; esac
  fi
  a_t= a_r= a_c= f_t= f_r= f_c= g_t= g_r= p_r=
  for ((i = 0; i < n; i++)); do
    measure "$dir/request.bin" /dev/null "$plugin"
    a_t+=" $wall_us" a_r+=" $rss_kb" a_c+=" $cpu_us"
    a_wall=$wall_us
    measure "$dir/request.bin" /dev/null "$floor" "$resp_bytes"
    f_t+=" $wall_us" f_r+=" $rss_kb" f_c+=" $cpu_us"
    p_r+=" $(ratio "$a_wall" "$wall_us")"
    if [ $with_go = 1 ] && [ $i -lt $go_n ]; then
      measure "$dir/request.bin" /dev/null "$go_plugin"
      g_t+=" $wall_us" g_r+=" $rss_kb"
    fi
  done
  T[$size,a]=$(echo "$a_t" | median) R[$size,a]=$(echo "$a_r" | median)
  T[$size,f]=$(echo "$f_t" | median) R[$size,f]=$(echo "$f_r" | median)
  C[$size,a]=$(echo "$a_c" | median) C[$size,f]=$(echo "$f_c" | median)
  P[$size]=$(echo "$p_r" | median)
  T[$size,g]=0 R[$size,g]=0
  if [ $with_go = 1 ]; then
    T[$size,g]=$(echo "$g_t" | median) R[$size,g]=$(echo "$g_r" | median)
  fi
  T[$size,req]=$req_bytes T[$size,resp]=$resp_bytes T[$size,go]=$go_bytes
done

{
  echo "runs per size: ${runs:-7 (S, M) or 5 (larger); protoc-gen-go 5 or 3}, medians; load average at the end: $(cut -d' ' -f1-3 /proc/loadavg); cores: $(nproc)${cpus:+, timed programs pinned to CPUs $cpus}"
  echo
  echo "| size | request MB | response MB | apikit ms | apikit RSS MB | RSS limit MB | floor ms | floor RSS MB | protoc-gen-go ms | protoc-gen-go RSS MB | apikit/floor | apikit/protoc-gen-go |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|"
  for size in $sizes; do
    req=${T[$size,req]} resp=${T[$size,resp]}
    limit_kb=$(( (4 * (req + resp) + 30 * 1024 * 1024) / 1024 ))
    go_ms=- go_rss=- go_ratio=-
    if [ $with_go = 1 ]; then
      go_ms=$(ms "${T[$size,g]}") go_rss=$(mb "${R[$size,g]}") go_ratio=$(ratio "${T[$size,a]}" "${T[$size,g]}")
    fi
    echo "| $size | $(mb $((req / 1024))) | $(mb $((resp / 1024))) | $(ms "${T[$size,a]}") | $(mb "${R[$size,a]}") | $(mb $limit_kb) | $(ms "${T[$size,f]}") | $(mb "${R[$size,f]}") | $go_ms | $go_rss | $(ratio "${T[$size,a]}" "${T[$size,f]}") | $go_ratio |"
  done
  echo
  echo "Less disturbed by load: CPU time (user + system) of the plug-in and the floor, and the"
  echo "median of the ratios of each run of the plug-in to the floor's run right after it:"
  echo
  echo "| size | apikit CPU ms | floor CPU ms | apikit/floor (CPU) | apikit/floor (paired runs) |"
  echo "|---|---|---|---|---|"
  for size in $sizes; do
    echo "| $size | $(ms "${C[$size,a]}") | $(ms "${C[$size,f]}") | $(ratio "${C[$size,a]}" "${C[$size,f]}") | ${P[$size]} |"
  done
  echo
  echo "Growth from each size to the next (time, and bytes of the request and response):"
  echo
  echo "| from → to | request | response | apikit | floor | protoc-gen-go |"
  echo "|---|---|---|---|---|---|"
  prev=
  for size in $sizes; do
    if [ -n "$prev" ]; then
      go_growth=-
      [ $with_go = 1 ] && go_growth=$(ratio "${T[$size,g]}" "${T[$prev,g]}")
      echo "| $prev → $size | $(ratio "${T[$size,req]}" "${T[$prev,req]}") | $(ratio "${T[$size,resp]}" "${T[$prev,resp]}") | $(ratio "${T[$size,a]}" "${T[$prev,a]}") | $(ratio "${T[$size,f]}" "${T[$prev,f]}") | $go_growth |"
    fi
    prev=$size
  done
  echo
  echo "Targets:"
  check() { if awk "BEGIN { exit !($2) }"; then echo "- ok: $1"; else echo "- MISSED: $1"; fi; }
  for size in $sizes; do
    a=${T[$size,a]} f=${T[$size,f]} g=${T[$size,g]}
    limit=$(( (4 * (T[$size,req] + T[$size,resp]) + 30 * 1024 * 1024) / 1024 ))
    case $size in L | XL) check "$size apikit/floor $(ratio "$a" "$f") <= 2.0" "$a <= 2.0 * $f" ;; esac
    [ $with_go = 1 ] && check "$size apikit $(ms "$a") ms < protoc-gen-go $(ms "$g") ms" "$a < $g"
    check "$size peak RSS $(mb "${R[$size,a]}") MB <= $(mb $limit) MB" "${R[$size,a]} <= $limit"
  done
  if [[ " $sizes " == *" L "* && " $sizes " == *" XL "* ]]; then
    check "L -> XL apikit time x$(ratio "${T[XL,a]}" "${T[L,a]}") <= 3.6" "${T[XL,a]} <= 3.6 * ${T[L,a]}"
  fi
} | tee "$results"
