#!/usr/bin/env bash
# Times protoc-gen-apikit as a whole process on synthetic APIs of four sizes,
# against the floor (decode, link, write a response of the same size) and
# against protoc-gen-go fed the same request.
#
#   bench/run.sh [--build DIR] [--work DIR] [--sizes "S M L XL"] [--runs N]
#                [--no-go] [--go PATH] [--no-build] [--smoke] [--cpus LIST]
#                [--plot FILE.svg|FILE.png]
#   (default runs: 7 for S and M, 5 for L and XL; protoc-gen-go, ten times
#   slower, 5 and 3)
#
# --build: a Release build directory (default build-bench; configured and
# built here unless --no-build). --work: where schemas, requests and results go
# (default BUILD/bench-work). --smoke: size S, one run, no build, no install:
# only checks that the programs run (the CTest entry bench_smoke).
# --cpus: run every timed program on these CPUs only (taskset -c LIST), e.g.
# 0,1 for a two-core machine. --go: the protoc-gen-go to run (default: the
# one on PATH, installed with apt-get when missing); one older than 1.20 is
# not run. --plot: draws time and memory against the API's size from this
# run's numbers (gnuplot, installed with apt-get when missing).
#
# A program that fails on one size is reported in that size's row; the other
# programs and sizes still run. The exit status is 1 when anything failed.
set -uo pipefail
export LC_ALL=C

here=$(cd "$(dirname "$0")" && pwd)
repo=$(dirname "$here")
build=$repo/build-bench
work=
sizes="S M L XL"
runs=  # default: 7 for S and M, 5 for the larger sizes (protoc-gen-go: 5 and 3)
smoke=0
with_go=1
go_path=
do_build=1
cpus=
plot=
while [ $# -gt 0 ]; do
  case $1 in
    --build) build=$2; shift 2 ;;
    --work) work=$2; shift 2 ;;
    --sizes) sizes=$2; shift 2 ;;
    --runs) runs=$2; shift 2 ;;
    --no-go) with_go=0; shift ;;
    --go) go_path=$2; shift 2 ;;
    --no-build) do_build=0; shift ;;
    --cpus) cpus=$2; shift 2 ;;
    --plot) plot=$2; shift 2 ;;
    --smoke) smoke=1; do_build=0; sizes=S; runs=1; shift ;;
    *) echo "run.sh: unknown argument $1" >&2; exit 2 ;;
  esac
done
die() { echo "run.sh: $*" >&2; exit 1; }
case $plot in
  '' | *.svg | *.png) ;;
  *) die "--plot wants a file name ending in .svg or .png, not $plot" ;;
esac
[ -z "$plot" ] || plot=$(mkdir -p "$(dirname "$plot")" && cd "$(dirname "$plot")" && pwd)/$(basename "$plot")
build=$(mkdir -p "$build" && cd "$build" && pwd)
work=${work:-$build/bench-work}
mkdir -p "$work"

# Debian packages the benchmark needs, installed when missing and root.
apt_install() {
  [ $smoke = 0 ] && [ "$(id -u)" = 0 ] || return 0
  DEBIAN_FRONTEND=noninteractive apt-get install -y "$@" >/dev/null 2>&1 ||
    { apt-get update >/dev/null 2>&1 && DEBIAN_FRONTEND=noninteractive apt-get install -y "$@" >/dev/null 2>&1; } || true
}

if [ $do_build = 1 ]; then
  if [ ! -f "$build/build.ninja" ]; then
    cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DAPIKIT_BENCH=ON >/dev/null ||
      die "cannot configure $build"
  else
    cmake -S "$repo" -B "$build" -DAPIKIT_BENCH=ON >/dev/null || die "cannot configure $build"
  fi
  cmake --build "$build" -j2 --target protoc-gen-apikit bench_schema bench_request bench_floor >/dev/null ||
    die "cannot build the benchmark programs in $build"
fi
plugin=$build/protoc-gen-apikit
schema=$build/bench/bench_schema
request=$build/bench/bench_request
floor=$build/bench/bench_floor
for p in "$plugin" "$schema" "$request" "$floor"; do
  [ -x "$p" ] || die "missing $p (build the bench targets first)"
done
[ -x /usr/bin/time ] || die "GNU time (/usr/bin/time) is needed"
command -v protoc >/dev/null || die "protoc is needed"
if [ -n "$plot" ]; then
  command -v gnuplot >/dev/null || apt_install gnuplot-nox
  command -v gnuplot >/dev/null || die "gnuplot is needed for --plot (Debian package gnuplot-nox)"
fi

# protoc-gen-go: the version it tells, and none before 1.20 (those cannot
# take the larger requests, and do not tell their version).
version_lt() { [ "$1" != "$2" ] && [ "$(printf '%s\n' "$1" "$2" | sort -V | head -n 1)" = "$1" ]; }
go_plugin=
go_note="not run (--no-go)"
if [ $with_go = 1 ]; then
  go_plugin=${go_path:-$(command -v protoc-gen-go || true)}
  if [ -z "$go_plugin" ]; then
    apt_install protoc-gen-go
    go_plugin=$(command -v protoc-gen-go || true)
  fi
  go_version=
  if [ -z "$go_plugin" ]; then
    go_note="not available (Debian package protoc-gen-go)"
    [ $smoke = 1 ] || echo "run.sh: protoc-gen-go not available, skipping it" >&2
  elif [ ! -x "$go_plugin" ]; then
    go_note="not run: $go_plugin is not a program"
  else
    go_version=$(timeout 20 "$go_plugin" --version </dev/null 2>/dev/null |
      sed -n 's/^protoc-gen-go v\([0-9][0-9.]*\).*/\1/p' | head -n 1)
    if [ -z "$go_version" ]; then
      go_note="not run: $go_plugin does not tell its version, so it is older than 1.20"
    elif version_lt "$go_version" 1.20; then
      go_note="not run: $go_plugin is $go_version, older than 1.20"
    else
      go_note="$go_version ($go_plugin)"
    fi
  fi
  if [ -n "$go_version" ] && ! version_lt "$go_version" 1.20; then
    echo "run.sh: protoc-gen-go $go_note"
  else
    with_go=0
    [ -z "$go_plugin" ] ||
      echo "run.sh: protoc-gen-go $go_note; Debian's package protoc-gen-go has 1.28 (golang-goprotobuf-dev brings an old 1.3.5)" >&2
  fi
fi

# One timed process: wall time in microseconds, peak RSS in KiB (GNU time),
# and CPU time (user + system, from bash's time to the millisecond; GNU time
# gives 10 ms steps) in microseconds, which load from other processes
# disturbs less than the wall time. Returns the program's exit status; its
# last line of standard error stays in $work/stderr.txt.
wall_us=0
rss_kb=0
cpu_us=0
measure() {
  local req=$1
  shift
  local pin=() rc=0 TIMEFORMAT='%3U %3S'
  [ -z "$cpus" ] || pin=(taskset -c "$cpus")
  local t0=$EPOCHREALTIME
  { time /usr/bin/time -f "%M" -o "$work/rss.txt" "${pin[@]}" "$@" <"$req" >/dev/null 2>"$work/stderr.txt" || rc=$?; } 2>"$work/cpu.txt"
  local t1=$EPOCHREALTIME
  wall_us=$((${t1/./} - ${t0/./}))
  rss_kb=$(tail -n 1 "$work/rss.txt")
  cpu_us=$(awk '{ printf "%d\n", ($1 + $2) * 1000000 }' "$work/cpu.txt")
  return $rc
}

# Median of the numbers among the words read ("-" and empty words skipped);
# "-" when there are none.
median() {
  tr ' ' '\n' | grep -E '^[0-9.]+$' | sort -n |
    awk '{ v[NR] = $1 } END { if (NR == 0) print "-"; else print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'
}
num() { [[ $1 =~ ^[0-9.]+$ ]]; }
ratio() { if num "$1" && num "$2"; then awk -v a="$1" -v b="$2" 'BEGIN { if (b > 0) printf "%.2f", a / b; else print "-" }'; else echo -; fi; }
ms() { if num "$1"; then awk -v u="$1" 'BEGIN { printf "%.1f", u / 1000 }'; else echo -; fi; }
mb() { if num "$1"; then awk -v k="$1" 'BEGIN { printf "%.1f", k / 1024 }'; else echo -; fi; }
mbytes() { if num "$1"; then awk -v b="$1" 'BEGIN { printf "%.1f", b / 1048576 }'; else echo -; fi; }
name() { case $1 in a) echo apikit ;; f) echo floor ;; g) echo protoc-gen-go ;; esac; }
file_size() { stat -c %s "$1"; }
load1() { cut -d' ' -f1 /proc/loadavg; }
messages() { case $1 in S) echo 100 ;; M) echo 1000 ;; L) echo 10000 ;; XL) echo 30000 ;; *) echo "$1" ;; esac; }
last_line() { tail -n 1 "$1" 2>/dev/null | cut -c1-160; }

# Results by size and program (a: apikit, f: floor, g: protoc-gen-go):
# T wall, C CPU, R peak RSS (medians); PW, PC paired ratios; F why a program
# failed or was not run on a size.
declare -A T C R PW PC F B LOAD
failed=0
results=$work/results.txt
: >"$results"
fail() { # size program reason
  F[$1,$2]=$3
  [[ $3 == "not run"* ]] || failed=1
}
ok() { [ -z "${F[$1,$2]:-}" ]; }

# Untimed first run of one program: checks its response; sets F on failure.
first_run() { # size program out command...
  local size=$1 p=$2 out=$3 rc=0
  shift 3
  "$@" <"$dir/request.bin" >"$out" 2>"$dir/$p.err" || rc=$?
  if [ $rc != 0 ]; then
    fail "$size" "$p" "exit status $rc: $(last_line "$dir/$p.err")"
  elif ! "$request" inspect "$out" >"$dir/$p.txt" 2>&1; then
    fail "$size" "$p" "bad response: $(last_line "$dir/$p.txt")"
  fi
}

# One timed run of one program; its numbers go to the lists in L.
declare -A L
timed() { # size program run command...
  local size=$1 p=$2 i=$3
  shift 3
  if measure "$dir/request.bin" "$@"; then
    L[$p,t]+=" $wall_us" L[$p,c]+=" $cpu_us" L[$p,r]+=" $rss_kb"
  else
    fail "$size" "$p" "timed run $((i + 1)): exit status $?: $(last_line "$work/stderr.txt")"
    echo "run.sh: $size: $(name "$p"): ${F[$size,$p]}" >&2
    return 1
  fi
}

for size in $sizes; do
  dir=$work/$size
  rm -rf "$dir"
  mkdir -p "$dir/in"
  if ! "$schema" "$size" "$dir/in" 2>"$dir/prepare.err" ||
    ! mapfile -t files <"$dir/in/files.txt" ||
    ! (cd "$dir/in" && protoc -I . --descriptor_set_out="$dir/set.pb" --include_imports "${files[@]}") 2>>"$dir/prepare.err" ||
    ! "$request" build "$dir/set.pb" "$dir/request.bin" 2>>"$dir/prepare.err"; then
    why="no request: $(last_line "$dir/prepare.err")"
    fail "$size" a "$why"
    fail "$size" f "$why"
    [ $with_go = 0 ] || fail "$size" g "$why"
    echo "run.sh: $size: $why" >&2
    continue
  fi
  B[$size,req]=$(file_size "$dir/request.bin")

  # Untimed first runs: they check the responses and give the floor its size.
  first_run "$size" a "$dir/apikit.bin" "$plugin"
  resp_bytes=
  if ok "$size" a; then
    resp_bytes=$(file_size "$dir/apikit.bin")
    B[$size,resp]=$resp_bytes
    first_run "$size" f "$dir/floor.bin" "$floor" "$resp_bytes"
  else
    fail "$size" f "not run: no apikit response to take its size from"
  fi
  if [ $with_go = 1 ]; then
    first_run "$size" g "$dir/go.bin" "$go_plugin"
    ok "$size" g && B[$size,go]=$(file_size "$dir/go.bin")
  fi
  for p in a f g; do ok "$size" $p || echo "run.sh: $size: $(name $p): ${F[$size,$p]}" >&2; done

  # Timed runs, the programs taking turns so that load changes hit all alike.
  n=$runs go_n=$runs
  if [ -z "$n" ]; then
    case $size in S | M) n=7 go_n=5 ;; *) n=5 go_n=3 ;; esac
  fi
  L=()
  for p in a f g; do L[$p,t]= L[$p,c]= L[$p,r]=; done
  pw= pc=
  LOAD[$size]=$(load1)
  for ((i = 0; i < n; i++)); do
    a_wall= a_cpu=
    if ok "$size" a && timed "$size" a $i "$plugin"; then a_wall=$wall_us a_cpu=$cpu_us; fi
    if ok "$size" f && timed "$size" f $i "$floor" "$resp_bytes" && [ -n "$a_wall" ]; then
      pw+=" $(ratio "$a_wall" "$wall_us")" pc+=" $(ratio "$a_cpu" "$cpu_us")"
    fi
    if [ $with_go = 1 ] && [ $i -lt $go_n ] && ok "$size" g; then
      timed "$size" g $i "$go_plugin"
    fi
  done
  LOAD[$size]+="–$(load1)"
  for p in a f g; do
    if ok "$size" $p && [ -n "${L[$p,t]}" ]; then
      T[$size,$p]=$(echo "${L[$p,t]}" | median)
      C[$size,$p]=$(echo "${L[$p,c]}" | median)
      R[$size,$p]=$(echo "${L[$p,r]}" | median)
    fi
  done
  PW[$size]=$(echo "$pw" | median)
  PC[$size]=$(echo "$pc" | median)
done

# A table cell: the value, "failed" when the program failed on that size,
# "-" when it did not run.
cell() { # size program value
  if ok "$1" "$2"; then
    echo "$3"
  elif [[ ${F[$1,$2]} == "not run"* ]]; then
    echo -
  else
    echo failed
  fi
}
val() { local -n arr_=$1; echo "${arr_[$2]:--}"; }  # unset entries read as "-"

report() {
  local commit
  commit=$(git -C "$repo" log -1 --format=%h 2>/dev/null || echo unknown)
  echo "commit $commit; runs per size: ${runs:-7 (S, M) or 5 (larger); protoc-gen-go 5 or 3}, medians; cores: $(nproc)${cpus:+, timed programs pinned to CPUs $cpus}"
  echo "protoc $(protoc --version | sed 's/^libprotoc //'); protoc-gen-go $go_note"
  echo "load average at the end: $(cut -d' ' -f1-3 /proc/loadavg)"
  echo
  echo "| size | request MB | response MB | apikit ms | apikit CPU ms | apikit RSS MB | RSS limit MB | floor ms | floor CPU ms | floor RSS MB | protoc-gen-go ms | protoc-gen-go CPU ms | protoc-gen-go RSS MB | apikit/protoc-gen-go |"
  echo "|---|---|---|---|---|---|---|---|---|---|---|---|---|---|"
  local size p row limit
  for size in $sizes; do
    limit=-
    if num "$(val B "$size,req")" && num "$(val B "$size,resp")"; then
      limit=$(( (4 * (B[$size,req] + B[$size,resp]) + 30 * 1024 * 1024) / 1024 ))
    fi
    row="| $size | $(mbytes "$(val B "$size,req")") | $(mbytes "$(val B "$size,resp")")"
    for p in a f g; do
      [ $p != g ] || [ $with_go = 1 ] || { row+=" | - | - | -"; continue; }
      row+=" | $(cell "$size" $p "$(ms "$(val T "$size,$p")")") | $(cell "$size" $p "$(ms "$(val C "$size,$p")")") | $(cell "$size" $p "$(mb "$(val R "$size,$p")")")"
      [ $p != a ] || row+=" | $(mb "$limit")"
    done
    row+=" | $(ratio "$(val T "$size,a")" "$(val T "$size,g")") |"
    echo "$row"
  done
  echo
  echo "apikit against the floor: medians of the ratios of each apikit run to the floor's run right"
  echo "after it (CPU time is user + system), ratios of the medians, and the 1-minute load average"
  echo "when the size's timed runs began and ended:"
  echo
  echo "| size | CPU (paired) | wall (paired) | CPU (medians) | wall (medians) | peak RSS | load |"
  echo "|---|---|---|---|---|---|---|"
  for size in $sizes; do
    ok "$size" a && ok "$size" f || { echo "| $size | - | - | - | - | - | $(val LOAD "$size") |"; continue; }
    echo "| $size | $(val PC "$size") | $(val PW "$size") | $(ratio "$(val C "$size,a")" "$(val C "$size,f")") | $(ratio "$(val T "$size,a")" "$(val T "$size,f")") | $(ratio "$(val R "$size,a")" "$(val R "$size,f")") | $(val LOAD "$size") |"
  done
  local prev=
  set -- $sizes
  if [ $# -gt 1 ]; then
    echo
    echo "Growth from each size to the next (bytes of the request and response, wall time), and the"
    echo "plug-in's growth over the floor's in the same run:"
    echo
    echo "| from → to | request | response | apikit | floor | protoc-gen-go | apikit ÷ floor |"
    echo "|---|---|---|---|---|---|---|"
    for size in $sizes; do
      if [ -n "$prev" ]; then
        local ga gf
        ga=$(ratio "$(val T "$size,a")" "$(val T "$prev,a")")
        gf=$(ratio "$(val T "$size,f")" "$(val T "$prev,f")")
        echo "| $prev → $size | $(ratio "$(val B "$size,req")" "$(val B "$prev,req")") | $(ratio "$(val B "$size,resp")" "$(val B "$prev,resp")") | $ga | $gf | $(ratio "$(val T "$size,g")" "$(val T "$prev,g")") | $(ratio "$ga" "$gf") |"
      fi
      prev=$size
    done
  fi
  local any=0
  for size in $sizes; do
    for p in a f g; do
      if ! ok "$size" $p && [[ ${F[$size,$p]} != "not run"* ]]; then
        [ $any = 1 ] || { echo; echo "Failures:"; any=1; }
        echo "- $size, $(name $p): ${F[$size,$p]}"
      fi
    done
  done
  echo
  echo "Targets:"
  check() { if awk "BEGIN { exit !($2) }" 2>/dev/null; then echo "- ok: $1"; else echo "- MISSED: $1"; fi; }
  for size in $sizes; do
    if ! ok "$size" a; then
      echo "- MISSED: $size: apikit ${F[$size,a]}"
      continue
    fi
    local a=${T[$size,a]} g r=${R[$size,a]}
    limit=$(( (4 * (B[$size,req] + B[$size,resp]) + 30 * 1024 * 1024) / 1024 ))
    case $size in
      L | XL)
        if ok "$size" f; then
          check "$size CPU time apikit/floor $(val PC "$size") <= 1.4 (paired runs)" "$(val PC "$size") <= 1.4"
          check "$size wall time apikit/floor $(val PW "$size") <= 1.3 (paired runs)" "$(val PW "$size") <= 1.3"
          check "$size peak RSS apikit/floor $(ratio "$r" "${R[$size,f]}") <= 1.5" "$r <= 1.5 * ${R[$size,f]}"
        fi
        ;;
    esac
    if [ $with_go = 1 ] && ok "$size" g; then
      g=${T[$size,g]}
      check "$size apikit $(ms "$a") ms < protoc-gen-go $(ms "$g") ms" "$a < $g"
    fi
    check "$size peak RSS $(mb "$r") MB <= $(mb $limit) MB" "$r <= $limit"
  done
  # Growth: against the floor's own growth in the same run, which load and
  # the machine's larger working sets change as much as the plug-in's.
  prev=
  for size in $sizes; do
    if [ -n "$prev" ] && [ "$prev" != S ] && ok "$prev" a && ok "$prev" f && ok "$size" a && ok "$size" f; then
      local gg
      gg=$(ratio "$(ratio "${T[$size,a]}" "${T[$prev,a]}")" "$(ratio "${T[$size,f]}" "${T[$prev,f]}")")
      check "$prev -> $size apikit growth x$(ratio "${T[$size,a]}" "${T[$prev,a]}") over the floor's x$(ratio "${T[$size,f]}" "${T[$prev,f]}"): $gg <= 1.2" "$gg <= 1.2"
    fi
    prev=$size
  done
}
report | tee "$results"

# The picture: wall and CPU time, and peak memory, against the number of
# messages, log-log, from this run's medians.
if [ -n "$plot" ]; then
  data=$work/plot.dat
  {
    echo "# messages label apikit_ms apikit_cpu_ms apikit_rss_mb floor_ms floor_cpu_ms floor_rss_mb go_ms go_cpu_ms go_rss_mb"
    for size in $sizes; do
      line="$(messages "$size") $size"
      for p in a f g; do
        line+=" $(ms "$(val T "$size,$p")") $(ms "$(val C "$size,$p")") $(mb "$(val R "$size,$p")")"
      done
      echo "$line"
    done
  } >"$data"
  case $plot in
    *.svg) terminal='svg size 1100,460 dynamic font "sans,13" background "white"' ;;
    *.png) terminal='pngcairo size 1100,460 font "sans,11" background "white"' ;;
  esac
  title="commit $(git -C "$repo" log -1 --format=%h 2>/dev/null || echo unknown), $(nproc) cores${cpus:+, pinned to CPUs $cpus}"
  # The protoc-gen-go lines only when it ran.
  go_time= go_cpu= go_rss=
  if [ $with_go = 1 ]; then
    go_time=', "" using 1:9 with linespoints lw 2 lc rgb "#d62728" pt 9 title "protoc-gen-go"'
    go_cpu=', "" using 1:10 with lines dt 2 lw 1.5 lc rgb "#d62728" notitle'
    go_rss=${go_time/1:9/1:11}
  fi
  gnuplot <<EOF || die "gnuplot could not draw $plot"
set terminal $terminal
set output "$plot"
set datafile missing "-"
set logscale xy
set grid
set key top left
set xrange [60:50000]
set xlabel "messages in the API" offset 0,-1
set xtics ("100\\n(S)" 100, "1,000\\n(M)" 1000, "10,000\\n(L)" 10000, "30,000\\n(XL)" 30000)
set multiplot layout 1,2 title "protoc-gen-apikit against the floor and protoc-gen-go ($title)"
set title "time (solid: wall, dashed: CPU user + system)"
set ylabel "ms"
plot "$data" using 1:3 with linespoints lw 2 lc rgb "#1f77b4" pt 7 title "apikit", \
     "" using 1:6 with linespoints lw 2 lc rgb "#2ca02c" pt 5 title "floor" $go_time, \
     "" using 1:4 with lines dt 2 lw 1.5 lc rgb "#1f77b4" notitle, \
     "" using 1:7 with lines dt 2 lw 1.5 lc rgb "#2ca02c" notitle $go_cpu
set title "peak memory (RSS)"
set ylabel "MB"
plot "$data" using 1:5 with linespoints lw 2 lc rgb "#1f77b4" pt 7 title "apikit", \
     "" using 1:8 with linespoints lw 2 lc rgb "#2ca02c" pt 5 title "floor" $go_rss
unset multiplot
EOF
  echo "run.sh: plot written to $plot"
fi
exit $failed
