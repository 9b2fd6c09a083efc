#!/usr/bin/env bash
# Installs what is missing, builds, and runs the main job on the sample project.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh release
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
echo "== tokenizer on examples/lines.txt"
build/release/tests/tools/zultool/zultool tokenize < examples/lines.txt
