#!/usr/bin/env bash
# Times the readers on lines far longer than the suite writes, at three
# lengths four times apart: a section-count line of N numbers (Zultohop) and a
# TO HOP line of N terms (ZULPre's load and save through zultool roundtrip,
# and Zultohop, which refuses the line once it is read), and a data line of
# one repeat token of N zeros and N stars ("00…0**…*", a count below one that
# every star would read again) through the tokenizer (zultool tokenize). The
# time per 100 000 items stays about the same when the reading is linear in
# the line.
# Uses the release build.
#   bash bench/long_lines_bench.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
cmake --build build/release -j4 --target zultohop zultool >/dev/null
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
export QT_QPA_PLATFORM=offscreen
zultohop=$PWD/build/release/apps/zultohop/zultohop
zultool=$PWD/build/release/tests/tools/zultool/zultool

ms() { # wall time in ms of "$@", its output and status ignored
  local start end
  start=$(date +%s%N)
  "$@" >/dev/null 2>&1 || true
  end=$(date +%s%N)
  echo $(( (end - start) / 1000000 ))
}

printf '%9s  %22s  %22s  %22s  %22s\n' items "zultohop, .mct line" "zulpre load, TO HOP" "zultohop, TO HOP" \
  "tokenizer, 0*..* token"
for n in 100000 400000 1600000; do
  mct=$work/mct$n
  mkdir -p "$mct"
  cp examples/khung.zul examples/khung.vux "$mct/"
  printf '%s\r\n' "$mct/khung.zul" > "$mct/zulin.sys"
  { printf '1 3'; head -c $((2 * n)) /dev/zero | tr '\0' ' ' | sed 's/  / 5/g'; printf '\r\n2 5\r\n3 2\r\n'; } > "$mct/khung.mct"

  tohop=$work/tohop$n
  mkdir -p "$tohop"
  cp examples/khung.vux examples/khung.mct "$tohop/"
  printf '%s\r\n' "$tohop/khung.zul" > "$tohop/zulin.sys"
  { sed '/^TO HOP/,$d' examples/khung.zul
    printf 'TO HOP\r\nKTH=3\r\n   1=TT\r\n   1'
    head -c $((4 * n)) /dev/zero | tr '\0' ' ' | sed 's/    / 1,1/g'
    printf '\r\n\r\nKET THUC\r\n'; } > "$tohop/khung.zul"

  { head -c "$n" /dev/zero | tr '\0' '0'; head -c "$n" /dev/zero | tr '\0' '*'; printf '\n'; } > "$work/stars"

  a=$(cd "$mct" && ms "$zultohop")
  b=$(ms "$zultool" roundtrip "$tohop/khung.zul" "$work/out.zul")
  c=$(cd "$tohop" && ms "$zultohop")
  d=$(ms sh -c "\"$zultool\" tokenize < \"$work/stars\"")
  per() { echo "$(( $1 * 100000 / n )) ms/100k"; }
  printf '%9d  %10d ms %11s  %10d ms %11s  %10d ms %11s  %10d ms %11s\n' "$n" "$a" "$(per "$a")" \
    "$b" "$(per "$b")" "$c" "$(per "$c")" "$d" "$(per "$d")"
done
