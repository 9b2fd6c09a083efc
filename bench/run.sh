#!/usr/bin/env bash
# Builds the in-process benchmarks (Release, in build/bench, nothing else
# touched, at most 3 compile jobs: ZUL_BENCH_JOBS) and runs them on projects
# at the suite's capacity written into a scratch folder: Zultohop (each
# combination mode) next to its bare read, zuldxf next to its I/O floor,
# ZULPre's open and repaint, zulpost's open next to its bare read and the
# redraw of each of its views. Each prints the load of the machine before and
# after its runs.
#   bash bench/run.sh [RUNS]
set -euo pipefail
cd "$(dirname "$0")/.."
runs=${1:-15}
build=${ZUL_BENCH_BUILD:-build/bench}
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DZUL_BUILD_TESTS=OFF \
  -DZUL_BUILD_BENCH=ON >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
jobs=${ZUL_BENCH_JOBS:-3}
if (( jobs > 3 )); then jobs=3; fi
if ! cmake --build "$build" -j "$jobs" --target bench_zultohop bench_zuldxf bench_zulpre bench_zulpost \
    >"$work/build.log" 2>&1; then
  cat "$work/build.log" >&2
  exit 1
fi
/usr/bin/python3 bench/make_combine_project.py "$work/combine"
/usr/bin/python3 bench/make_big_project.py "$work/dxf"
/usr/bin/python3 bench/make_pre_project.py "$work/pre"
/usr/bin/python3 bench/make_result_set.py "$work/post"
export QT_QPA_PLATFORM=offscreen
"$build/bench/bench_zultohop" --runs "$runs" "$work"/combine/mode{1,2,3}
echo
"$build/bench/bench_zuldxf" --runs "$runs" "$work/dxf"
echo
"$build/bench/bench_zulpre" --runs "$((runs * 2))" "$work/pre/lon.zul"
echo
"$build/bench/bench_zulpost" --runs "$runs" "$work/post"
