#!/usr/bin/env bash
# Installs what is missing, builds with AddressSanitizer and UBSan, runs every test.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/deps.sh
bash scripts/build.sh debug-asan
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}
# Everything deps.sh installs is there, and the command runs as root: a test
# that would be skipped for want of a comma locale, poppler's tools, glibc's
# TCVN iconv, the virtual display, strace or root's rights (to lock a file,
# to act as another user) fails instead.
export ZUL_REQUIRE_LOCALE=1 ZUL_REQUIRE_POPPLER=1 ZUL_REQUIRE_ICONV=1 ZUL_REQUIRE_DISPLAY=1
export ZUL_REQUIRE_STRACE=1 ZUL_REQUIRE_ROOT=1
export ASAN_OPTIONS=${ASAN_OPTIONS:-detect_leaks=1}
export UBSAN_OPTIONS=${UBSAN_OPTIONS:-print_stacktrace=1:halt_on_error=1}
export LSAN_OPTIONS=${LSAN_OPTIONS:-suppressions=$PWD/tests/lsan.supp}
ctest --test-dir build/debug-asan --output-on-failure -j "${ZUL_JOBS:-$(nproc)}"
