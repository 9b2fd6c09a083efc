#!/usr/bin/env bash
# Benchmark of opening a result set in zulpost at the viewer's capacity (400
# elements, 10 load cases: the project data file, 10 end-force and 10
# displacement files, the envelope file), next to a bare read of the same
# files (their bytes split into lines, zultool read-lines). The opening is
# timed through zultool post-open with its listing sent to /dev/null, so it
# includes the formatting of that listing. Uses the release build.
#   bash bench/zulpost_bench.sh [RUNS=10]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-10}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target zultool >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 bench/make_result_set.py "$work" 10
export QT_QPA_PLATFORM=offscreen XDG_CONFIG_HOME="$work/config"
zultool=$PWD/build/release/tests/tools/zultool/zultool
files=("$work/lon.zul" "$work"/lon.nl* "$work"/lon.cv* "$work/lon.bdb")
"$zultool" post-open "$work/lon.zul" | grep -c '' | sed 's/^/listing lines: /'
"$zultool" read-lines "${files[@]}" | sed 's/^/files read: /'
time_it() { # prints the mean wall time in ms of running "$@" $runs times
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}
read_ms=$(time_it "$zultool" read-lines "${files[@]}")
open_ms=$(time_it "$zultool" post-open "$work/lon.zul")
echo "bare read of the files: ${read_ms} ms"
echo "zulpost opening:        ${open_ms} ms"
