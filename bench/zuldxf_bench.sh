#!/usr/bin/env bash
# Benchmark of zuldxf on a project at the suite's capacity (20 storeys, 10
# spans, full bar lists, 200 bar-list items), next to a bare read of the same
# inputs (zultool dxf-read). Uses the release build.
#   bash bench/zuldxf_bench.sh [RUNS=5]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-5}
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target zuldxf zultool >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
/usr/bin/python3 bench/make_big_project.py "$work"
export QT_QPA_PLATFORM=offscreen
zuldxf=$PWD/build/release/apps/zuldxf/zuldxf
zultool=$PWD/build/release/tests/tools/zultool/zultool
"$zultool" dxf-read "$work/lon.zul"
time_it() { # prints the mean wall time in ms of running "$@" $runs times
  local start end
  start=$(date +%s%N)
  for _ in $(seq "$runs"); do "$@" >/dev/null; done
  end=$(date +%s%N)
  echo $(( (end - start) / runs / 1000000 ))
}
read_ms=$(time_it "$zultool" dxf-read "$work/lon.zul")
conv_ms=$(cd "$work" && time_it "$zuldxf")
echo "drawing: $(wc -c < "$work/lon.dxf") bytes"
echo "bare read of the inputs: ${read_ms} ms"
echo "zuldxf conversion:       ${conv_ms} ms"
