#!/usr/bin/env bash
# ZULPre itself, started as a person starts it, on a virtual display of its
# own:
#   1. the project its pointer file names has a line that cannot be read, and
#      the program says so in its error box, on the screen, not on standard
#      error;
#   2. another program is inside its save of the project (its set's lock held, as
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
need_display_tools "xvfb, xdotool, x11-utils" Xvfb xdotool xprop xwininfo python3
here=$(realpath "$(dirname "$0")")
examples=$(realpath "$here/../../examples")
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

# 2. The sample project, inside another program's save until told.
#
# The program gives up waiting after 10 s. The steps taken during the wait
# are taken by one process (wait_pictures.py), each waiting for what it needs
# (the program inside its wait, a picture that shows a change), never for a
# time. A run counts only where the other program let go less than 9 s after
# the one checked began to wait (its wait begins after its start, or after
# the click that begins the save) and where it was still waiting then; a run
# on a machine so loaded that it took longer is made again, and one that
# never counts is a failure.
runs=6
now_ms() { echo $(( ${EPOCHREALTIME/./} / 1000 )); }
wait_for() { # SECONDS COMMAND...: true once COMMAND is, false when SECONDS passed first
  local until=$(( $(now_ms) + $1 * 1000 ))
  shift
  until "$@"; do
    [ "$(now_ms)" -lt "$until" ] || return 1
    sleep 0.05
  done
}
pictures() { # as wait_pictures.py, its findings set as shell variables
  local begun=${start:-}
  eval "$(python3 "$here/wait_pictures.py" "$@")"
  start=${start:-$begun}
}
said() { timeout 10 xdotool search --onlyvisible --name '^Thông báo' getwindowname %@ 2>/dev/null || true; }
shown() { # PID: the visible main window of the program PID, once it is there
  window=$(timeout 10 xdotool search --onlyvisible --name '^ZULPRE' 2>/dev/null | head -n 1 || true)
  [ -n "$window" ] || { kill -0 "$1" 2>/dev/null || return 0; return 1; }
}
# menu_open PID: whether a menu of the program PID is open (a window of its
# own beside the main window).
menu_open() { [ "$(timeout 10 xdotool search --onlyvisible --pid "$1" 2>/dev/null | wc -l)" -ge 2 ]; }

# What makes the program wait: another program inside its save of the
# project in FOLDER, as a run stopped there is. It holds the set's lock
# (.khung.zul~zul-lock, made and locked) until GO is there, then removes it
# as a finished save does. hold FOLDER GO: once the lock is held; sets
# `held`, the file the program opens to wait for it (its wait begins once it
# has it open, and lasts while it has it open). let_go: once the holder has
# let go (GO is made by wait_pictures.py), and is gone.
hold() {
  held=$1/.khung.zul~zul-lock
  ready=$1.hold-ready # outside the project folder: no hidden name of the suite
  python3 - "$held" "$2" "$ready" <<'HOLD' &
import fcntl, os, sys, time
lock, go, ready = sys.argv[1:]
fd = os.open(lock, os.O_RDWR | os.O_CREAT | os.O_EXCL, 0o600)
fcntl.flock(fd, fcntl.LOCK_EX)
open(ready, "w").close()
while not os.path.exists(go):
    time.sleep(0.01)
os.unlink(lock)  # as a finished save leaves it
os.unlink(ready)
os.close(fd)
HOLD
  holder=$!
  holdGo=$2
  pids+=("$holder")
  wait_for 30 test -e "$ready"
}
let_go() {
  touch "$holdGo"
  wait "$holder" 2>/dev/null || true
}

project_copy() { # FOLDER: the program and the sample project in FOLDER
  mkdir -p "$1/prog" "$1/project"
  cp "$bin" "$1/prog/zulpre"
  cp "$examples/khung.zul" "$examples/khung.mct" "$1/project/"
  printf '%s\r\n' "$1/project/khung.zul" > "$1/prog/zulin.sys"
}
start_program() { # FOLDER: sets `program`
  XDG_CONFIG_HOME=$tmp/config QT_QPA_PLATFORM=xcb "$1/prog/zulpre" > "$1/out" 2> "$1/err" &
  program=$!
  pids+=("$program")
}
stop_program() { kill "$program" 2>/dev/null || true; wait "$program" 2>/dev/null || true; }
# counted: whether the run counts (`start`: when the wait began at the
# earliest, in ms), said where it does not.
counted() {
  local took=$(( $(now_ms) - start ))
  [ "$took" -lt 9000 ] && [ -n "$stillWaiting" ] && return 0
  echo "(the program's wait may have been over before the pictures were taken: let go $took ms" \
    "after it began,${stillWaiting:+ still waiting}${stillWaiting:- no longer waiting} [$steps]; again)"
  return 1
}

held_run() { # FOLDER: false when the run does not count
  local dir=$1
  project_copy "$dir"
  stillWaiting= steps= shownWaiting=
  hold "$dir/project" "$dir/go" || return 1
  start=$(now_ms)
  start_program "$dir"
  # (Only pictures while the program waits.)
  pictures held "$program" "$held" "$dir/go" "$dir"
  shownEver=$shownEver$shownWaiting
  let_go
  counted && return 0
  stop_program
  return 1
}
shownEver= judged=
for try in $(seq $runs); do
  heldRun=$tmp/held$try
  if held_run "$heldRun"; then judged=yes; break; fi
done
check "the window is on the screen while the other save goes on" test -n "$shownEver"
check "the pictures are taken during the program's wait (in $runs runs at most)" test -n "$judged"
if [ -n "$judged" ]; then
  # Nothing more done: no move of the mouse, no key.
  pictures taken "$program" "$heldRun" taken clicked
  takenAtOnce=$opened$changed
  pictures taken "$program" "$heldRun" after clicked 640 600
  check "the busy cursor during the wait ($waiting), not after it ($cursor)" test "$waiting" != "$cursor"
  check "a window over it covered it" test -n "$covered"
  check "moved away, it leaves no hole" test -n "$uncovered"
  check "the click on the menu is not taken during the wait (no change: ${clickedQuiet:-no}, $othersMeanwhile other windows)" \
    test -n "$clickedQuiet" -a "$othersMeanwhile" = 0
  check "the click on the menu is taken once the wait is over, with nothing more done (the menu opens)" \
    test "$takenAtOnce" = yesyes
  check "the click on the menu is taken after the wait (the menu opens)" test "$opened$changed" = yesyes
  # (Anything said while the project is read after the wait is on the
  # screen before the click is taken.)
  saidAfter=$(said)
  check "nothing is said${saidAfter:+ (said: $saidAfter)}" test -z "$saidAfter"
  stop_program
fi

# 3. A save ("Ghi tệp") while another program is inside its save: a click on
# the menu meanwhile is taken once the save is done, with nothing more done.
saved_run() { # FOLDER: false when the run does not count
  local dir=$1
  project_copy "$dir"
  stillWaiting= steps=
  start_program "$dir"
  window=
  wait_for 60 shown "$program" || true
  [ -n "$window" ] || return 1
  # The menu "Tệp" opens once the project is read: the program takes clicks.
  timeout 10 xdotool mousemove 18 8 click 1
  wait_for 60 menu_open "$program" || return 1
  hold "$dir/project" "$dir/go" || return 1
  before=$(stat -c %i "$dir/project/khung.zul")
  pictures saving "$program" "$held" "$dir/go" "$dir"
  let_go
  counted && return 0
  stop_program
  return 1
}
judged=
for try in $(seq $runs); do
  savedRun=$tmp/saved$try
  if saved_run "$savedRun"; then judged=yes; break; fi
done
check "the pictures of the save are taken during its wait (in $runs runs at most)" test -n "$judged"
if [ -n "$judged" ]; then
  pictures taken "$program" "$savedRun" after clicked
  check "during a save, the click on the menu is not taken while it waits (no menu: ${menuQuiet:-no}, $othersMeanwhile other windows)" \
    test -n "$menuQuiet" -a "$othersMeanwhile" = 0
  check "the click is taken once the save is done, with nothing more done (the menu opens)" \
    test "$opened$changed" = yesyes
  saved() { [ "$(stat -c %i "$savedRun/project/khung.zul")" != "$before" ]; }
  check "the project is saved after the wait" wait_for 10 saved
  stop_program
fi

if [ "$failed" -ne 0 ] && [ -n "${ZUL_KEEP_PICTURES:-}" ]; then
  for f in "$heldRun"/*.png; do cp "$f" "$ZUL_KEEP_PICTURES/held-$(basename "$f")"; done
  for f in "$savedRun"/*.png; do cp "$f" "$ZUL_KEEP_PICTURES/saved-$(basename "$f")"; done
fi
exit "$failed"
