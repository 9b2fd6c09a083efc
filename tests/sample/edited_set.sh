#!/bin/sh
# edited_set.sh CHECKER DIR BASE holds|fails EXPECTED EXT SED [EXT SED ...]
# Copies DIR/BASE.* to a scratch folder, edits file BASE.EXT there with the
# sed expression SED (each edit must change its file), runs CHECKER on
# BASE.zul, and passes when the checker takes the set (holds) or refuses it
# (fails) and its output names EXPECTED.
checker=$1 dir=$2 base=$3 want=$4 expected=$5
shift 5
d=$(mktemp -d) || exit 1
trap 'rm -rf "$d"' EXIT
cp "$dir/$base".* "$d" || exit 1
while [ $# -ge 2 ]; do
  sed -i "$2" "$d/$base.$1" || exit 1
  if cmp -s "$dir/$base.$1" "$d/$base.$1"; then echo "the edit '$2' changes nothing in $base.$1"; exit 1; fi
  shift 2
done
if out=$(/usr/bin/python3 "$checker" "$d/$base.zul" 2>&1); then got=holds; else got=fails; fi
printf '%s\n' "$out"
[ "$got" = "$want" ] || { echo "the checker $got, not $want"; exit 1; }
printf '%s\n' "$out" | grep -F -- "$expected" >/dev/null || { echo "nothing names '$expected'"; exit 1; }
