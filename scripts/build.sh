#!/usr/bin/env bash
# Configures and builds into build/<kind> (kind: debug-asan or release); any
# further arguments go to the build, e.g. --target zulpre.
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case "$kind" in
  debug-asan) args=(-DCMAKE_BUILD_TYPE=Debug -DZUL_SANITIZE=ON) ;;
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" -G Ninja "${args[@]}" >/dev/null
cmake --build "build/$kind" -j "$(nproc)" "${@:2}"
