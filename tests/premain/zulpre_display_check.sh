#!/usr/bin/env bash
# ZULPre itself, started as a person starts it, on a virtual display of its
# own: the project its pointer file names has a line that cannot be read, and
# the program says so in its error box, on the screen, not on standard error.
#
#   bash zulpre_display_check.sh ZULPRE
#
# Without the X tools it ends with status 77 (skipped), or with 1 when
# ZUL_REQUIRE_DISPLAY is set (the test command sets it).
set -euo pipefail
bin=$(realpath "$1")
source "$(dirname "$0")/../../scripts/virtual-display.sh"
need_display_tools "xvfb, xdotool" Xvfb xdotool
tmp=$(mktemp -d)
pids=()
trap 'for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done; rm -rf "$tmp"' EXIT

start_display "$tmp"

# The program reads the pointer file beside itself: a copy of it in a folder
# of its own, with the pointer file and the project there.
mkdir -p "$tmp/prog" "$tmp/config"
cp "$bin" "$tmp/prog/zulpre"
printf 'NUT\r\n1 0 0\r\n2 4,5 0\r\nKET THUC\r\n' > "$tmp/prog/k.zul"
printf '%s\r\n' "$tmp/prog/k.zul" > "$tmp/prog/zulin.sys"
XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORM=xcb "$tmp/prog/zulpre" > "$tmp/out" 2> "$tmp/err" &
prog=$!
pids+=("$prog")

failed=0
check() { # NAME CONDITION...
  local name=$1
  shift
  if "$@"; then echo "PASS $name"; else echo "FAIL $name"; failed=1; fi
}
box=$(find_window '^Thông báo lỗi$' "$prog")
check "the error box is on the screen" test -n "$box"
check "its message is not on standard error" bash -c "! grep -q 'Có ký tự lạ' '$tmp/err'"
[ "$failed" -eq 0 ] || sed 's/^/     /' "$tmp/err"
exit "$failed"
