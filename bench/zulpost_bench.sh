#!/usr/bin/env bash
# Benchmark of opening a result set in zulpost at the viewer's capacity (400
# elements, 10 load cases: the project data file, 10 end-force and 10
# displacement files, the envelope file), next to a bare read of the same
# files (their bytes split into lines, zultool read-lines). The opening is
# timed through zultool post-open with its listing sent to /dev/null, so it
# includes the formatting of that listing. Then the redraws of the moment
# diagram of case 1 (view 5, which reads the station-force file) and of the
# moment envelope (view 6), each through zultool post-render: the opening
# and the frame, then the view with its values; the difference to the frame
# view alone is the diagram's own time. Uses the release build.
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
mkdir -m 700 "$work/run"
export XDG_RUNTIME_DIR="$work/run"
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
frame_ms=$(time_it "$zultool" post-render "$work/lon.zul" 1)
moment_ms=$(time_it "$zultool" post-render "$work/lon.zul" 5 --case 1)
envelope_ms=$(time_it "$zultool" post-render "$work/lon.zul" 6 --component M)
"$zultool" post-render "$work/lon.zul" 5 --case 1 | grep -c '^line' | sed 's/^/moment view lines: /'
"$zultool" post-render "$work/lon.zul" 6 --component M | grep -c '^line' | sed 's/^/envelope view lines: /'
echo "bare read of the files: ${read_ms} ms"
echo "zulpost opening:        ${open_ms} ms"
echo "frame view:             ${frame_ms} ms"
echo "moment view (case 1):   ${moment_ms} ms"
echo "moment envelope view:   ${envelope_ms} ms"
