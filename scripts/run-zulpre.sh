#!/usr/bin/env bash
# Builds ZULPre and opens it on a project (default: the sample of examples/).
# ZULPre opens the project that zulin.sys beside the program names; this
# script writes that pointer file in the build folder.
set -euo pipefail
cd "$(dirname "$0")/.."
project=$(realpath "${1:-examples/khung.zul}")
bash scripts/deps.sh
bash scripts/build.sh release --target zulpre
bin=build/release/apps/zulpre
printf '%s\r\n' "$project" > "$bin/zulin.sys"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display. Run it under a virtual one:  xvfb-run -a bash scripts/run-zulpre.sh" >&2
  echo "or take a picture of it:                 bash scripts/zulpre-screenshot.sh shot.png" >&2
  exit 1
fi
exec "$bin/zulpre"
