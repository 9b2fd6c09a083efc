# Sourced by the checks that run a program on a virtual display of their own.
#
# need_display_tools PACKAGES COMMAND...: returns when every command is on the
# PATH; otherwise ends the check with status 77 (skipped), or with 1 when
# ZUL_REQUIRE_DISPLAY is set (the test command sets it).
need_display_tools() {
  local packages=$1 missing=() c
  shift
  for c in "$@"; do command -v "$c" >/dev/null 2>&1 || missing+=("$c"); done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "missing: ${missing[*]} (packages $packages)" >&2
  if [ -n "${ZUL_REQUIRE_DISPLAY:-}" ]; then
    echo "FAIL the virtual display is missing, and ZUL_REQUIRE_DISPLAY asks for it"
    exit 1
  fi
  exit 77
}

# start_display FOLDER: starts Xvfb, adds its process to the array `pids` and
# exports DISPLAY once the server answers; ends the check with status 1 when
# the server does not start or does not answer. The server picks a free
# number itself (-displayfd), so checks that run side by side never take the
# same one. Under load a program started as soon as the number was given
# could not connect ("qt.qpa.xcb: could not connect to display", and Qt
# aborts); the display that failed it answered a moment later. The server
# never starts afresh either (-noreset), as Xvfb does by default each time its
# last client leaves: the check's own xdotool calls come and go while a
# program connects.
start_display() {
  local dir=$1 _
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp -noreset 3>"$dir/display" 2>"$dir/xvfb.log" &
  pids+=("$!")
  for _ in $(seq 200); do [ -s "$dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$dir/display" ]; then
    echo "FAIL the virtual display did not start"
    sed "s/^/     /" "$dir/xvfb.log"
    exit 1
  fi
  export DISPLAY=:$(head -n 1 "$dir/display")
  for _ in $(seq 100); do
    timeout 10 xdotool getdisplaygeometry >/dev/null 2>&1 && return 0
    sleep 0.2
  done
  echo "FAIL the virtual display $DISPLAY does not answer"
  sed "s/^/     /" "$dir/xvfb.log"
  exit 1
}

# find_window PATTERN [PID]: prints the first window whose title matches
# PATTERN, looked for again until it shows (60 s at most; nothing then), or
# until the process PID (the program that is to show it) has ended. A search
# can fail outright when a window goes while it looks: a program starting
# under load makes and drops windows of its own. (Each search is bounded: one
# was seen waiting for the server's answer for minutes.)
find_window() {
  local found= _
  for _ in $(seq 120); do
    found=$(timeout 10 xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    if [ -n "${2:-}" ] && ! kill -0 "$2" 2>/dev/null; then break; fi
    sleep 0.5
  done
  echo "$found"
}

# ended PID LOG: true when the process PID has ended; then prints that, with
# its LOG, indented.
ended() {
  kill -0 "$1" 2>/dev/null && return 1
  echo "     the program ended:"
  sed "s/^/     /" "$2"
}
