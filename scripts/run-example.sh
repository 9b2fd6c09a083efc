#!/usr/bin/env bash
# Installs what is missing, builds, and runs the batch programs on the sample
# project of examples/ in a scratch copy (examples/ itself is never written):
# Zultohop forms the combinations, zuldxf draws the design results. Shows which
# files they wrote.
set -euo pipefail
cd "$(dirname "$0")/.."
root=$PWD
bash scripts/deps.sh
bash scripts/build.sh release
export QT_QPA_PLATFORM=${QT_QPA_PLATFORM:-offscreen}

work=$(mktemp -d "${TMPDIR:-/tmp}/zul-example.XXXXXX")
cp examples/khung.* "$work/"
# zulin.sys names the project by its full path: made here for the copy.
printf '%s\r\n' "$work/khung.zul" > "$work/zulin.sys"
before=$(ls "$work")

status=0
echo "== zultohop in $work"
(cd "$work" && "$root/build/release/apps/zultohop/zultohop") || status=$?
echo "exit status: $status"
echo "== zuldxf in $work"
(cd "$work" && "$root/build/release/apps/zuldxf/zuldxf") || status=$?
echo "exit status: $status"

echo "== files written"
for f in $(ls "$work"); do
  grep -qx "$f" <<<"$before" || printf '  %-12s %7d bytes\n' "$f" "$(stat -c %s "$work/$f")"
done
if [ -f "$work/khung.th" ]; then
  echo "== khung.th (first lines, TCVN3 shown as UTF-8)"
  iconv -f TCVN5712-1 -t UTF-8 "$work/khung.th" | head -n 26 | tr -d '\r'
fi
exit "$status"
