#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the sample project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh release
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
echo "== tokenizer on examples/lines.txt"
build/release/tests/tools/zultool/zultool tokenize < examples/lines.txt
echo "== zuldxf on the sample project examples/khung.zul"
work=build/example-dxf
rm -rf "$work" && mkdir -p "$work" && cp examples/khung.zul examples/khung.slv examples/khung.tkt "$work"/
printf '%s\r\n' "$PWD/$work/khung.zul" > "$work/zulin.sys"
(cd "$work" && "$OLDPWD/build/release/apps/zuldxf/zuldxf")
echo "drawing written: $work/khung.dxf"
