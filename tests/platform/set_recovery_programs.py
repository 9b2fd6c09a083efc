#!/usr/bin/env python3
"""A save cut short between its renames, as the programs meet it.

Each case makes by hand, in a scratch folder, what a run killed between the
renames of its file set leaves: some targets already new, the others old with
their new files still in hidden temporaries, the old files' second names, and
the set's record (".NAME~zul-set", its format written here from its
description, not by the suite). Then a program of the suite opens the project
and must find the set whole as the cut-short save meant it, say so once (on
standard error), and leave no hidden file.

  ZULPre's save (.zul + .mct), cut short before its second rename, opened by
  `zultool edit`: the section counts it saves again are the new ones.
  Zultohop's four tables, cut short before the third rename, opened by
  `zultool post-open` (the envelope it shows is the new one) and by zultohop.

usage: set_recovery_programs.py ZULTOOL ZULTOHOP EXAMPLES_FOLDER
"""
import os
import shutil
import subprocess
import sys
import tempfile


def fnv1a(data):
    """The record's hash: FNV-1a (64 bits) over the bytes taken eight at a
    time as a little-endian word, the last word filled up with zero bytes."""
    h = 14695981039346656037
    data = bytes(data) + b"\0" * (-len(data) % 8)
    for at in range(0, len(data), 8):
        h = ((h ^ int.from_bytes(data[at:at + 8], "little")) * 1099511628211) & 0xFFFFFFFFFFFFFFFF
    return h


def name_field(name):
    out = []
    for b in name.encode():
        out.append("%%%02X" % b if b <= 0x20 or b >= 0x7F or b == 0x25 else chr(b))
    return "".join(out)


def cut_short(folder, files, renamed):
    """files: (name, new bytes, old bytes); the first `renamed` already new."""
    lines = []
    for i, (name, new, old) in enumerate(files):
        temporary = "." + name + "~zul.T%05d" % i
        second = "." + name + "~zul-cu.C%05d" % i
        with open(os.path.join(folder, second), "wb") as f:
            f.write(old)
        target = os.path.join(folder, name)
        made = target if i < renamed else os.path.join(folder, temporary)
        with open(made, "wb") as f:
            f.write(new)
        if i >= renamed:
            with open(target, "wb") as f:
                f.write(old)
        lines.append(" ".join([name_field(name), name_field(temporary), name_field(second),
                               str(len(new)), "%016x" % fnv1a(new),
                               str(len(old)), "%016x" % fnv1a(old)]))
    text = ("zul-set 2\n" + "".join(l + "\n" for l in lines)).encode()
    text += ("end %d %016x\n" % (len(files), fnv1a(text))).encode()
    with open(os.path.join(folder, "." + files[0][0] + "~zul-set"), "wb") as f:
        f.write(text)


def said(folder, names):
    listed = ", ".join(os.path.join(folder, n) for n in names)
    return ("Lần ghi trước của các tệp " + listed + " đã bị ngắt giữa chừng (chương trình bị "
            "dừng hay mất điện); nay đã ghi nốt: các tệp đều là bản của lần ghi ấy.")


def hidden(folder):
    return sorted(n for n in os.listdir(folder) if n.startswith("."))


def main():
    zultool, zultohop, examples = (os.path.abspath(a) for a in sys.argv[1:4])
    failures = []
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
    root = tempfile.mkdtemp()
    try:
        env["XDG_CONFIG_HOME"] = os.path.join(root, "config")

        def check(what, run, folder, names):
            err = run.stderr.decode(errors="replace")
            if run.returncode != 0:
                failures.append(f"{what}: exit status {run.returncode}: {err.strip()}")
            if err.count(said(folder, names)) != 1:
                failures.append(f"{what}: the finished save is not said once: {err.strip()!r}")
            if hidden(folder):
                failures.append(f"{what}: hidden files left: {hidden(folder)}")

        # ZULPre's save, cut short before its second rename.
        old_mct = open(os.path.join(examples, "khung.mct"), "rb").read()
        first = old_mct.split(b"\r\n")[0]
        assert first == b"1 3", first
        new_mct = old_mct.replace(b"1 3\r\n", b"1 9\r\n", 1)
        zul = open(os.path.join(examples, "khung.zul"), "rb").read()
        pre = os.path.join(root, "pre")
        os.makedirs(pre)
        cut_short(pre, [("p.zul", zul, zul), ("p.mct", new_mct, old_mct)], 1)
        out = os.path.join(root, "out")
        os.makedirs(out)
        run = subprocess.run([zultool, "edit", os.path.join(pre, "p.zul"), os.path.join(out, "q.zul")],
                             stdin=subprocess.DEVNULL, capture_output=True, env=env, cwd=root)
        check("zultool edit", run, pre, ["p.zul", "p.mct"])
        for path in (os.path.join(pre, "p.mct"), os.path.join(out, "q.mct")):
            if not os.path.exists(path) or open(path, "rb").read() != new_mct:
                failures.append(f"zultool edit: {path} does not hold the new section counts")

        # Zultohop's tables: made once in a clean copy; the old ones differ.
        tables = ["khung.th", "khung.th1", "khung.tt", "khung.bdb"]

        def project(name):
            folder = os.path.join(root, name)
            os.makedirs(folder)
            for f in os.listdir(examples):
                if f.startswith("khung."):
                    shutil.copy(os.path.join(examples, f), folder)
            with open(os.path.join(folder, "zulin.sys"), "w", newline="") as f:
                f.write(os.path.join(folder, "khung.zul") + "\r\n")
            return folder

        clean = project("clean")
        run = subprocess.run([zultohop], cwd=clean, env=env, capture_output=True)
        if run.returncode != 0:
            failures.append("zultohop on the clean copy: " + run.stderr.decode(errors="replace"))
            raise SystemExit(failures)
        new = {t: open(os.path.join(clean, t), "rb").read() for t in tables}
        old = {t: new[t].replace(b"1", b"2") for t in tables}
        shown = subprocess.run([zultool, "post-open", os.path.join(clean, "khung.zul")], cwd=clean,
                               env=env, capture_output=True).stdout

        viewer = project("viewer")
        cut_short(viewer, [(t, new[t], old[t]) for t in tables], 2)
        run = subprocess.run([zultool, "post-open", os.path.join(viewer, "khung.zul")], cwd=viewer,
                             env=env, capture_output=True)
        check("zultool post-open", run, viewer, tables)
        if run.stdout != shown:
            failures.append("zultool post-open: the project shows otherwise than the whole new set")

        combine = project("combine")
        cut_short(combine, [(t, new[t], old[t]) for t in tables], 2)
        run = subprocess.run([zultohop], cwd=combine, env=env, capture_output=True)
        check("zultohop", run, combine, tables)
        for t in tables:
            if open(os.path.join(combine, t), "rb").read() != new[t]:
                failures.append(f"zultohop: {t} differs from the clean run's")
    finally:
        shutil.rmtree(root)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
