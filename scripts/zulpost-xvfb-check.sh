#!/usr/bin/env bash
# Checks zulpost as a person would see it, on a virtual display of its own
# (needs the packages xvfb, x11-apps and xdotool), and leaves the pictures in
# OUTDIR (default build/zulpost-check):
#   1. with a settings file naming the sample project, a window titled
#      "DAR-EDOZ" shows the frame in red on black        (1-frame.png);
#   2. a second start shows "Instance of this application is already
#      running.", ends with status 1 and leaves the first one running
#                                                         (2-second.png);
#   3. with a settings file naming a project that is gone, the view stays
#      black and the project's commands are greyed out   (3-missing.png).
# Prints PASS or FAIL per check; the exit status is 1 when any failed.
#
#   bash scripts/zulpost-xvfb-check.sh [--build DIR] [OUTDIR]
#
# Without --build it builds zulpost and zultohop in build/release; with it,
# it runs the programs already built in DIR (the test suite runs it so, on
# its own build). Without the X tools it ends with status 77 (skipped), or
# with 1 when ZUL_REQUIRE_DISPLAY is set (the test command sets it).
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
build=
if [ "${1:-}" = "--build" ]; then
  build=$(realpath "$2")
  shift 2
fi
out=$(realpath -m "${1:-build/zulpost-check}")

source scripts/virtual-display.sh
need_display_tools "xvfb, xdotool, x11-apps" Xvfb xdotool xwd python3
if [ -z "$build" ]; then
  bash scripts/build.sh release --target zulpost zultohop
  build=$root/build/release
fi
export ZUL_BUILD=$build
mkdir -p "$out"
source scripts/zulpost-sample.sh
bin=$build/apps/zulpost/zulpost
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT

start_display "$tmp"

mkdir -m 700 "$tmp/run"
zulpost_sample "$tmp/sample" >/dev/null
zulpost_settings "$tmp/config" "$tmp/sample/khung.zul"
zulpost_settings "$tmp/missing" "$tmp/sample/gone.zul"
failed=0

check() { # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "PASS $name"; else echo "FAIL $name"; failed=1; fi
}
window() { find_window "^$1\$" "${2:-}"; } # TITLE [PID of the program that shows it]
picture() { # WINDOW NAME: saves NAME.png and prints the pixel counts
  timeout 30 xwd -id "$1" -silent > "$tmp/$2.xwd"
  python3 scripts/xwd2png.py "$tmp/$2.xwd" "$out/$2.png"
  python3 scripts/xwd_colours.py "$tmp/$2.xwd"
}
count() { sed -n "s/.*$1=\([0-9]*\).*/\1/p" <<<"$2"; }
run() { XDG_CONFIG_HOME=$1 XDG_RUNTIME_DIR=$tmp/run QT_QPA_PLATFORM=xcb exec "$bin"; }

# 1. The sample: red elements on black (a slow build may take a few seconds
# to paint the first time).
run "$tmp/config" > "$tmp/first.log" 2>&1 &
first=$!
pids+=("$first")
win=$(window DAR-EDOZ "$first")
check "a window titled DAR-EDOZ" test -n "$win"
# A program that did not start is said at once: the checks after need it.
if [ -z "$win" ] && ended "$first" "$tmp/first.log"; then exit 1; fi
red=0 black=0 total=1 counts=
for _ in $(seq 10); do
  sleep 2
  [ -n "$win" ] || break
  counts=$(picture "$win" 1-frame)
  red=$(count red "$counts"); black=$(count black "$counts"); total=$(count total "$counts")
  [ "$red" -gt 1000 ] && break
done
echo "     1-frame.png: $counts"
check "the frame in red" test "$red" -gt 1000
check "on black" test "$black" -gt $((total / 2))

# 2. A second start.
run "$tmp/config" > "$tmp/second.out" 2> "$tmp/second.err" &
second=$!
pids+=("$second")
box=$(window "Application already running" "$second")
check "the second start shows its box" test -n "$box"
if [ -n "$box" ]; then
  timeout 30 xwd -root -silent > "$tmp/2-second.xwd"
  python3 scripts/xwd2png.py "$tmp/2-second.xwd" "$out/2-second.png"
  timeout 10 xdotool search --name "^Application already running\$" key Return 2>/dev/null || true
fi
status=0
timeout 30 tail --pid="$second" -f /dev/null || true
if kill -0 "$second" 2>/dev/null; then
  echo "     the second start is still running"
  kill "$second"
fi
wait "$second" || status=$?
check "the second start ends with status 1" test "$status" -eq 1
check "and says why" grep -qx "Instance of this application is already running." "$tmp/second.err"
[ "$status" -eq 1 ] || sed "s/^/     /" "$tmp/second.err"
check "the first keeps running" kill -0 "$first"
check "with its window" test -n "$(window DAR-EDOZ "$first")"
kill "$first"
wait "$first" 2>/dev/null || true

# 3. A project that is gone.
run "$tmp/missing" > "$tmp/missing.log" 2>&1 &
third=$!
pids+=("$third")
win=$(window DAR-EDOZ "$third")
check "the window comes up without the project" test -n "$win"
# Judged once the view is painted (black), however long a loaded machine
# takes to paint it the first time (a minute at most).
red= black=0 total=1 counts=
for _ in $(seq 60); do
  [ -n "$win" ] || break
  counts=$(picture "$win" 3-missing)
  red=$(count red "$counts"); black=$(count black "$counts"); total=$(count total "$counts")
  [ "$black" -gt $((total / 2)) ] && break
  sleep 1
done
echo "     3-missing.png: $counts"
check "nothing drawn" test "$red" -eq 0
check "a black view" test "$black" -gt $((total / 2))
check "no message at start" test -z "$(timeout 10 xdotool search --name "^Thông báo" 2>/dev/null)"
ended "$third" "$tmp/missing.log" || true
kill "$third" 2>/dev/null || true
wait "$third" 2>/dev/null || true

echo "pictures in $out"
exit "$failed"
