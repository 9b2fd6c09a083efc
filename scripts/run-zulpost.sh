#!/usr/bin/env bash
# Builds zulpost and opens it on a project (default: a copy of the sample of
# examples/ with the envelope file Zultohop writes for it). zulpost opens the
# project that its settings file names under [Hienthoi] File=; the script
# keeps a settings folder of its own, build/release/zulpost-config (set
# ZULPOST_CONFIG to use another, e.g. ~/.config), and writes that key there.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh release --target zulpost zultohop
source scripts/zulpost-sample.sh
if [ $# -gt 0 ]; then
  project=$(realpath "$1")
else
  zulpost_sample "$PWD/build/release/zulpost-sample"
  project=$PWD/build/release/zulpost-sample/khung.zul
fi
config=${ZULPOST_CONFIG:-$PWD/build/release/zulpost-config}
zulpost_settings "$config" "$project"
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  echo "No display. Run it under a virtual one:  xvfb-run -a bash scripts/run-zulpost.sh" >&2
  echo "or take a picture of it:                 bash scripts/zulpost-screenshot.sh shot.png" >&2
  exit 1
fi
XDG_CONFIG_HOME=$config exec build/release/apps/zulpost/zulpost
