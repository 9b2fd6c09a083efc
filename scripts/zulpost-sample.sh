#!/usr/bin/env bash
# Sourced by the zulpost scripts. zulpost_sample DIR: a copy of the sample
# project of examples/ in DIR with its envelope file, which Zultohop writes
# (examples/ itself is never written). zulpost_settings FOLDER PROJECT: a
# settings file in FOLDER/zul/ that names PROJECT as the project zulpost opens
# at start (its other lines kept). The programs are those of build/release,
# or of the build folder ZUL_BUILD.
zulpost_sample() {
  local dir=$1 root
  root=$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)
  mkdir -p "$dir"
  cp "$root"/examples/khung.* "$dir/"
  printf '%s\r\n' "$dir/khung.zul" > "$dir/zulin.sys"
  (cd "$dir" && QT_QPA_PLATFORM=offscreen "${ZUL_BUILD:-$root/build/release}/apps/zultohop/zultohop")
}

zulpost_settings() {
  local folder=$1 project=$2
  mkdir -p "$folder/zul"
  python3 - "$folder/zul/DUZURE.INI" "$project" <<'PY'
import os, sys
path, project = sys.argv[1], sys.argv[2]
lines = open(path, "rb").read().decode("latin-1").splitlines() if os.path.exists(path) else []
out, section, done = [], None, False
for line in lines:
    s = line.strip()
    if s.startswith("[") and s.endswith("]"):
        if section == "hienthoi" and not done:
            out.append("File=" + project); done = True
        section = s[1:-1].strip().lower()
    elif section == "hienthoi" and s.split("=", 1)[0].strip().lower() == "file":
        if not done:
            out.append("File=" + project); done = True
        continue
    out.append(line)
if not done:
    if section != "hienthoi":
        out.append("[Hienthoi]")
    out.append("File=" + project)
open(path, "wb").write(("\r\n".join(out) + "\r\n").encode("latin-1"))
PY
}
