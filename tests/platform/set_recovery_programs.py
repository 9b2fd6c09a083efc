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
  The same with a table changed by hand since the cut (the project's data
  file named khung.dat): zultohop keeps it, keeps the new tables not in
  place under visible names, refuses to write and says how to get out,
  naming the project's files; once the record is deleted it runs, and the kept
  tables stay.
  A shared drop folder (mode 0733) that another user (nobody) may write but
  not list: ZULPre's save cut short there is finished by name when `zultool
  edit` opens the project as that user, whose save there goes through, and
  so does a zultohop run (as root only; failed instead where
  ZUL_REQUIRE_ROOT asks for it).
  A received zip unpacked beside the user's .bashrc, holding a record of
  dot files (".x" and ".bashrc", whose default bytes anyone knows): `zultool
  edit` says the record is damaged, saves, and .bashrc stays byte for byte.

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


def record_text(lines):
    text = ("zul-set 2\n" + "".join(l + "\n" for l in lines)).encode()
    return text + ("end %d %016x\n" % (len(lines), fnv1a(text))).encode()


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
    with open(os.path.join(folder, "." + files[0][0] + "~zul-set"), "wb") as f:
        f.write(record_text(lines))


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

        # The same cut, then khung.tt changed by hand: kept, the new .tt and
        # .bdb kept under visible names, the run refused with the way out.
        # (Its data file saved as khung.dat, which the way out names.)
        changed = project("changed")
        os.rename(os.path.join(changed, "khung.zul"), os.path.join(changed, "khung.dat"))
        with open(os.path.join(changed, "zulin.sys"), "w", newline="") as f:
            f.write(os.path.join(changed, "khung.dat") + "\r\n")
        cut_short(changed, [(t, new[t], old[t]) for t in tables], 2)
        with open(os.path.join(changed, "khung.tt"), "wb") as f:
            f.write(b"my tt\r\n")
        run = subprocess.run([zultohop], cwd=changed, env=env, capture_output=True)
        err = run.stderr.decode(errors="replace")
        record = os.path.join(changed, ".khung.th~zul-set")
        listed = ", ".join(os.path.join(changed, t) for t in tables)
        expected = [
            "Lần ghi trước của các tệp " + listed + " đã bị ngắt giữa chừng (chương trình bị dừng "
            "hay mất điện), nhưng không hoàn tất được: tệp " + os.path.join(changed, "khung.tt") +
            " đã bị thay đổi sau đó, được giữ nguyên; bản mới của tệp " +
            os.path.join(changed, "khung.tt") + " trong lần ghi ấy được giữ ở " +
            os.path.join(changed, "khung (ban moi).tt") + "; bản mới của tệp " +
            os.path.join(changed, "khung.bdb") + " trong lần ghi ấy được giữ ở " +
            os.path.join(changed, "khung (ban moi).bdb") + "; các tệp được để nguyên như hiện có, "
            "mời bạn kiểm tra lại (ghi chép ở " + record + ", một tệp ẩn: tên bắt đầu bằng dấu chấm).",
            "Không ghi được tệp " + record + " (ghi lại bộ tệp: đã có ghi chép của một lần ghi bị "
            "ngắt giữa chừng mà chưa hoàn tất được; bạn có thể mở xem tệp ghi chép ấy (một tệp ẩn: "
            "tên bắt đầu bằng dấu chấm), kiểm tra lại các tệp rồi xoá nó đi trước khi ghi lại); các "
            "kết quả tổ hợp cũ được giữ nguyên. Zultohop chỉ ghi các bảng tổ hợp vào đúng tên của "
            "chúng, bên cạnh dự án: muốn chạy lại, bạn hãy xem tệp ghi chép ấy và các tệp nó nói "
            "đến rồi xoá tệp ghi chép đi, hoặc chép các tệp khung.dat, khung.mct, khung.vux của dự "
            "án sang một thư mục khác, ghi tên dự án ở đó vào ZULIN.SYS rồi chạy lại."]
        if run.returncode == 0:
            failures.append("zultohop over a changed table: exit status 0")
        for text in expected:
            if err.count(text) != 1:
                failures.append(f"zultohop over a changed table: not said once: {text!r} in {err!r}")
        kept = {"khung (ban moi).tt": new["khung.tt"], "khung (ban moi).bdb": new["khung.bdb"],
                "khung.tt": b"my tt\r\n", "khung.th": new["khung.th"], "khung.bdb": old["khung.bdb"]}
        for name, data in kept.items():
            path = os.path.join(changed, name)
            if not os.path.exists(path) or open(path, "rb").read() != data:
                failures.append(f"zultohop over a changed table: {name} is not as it was kept")
        os.remove(record)  # as the message says
        run = subprocess.run([zultohop], cwd=changed, env=env, capture_output=True)
        if run.returncode != 0 or run.stderr:
            failures.append("zultohop once the record is deleted: " + run.stderr.decode(errors="replace"))
        for name in ("khung (ban moi).tt", "khung (ban moi).bdb"):
            path = os.path.join(changed, name)
            if not os.path.exists(path) or open(path, "rb").read() != kept[name]:
                failures.append(f"zultohop once the record is deleted: {name} is gone or changed")
        for t in tables:
            if open(os.path.join(changed, t), "rb").read() != new[t]:
                failures.append(f"zultohop once the record is deleted: {t} differs from the clean run's")

        # A shared drop folder as another user.
        if os.geteuid() != 0:
            if os.environ.get("ZUL_REQUIRE_ROOT"):
                failures.append("not root, and ZUL_REQUIRE_ROOT asks for the drop folder as another user")
        else:
            os.chmod(root, 0o755)
            drop = project("drop")
            cut_short(drop, [("khung.zul", zul, zul), ("khung.mct", new_mct, old_mct)], 1)
            for n in os.listdir(drop):
                os.chown(os.path.join(drop, n), 65534, 65534)
            os.chmod(drop, 0o733)
            config = os.path.join(root, "config-nobody")
            os.makedirs(config)
            os.chown(config, 65534, 65534)
            nobody_env = dict(env, XDG_CONFIG_HOME=config)

            def as_nobody():
                os.setgroups([])
                os.setresgid(65534, 65534, 65534)
                os.setresuid(65534, 65534, 65534)

            project_file = os.path.join(drop, "khung.zul")
            run = subprocess.run([zultool, "edit", project_file, project_file], stdin=subprocess.DEVNULL,
                                 capture_output=True, env=nobody_env, cwd=drop, preexec_fn=as_nobody)
            check("zultool edit in a drop folder", run, drop, ["khung.zul", "khung.mct"])
            if open(os.path.join(drop, "khung.mct"), "rb").read() != new_mct:
                failures.append("zultool edit in a drop folder: khung.mct does not hold the new section counts")
            run = subprocess.run([zultohop], cwd=drop, env=nobody_env, capture_output=True, preexec_fn=as_nobody)
            if run.returncode != 0 or hidden(drop):
                failures.append(f"zultohop in a drop folder: {run.returncode} {run.stderr.decode(errors='replace')!r} "
                                f"{hidden(drop)}")
            for t in tables:
                if not os.path.exists(os.path.join(drop, t)) or os.stat(os.path.join(drop, t)).st_uid != 65534:
                    failures.append(f"zultohop in a drop folder: {t} not made by its run")

        # A received zip: the sample project, .x, a record of .x and .bashrc,
        # and a new .bashrc, unpacked beside the user's own .bashrc.
        received = os.path.join(root, "zip")
        os.makedirs(received)
        for f in ("khung.zul", "khung.mct"):
            shutil.copy(os.path.join(examples, f), received)
        bashrc = b"# ~/.bashrc: executed by bash(1) for non-login shells.\n"
        for name, data in ((".bashrc", bashrc), (".x", b"x\n"), ("..bashrc~zul.abc123", b"evil\n")):
            with open(os.path.join(received, name), "wb") as f:
                f.write(data)
        with open(os.path.join(received, "..x~zul-set"), "wb") as f:
            f.write(record_text([
                "%s %s - %d %016x - -" % (".x", "..x~zul.abc123", 2, fnv1a(b"x\n")),
                "%s %s %s %d %016x %d %016x" % (".bashrc", "..bashrc~zul.abc123", "..bashrc~zul-cu.abc123",
                                                5, fnv1a(b"evil\n"), len(bashrc), fnv1a(bashrc))]))
        before = sorted(os.listdir(received))
        run = subprocess.run([zultool, "edit", os.path.join(received, "khung.zul"),
                              os.path.join(received, "khung.zul")],
                             stdin=subprocess.DEVNULL, capture_output=True, env=env, cwd=root)
        err = run.stderr.decode(errors="replace")
        damaged = ("Tệp " + os.path.join(received, "..x~zul-set") + " (đã hỏng) ghi lại một lần ghi "
                   "tệp bị ngắt giữa chừng, nhưng không dùng được")
        if run.returncode != 0 or err.count(damaged) != 1:
            failures.append(f"zultool edit beside a received zip: {run.returncode} {err!r}")
        if open(os.path.join(received, ".bashrc"), "rb").read() != bashrc:
            failures.append("zultool edit beside a received zip: .bashrc changed")
        if sorted(os.listdir(received)) != before:
            failures.append(f"zultool edit beside a received zip: {sorted(os.listdir(received))}")
    finally:
        shutil.rmtree(root)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
