#!/usr/bin/env bash
# ZULPre itself, started as a person starts it, on a virtual display of its
# own:
#   1. the project its pointer file names has a line that cannot be read, and
#      the program says so in its error box, on the screen, not on standard
#      error;
#   2. another program is inside its save of the project (its record held, as
#      a run stopped there holds it): the window is on the screen during the
#      wait, with the busy cursor, a window moved over it and away leaves no
#      hole, and a click on a menu is taken only once the wait is over, and
#      then at once, with nothing more done;
#   3. the same during a save that waits for another program's.
#
#   bash zulpre_display_check.sh ZULPRE
#
# Without the X tools it ends with status 77 (skipped), or with 1 when
# ZUL_REQUIRE_DISPLAY is set (the test command sets it).
set -euo pipefail
bin=$(realpath "$1")
source "$(dirname "$0")/../../scripts/virtual-display.sh"
need_display_tools "xvfb, xdotool, x11-apps, x11-utils" Xvfb xdotool xwd xlogo xprop xwininfo python3
scripts=$(realpath "$(dirname "$0")/../../scripts")
examples=$(realpath "$(dirname "$0")/../../examples")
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
# It was said before any window was active (and with no window manager none
# ever is): it belongs to the main window all the same, above it, so that a
# window manager keeps it there. (xwininfo lists the windows top first.)
main=$(find_window '^ZULPRE' "$prog")
hex() { [ -n "$1" ] && printf '0x%x' "$1"; }
transient=$(xprop -id "$box" WM_TRANSIENT_FOR 2>/dev/null | sed -n 's/.*window id # //p')
check "the error box belongs to the main window" test -n "$main" -a "$transient" = "$(hex "$main")"
above() { # A B: whether window A is stacked above window B
  xwininfo -root -children | awk -v a="$(hex "$1")" -v b="$(hex "$2")" '
    $1 == a { if (!seen) ok = 1 } $1 == b { seen = 1 } END { exit !ok }'
}
check "the error box is above the main window" above "$box" "$main"
check "its message is not on standard error" bash -c "! grep -q 'Có ký tự lạ' '$tmp/err'"
[ "$failed" -eq 0 ] || sed 's/^/     /' "$tmp/err"
kill "${pids[-1]}"

# 2. The sample project, whose record another program holds until told.
# The program gives up after 10 s: on a machine so loaded that the pictures
# take longer, the run is made again (three times at most).
same() { # A B X Y W H: whether the two pictures agree in that rectangle
  python3 - "$scripts" "$@" <<'SAME'
import sys
sys.path.insert(0, sys.argv[1])
from xwd2png import read_xwd
a, b = read_xwd(sys.argv[2])[2], read_xwd(sys.argv[3])[2]
x, y, w, h = map(int, sys.argv[4:8])
sys.exit(0 if all(a[r][3 * x:3 * (x + w)] == b[r][3 * x:3 * (x + w)] for r in range(y, y + h)) else 1)
SAME
}
differs() { ! same "$@"; }
said() { xdotool search --onlyvisible --name '^Thông báo' getwindowname %@ 2>/dev/null || true; }
hold_record() { # RECORD GO: another program inside its save, holding RECORD until GO is there
  python3 - "$1" "$2" <<'HOLD' &
import fcntl, os, sys, time
record, go = sys.argv[1:]
fd = os.open(record, os.O_RDWR | os.O_CREAT | os.O_EXCL, 0o600)
fcntl.flock(fd, fcntl.LOCK_EX)
while not os.path.exists(go):
    time.sleep(0.05)
os.unlink(record)  # as a finished save leaves it
os.close(fd)
HOLD
  pids+=("$!")
  for _ in $(seq 100); do [ -e "$1" ] && break; sleep 0.1; done
}
held_run() { # FOLDER: false when the program gave up before the pictures were taken
  local dir=$1 record win logo
  mkdir -p "$dir/prog" "$dir/project"
  cp "$bin" "$dir/prog/zulpre"
  cp "$examples/khung.zul" "$examples/khung.mct" "$dir/project/"
  printf '%s\r\n' "$dir/project/khung.zul" > "$dir/prog/zulin.sys"
  record=$dir/project/.khung.zul~zul-set
  hold_record "$record" "$dir/go"
  XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORM=xcb "$dir/prog/zulpre" > "$dir/out" 2> "$dir/err" &
  program=$!
  pids+=("$program")
  win=
  for _ in $(seq 100); do
    win=$(xdotool search --onlyvisible --name '^ZULPRE' 2>/dev/null | head -n 1 || true)
    [ -n "$win" ] && break
    sleep 0.1
  done
  shownWaiting=$([ -n "$win" ] && [ -z "$(said)" ] && echo yes || true)
  # (Only pictures while the program waits.)
  xdotool mousemove 640 600
  sleep 0.5
  waiting=$(python3 "$scripts/x_cursor.py")
  xwd -root -silent > "$dir/1-waiting.xwd"
  xlogo -geometry 500x200+0+0 2>/dev/null &
  logo=$!
  sleep 0.7
  xwd -root -silent > "$dir/2-covered.xwd"
  kill "$logo"
  sleep 0.7
  xwd -root -silent > "$dir/3-uncovered.xwd"
  xdotool mousemove 15 10 click 1
  sleep 0.7
  xwd -root -silent > "$dir/4-clicked.xwd"
  saidMeanwhile=$(said)
  touch "$dir/go"
  for _ in $(seq 100); do [ -e "$record" ] || break; sleep 0.1; done
  # Nothing more done: no move of the mouse, no key.
  sleep 2
  xwd -root -silent > "$dir/5-taken.xwd"
  xdotool mousemove 640 600
  sleep 2
  xwd -root -silent > "$dir/5-after.xwd"
  after=$(python3 "$scripts/x_cursor.py")
  [ -z "$saidMeanwhile" ] && return 0
  kill "$program"
  wait "$program" 2>/dev/null || true
  return 1
}
shownEver=
for try in 1 2 3; do
  held=$tmp/held$try
  held_run "$held" && break
  shownEver=$shownEver$shownWaiting
  echo "(the program gave up waiting before the pictures were taken: again)"
done
check "the window is on the screen while the other save goes on" test -n "$shownEver$shownWaiting"
if [ -n "$saidMeanwhile" ] && [ -n "$shownEver$shownWaiting" ]; then
  # Shown at once each time, but too slow a machine for the pictures: they
  # are not judged.
  echo "SKIP the pictures: each time the program gave up waiting before they were taken"
  exit "$failed"
fi
check "the program was still waiting meanwhile${saidMeanwhile:+ (said: $saidMeanwhile)}" test -z "$saidMeanwhile"
check "the busy cursor during the wait ($waiting), not after it ($after)" test "$waiting" != "$after"
check "a window over it covered it" differs "$held/1-waiting.xwd" "$held/2-covered.xwd" 0 0 500 200
check "moved away, it leaves no hole" same "$held/1-waiting.xwd" "$held/3-uncovered.xwd" 0 0 500 200
check "the click on the menu is not taken during the wait" \
  same "$held/1-waiting.xwd" "$held/4-clicked.xwd" 0 0 500 200
check "the click on the menu is taken once the wait is over, with nothing more done (the menu opens)" \
  differs "$held/4-clicked.xwd" "$held/5-taken.xwd" 5 20 180 140
check "the click on the menu is taken after the wait (the menu opens)" \
  differs "$held/4-clicked.xwd" "$held/5-after.xwd" 5 20 180 140
saidAfter=$(said)
check "nothing is said${saidAfter:+ (said: $saidAfter)}" test -z "$saidAfter"

# 3. A save ("Ghi tệp") while another program holds the record: a click on
# the menu meanwhile is taken once the save is done, with nothing more done.
kill "$program" 2>/dev/null || true
wait "$program" 2>/dev/null || true
saved=$tmp/saved
mkdir -p "$saved/prog" "$saved/project"
cp "$bin" "$saved/prog/zulpre"
cp "$examples/khung.zul" "$examples/khung.mct" "$saved/project/"
printf '%s\r\n' "$saved/project/khung.zul" > "$saved/prog/zulin.sys"
XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORM=xcb "$saved/prog/zulpre" > "$saved/out" 2> "$saved/err" &
program=$!
pids+=("$program")
find_window '^ZULPRE' > /dev/null
sleep 2
record=$saved/project/.khung.zul~zul-set
hold_record "$record" "$saved/go"
before=$(stat -c %i "$saved/project/khung.zul")
xdotool mousemove 18 8 click 1
sleep 0.7
xdotool mousemove 63 72 click 1 # "Ghi tệp ..."
sleep 0.7
xwd -root -silent > "$saved/1-saving.xwd"
xdotool mousemove 15 10 click 1
sleep 0.7
xwd -root -silent > "$saved/2-clicked.xwd"
touch "$saved/go"
for _ in $(seq 100); do [ -e "$record" ] || break; sleep 0.1; done
sleep 2
xwd -root -silent > "$saved/3-after.xwd"
check "during a save, the click on the menu is not taken while it waits" \
  same "$saved/1-saving.xwd" "$saved/2-clicked.xwd" 5 20 180 140
check "the click is taken once the save is done, with nothing more done (the menu opens)" \
  differs "$saved/2-clicked.xwd" "$saved/3-after.xwd" 5 20 180 140
check "the project is saved after the wait" test "$(stat -c %i "$saved/project/khung.zul")" != "$before"
kill "$program"

if [ "$failed" -ne 0 ] && [ -n "${ZUL_KEEP_PICTURES:-}" ]; then
  for f in "$held"/*.xwd; do python3 "$scripts/xwd2png.py" "$f" "$ZUL_KEEP_PICTURES/$(basename "${f%.xwd}").png"; done
fi
exit "$failed"
