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
# exports DISPLAY; ends the check with status 1 when the server does not
# start. The server picks a free number itself (-displayfd), so checks that
# run side by side never take the same one.
start_display() {
  local dir=$1
  Xvfb -displayfd 3 -screen 0 1280x1024x24 -nolisten tcp 3>"$dir/display" 2>"$dir/xvfb.log" &
  pids+=("$!")
  for _ in $(seq 200); do [ -s "$dir/display" ] && break; sleep 0.1; done
  if [ ! -s "$dir/display" ]; then
    echo "FAIL the virtual display did not start"
    sed "s/^/     /" "$dir/xvfb.log"
    exit 1
  fi
  export DISPLAY=:$(head -n 1 "$dir/display")
}

# find_window PATTERN: prints the first window whose title matches PATTERN,
# looked for again until it shows (60 s at most; nothing then). A search can
# fail outright when a window goes while it looks: a program starting under
# load makes and drops windows of its own.
find_window() {
  local found= _
  for _ in $(seq 120); do
    found=$(xdotool search --name "$1" 2>/dev/null | head -n 1 || true)
    [ -n "$found" ] && break
    sleep 0.5
  done
  echo "$found"
}
