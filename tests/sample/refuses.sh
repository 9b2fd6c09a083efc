#!/bin/sh
# refuses.sh CHECKER DIR BASE EXPECTED EXT SED [EXT SED ...]
# Copies DIR/BASE.* to a scratch folder, edits file BASE.EXT there with the
# sed expression SED (each edit must change its file), and passes when
# CHECKER then fails on BASE.zul and names EXPECTED among its failures.
checker=$1 dir=$2 base=$3 expected=$4
shift 4
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
cp "$dir/$base".* "$d" || exit 1
while [ $# -ge 2 ]; do
  sed -i "$2" "$d/$base.$1" || exit 1
  if cmp -s "$dir/$base.$1" "$d/$base.$1"; then echo "the edit '$2' changes nothing in $base.$1"; exit 1; fi
  shift 2
done
out=$(/usr/bin/python3 "$checker" "$d/$base.zul") && { echo "the checker takes the edited set"; exit 1; }
printf '%s\n' "$out"
printf '%s\n' "$out" | grep -F -- "$expected" >/dev/null || { echo "no failure names '$expected'"; exit 1; }
