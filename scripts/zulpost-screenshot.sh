#!/usr/bin/env bash
# Starts zulpost on the sample project (or PROJECT) under Xvfb with a scratch
# settings folder and saves a picture of the screen (needs xvfb and x11-apps).
#   bash scripts/zulpost-screenshot.sh OUT.png [PROJECT]
set -euo pipefail
cd "$(dirname "$0")/.."
out=$(realpath -m "${1:-zulpost.png}")
bash scripts/build.sh release --target zulpost zultohop
source scripts/zulpost-sample.sh
tmp=$(mktemp -d)
trap 'rm -rf "$tmp"' EXIT
if [ $# -gt 1 ]; then
  project=$(realpath "$2")
else
  zulpost_sample "$tmp/sample"
  project=$tmp/sample/khung.zul
fi
zulpost_settings "$tmp/config" "$project"
mkdir -m 700 "$tmp/run"
bin=$PWD/build/release/apps/zulpost/zulpost
xvfb-run -a -s "-screen 0 1280x1024x24" bash -c "
  XDG_CONFIG_HOME='$tmp/config' XDG_RUNTIME_DIR='$tmp/run' '$bin' & pid=\$!
  sleep 4
  xwd -root -silent > '$tmp/screen.xwd'
  kill \$pid"
python3 scripts/xwd2png.py "$tmp/screen.xwd" "$out"
echo "$out"
