#!/usr/bin/env bash
# Starts ZULPre on the sample project under Xvfb and saves a picture of the
# screen (needs xvfb and x11-apps).
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-zulpre.png}")
project=$(realpath "${2:-examples/khung.zul}")
bash scripts/build.sh release --target zulpre
bin=$PWD/build/release/apps/zulpre
printf '%s\r\n' "$project" > "$bin/zulin.sys"
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
  XDG_CONFIG_HOME='$tmp' '$bin/zulpre' & pid=\$!
  sleep 4
  xwd -root -silent > '$tmp/screen.xwd'
  kill \$pid"
python3 scripts/xwd2png.py "$tmp/screen.xwd" "$out"
echo "$out"
