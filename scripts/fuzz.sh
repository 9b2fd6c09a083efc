#!/usr/bin/env bash
# Fuzzes one reader with libFuzzer under AddressSanitizer and UBSan:
#   bash scripts/fuzz.sh TARGET [SECONDS] [libFuzzer options...]
# TARGET is a file name of tests/fuzz/targets/ without ".cpp" (data_file,
# section_counts, combine_control, combine_members, dxf_design, dxf_bar_list,
# dxf_layers, post_project, post_end_forces, post_displacements,
# post_envelopes, post_station_forces, post_design_areas, settings_file,
# set_record); SECONDS defaults to 600. Builds with clang into
# build/fuzz (installing clang when it is missing), starts from the target's
# corpus tests/fuzz/corpus/TARGET and keeps the inputs that reach new code in
# build/fuzz/corpus/TARGET. An input that crashes, leaks, breaks a sanitizer
# or runs longer than 5 s is saved into tests/fuzz/corpus/TARGET, where ctest
# replays it from then on; the exit status is then non-zero.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
target=${1:-}
seconds=${2:-600}
if [ -z "$target" ] || [ ! -f "tests/fuzz/targets/$target.cpp" ]; then
  echo "usage: $0 TARGET [SECONDS] [libFuzzer options...]" >&2
  echo "targets: $(cd tests/fuzz/targets && ls *.cpp | sed 's/\.cpp$//' | tr '\n' ' ')" >&2
  exit 2
fi
shift $(( $# >= 2 ? 2 : 1 ))

bash scripts/deps.sh
# clang with its libFuzzer runtime.
probe=$(mktemp -d)
trap 'rm -rf "$probe"' EXIT
echo 'extern "C" int LLVMFuzzerTestOneInput(const char *, unsigned long) { return 0; }' > "$probe/p.cpp"
if ! command -v clang++ >/dev/null || ! clang++ -fsanitize=fuzzer -o "$probe/p" "$probe/p.cpp" 2>/dev/null; then
  SUDO=""
  [ "$(id -u)" -eq 0 ] || SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends clang libclang-rt-dev
fi

build=build/fuzz
cmake -S . -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DZUL_FUZZ=ON \
  -DCMAKE_CXX_COMPILER=clang++ >/dev/null
cmake --build "$build" --target "fuzz_$target" -j "${ZUL_FUZZ_JOBS:-4}"

seeds=tests/fuzz/corpus/$target
work=$build/corpus/$target
mkdir -p "$work" "$seeds"
log=$build/fuzz_$target.log
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$root/tests/lsan.supp}
touch "$probe/start"
status=0
"$build/tests/fuzz/fuzz_$target" "$work" "$seeds" \
  -max_total_time="$seconds" -timeout=5 -rss_limit_mb=2048 -max_len=16384 \
  -print_final_stats=1 -artifact_prefix="$seeds/found-" "$@" 2>&1 | tee "$log" || status=$?

echo "== $target: $(grep -Eo 'Done [0-9]+ runs in [0-9]+ second' "$log" | tail -n 1)"
grep -E '^#[0-9]+' "$log" | tail -n 1 | sed 's/^/== last status: /'
found=$(find "$seeds" -name 'found-*' -newer "$probe/start")
if [ -n "$found" ]; then
  echo "== inputs that broke the reader, now in $seeds (name each by what it shows once mended):"
  echo "$found"
fi
exit "$status"
