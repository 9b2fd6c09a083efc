#!/usr/bin/env bash
# Configures and builds into build/<kind> (kind: debug-asan or release); any
# further arguments go to the build, e.g. --target zulpre. ZUL_JOBS sets the
# number of parallel compile jobs (default: all cores).
set -euo pipefail
cd "$(dirname "$0")/.."
kind=${1:-release}
case "$kind" in
  debug-asan) args=(-DCMAKE_BUILD_TYPE=Debug -DZUL_SANITIZE=ON) ;;
  release) args=(-DCMAKE_BUILD_TYPE=Release) ;;
  *) echo "unknown build kind: $kind" >&2; exit 2 ;;
esac
cmake -S . -B "build/$kind" -G Ninja "${args[@]}" >/dev/null
cmake --build "build/$kind" -j "${ZUL_JOBS:-$(nproc)}" "${@:2}"
