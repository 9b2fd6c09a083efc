#!/usr/bin/env python3
"""Every rename, unlink, link and lock of a save and of a Zultohop run, killed in turn.

Two runs that put a file set in place over an existing one:

  the save   `zultool edit P.zul P.zul < SCRIPT` (ZULPre's "Ghi tệp"): the
             project and its section counts (.zul + .mct) saved over
             themselves with a change to both;
  the tables `zultohop` in a project folder (zulin.sys names khung.zul) whose
             four tables (.th .th1 .tt .bdb) an earlier run, with other
             combination factors, left there.

Each run is started under strace and killed (SIGKILL, on entering the call,
so the call itself is not made) at its N-th call of one system call of the
rename family (rename, renameat, renameat2), the unlink family (unlink,
unlinkat), link/linkat or flock (the set's lock taken and given back), for
N = 1, 2, ... until the run ends without being
killed. strace counts from the start of the process (the loader and Qt call
some of them too), so every N is tried: the sweep has reached every call the
run makes, and the test checks that it met every call a whole traced run
makes in the project's folder.

On the plain drive the folder is copied twice after each kill, as it stands
(`cp -a`: the same times, the hard links kept) and plainly (`cp -r`: new
files, new times, no hard links); the copies tell nothing more of another
kind of drive, and are not made there (they would treble its time). In the
killed folder and in each copy the next program reads the project (`zultool
dump` for the save, `zultool post-open` for the tables), then the same run
is made again at once (the set's lock tells a killed run's hidden files from
a living one's, whatever their age); and:

  - right after the kill each target is the old file or the new one;
  - after the read every target is of the old set, or every one of the new
    set (byte for byte as a clean run in a folder of its own makes them), and
    the read shows what it shows on that whole set;
  - the read says that it finished a cut-short run exactly when it changed
    the files, and then once; nothing else is said but what a clean run
    says, and the second run says nothing of the first;
  - after the second run the folder holds what a clean run leaves: the new
    set, nothing hidden (no name starting with '.'), nothing else changed.

The drive is a plain one unless --drive names another kind, made for every
program of the case (the killed run, the read, the run made again) by a
system-call filter that the process and its children inherit, under the
tracer's kill:

  plain      as the folder's own drive is;
  no-links   a drive without hard links nor a rename that refuses to replace
             (link and linkat give EPERM, renameat2 with flags EINVAL);
  no-locks   a drive without locks, as a network drive whose lock service
             is not running: flock gives ENOLCK, EINVAL, ENOSYS or
             EOPNOTSUPP (as drives refuse it), one of them for every program
             of a case, in turn from one kill to the next;
  no-locks-no-links
             both: a drive without locks where the lock can be made only
             under its own name with O_EXCL.

The runs that give what is expected (the clean run, the reads of the old and
the new set) are made on the plain drive.

Exit status 77 (skipped) where strace is missing or may not trace a program;
1 instead when ZUL_REQUIRE_STRACE is set (the test command sets it).

usage: set_kill_sweep.py [--drive plain|no-links|no-locks|no-locks-no-links] ZULTOOL ZULTOHOP EXAMPLES_FOLDER
"""
import concurrent.futures
import ctypes
import errno
import os
import platform
import re
import shutil
import struct
import subprocess
import sys
import tempfile

SYSCALLS = ["rename", "renameat", "renameat2", "unlink", "unlinkat", "link", "linkat", "flock"]
FINISHED = "nay đã ghi nốt: các tệp đều là bản của lần ghi ấy."
CUT_SHORT = "ngắt giữa chừng"
RUN_SECONDS = 300  # one program; a hang fails the case instead of the whole test

# The system calls each kind of drive refuses: (name, error, only when its
# fifth argument, the flags, is not 0).
DRIVES = {
    "plain": [],
    "no-links": [("link", errno.EPERM, False), ("linkat", errno.EPERM, False),
                 ("renameat2", errno.EINVAL, True)],
    "no-locks": [("flock", errno.ENOLCK, False)],
}
DRIVES["no-locks-no-links"] = DRIVES["no-links"] + DRIVES["no-locks"]
# The errors by which drives refuse flock: the no-locks drive gives each in turn.
LOCK_ERRORS = [errno.ENOLCK, errno.EINVAL, errno.ENOSYS, errno.EOPNOTSUPP]
# The numbers of those calls, and the architecture as the filter sees it.
SYSCALL_NUMBERS = {
    "x86_64": (0xC000003E, {"link": 86, "linkat": 265, "renameat2": 316, "flock": 73}),
    "aarch64": (0xC00000B7, {"linkat": 37, "renameat2": 276, "flock": 32}),
}


def on_drive(kind, argv):
    """Runs argv (exec) with the calls that the kind of drive refuses failing
    (`kind` as drive() gives it). A filter, not the tracer's own injection,
    gives the errors, so that the tracer may still kill the run at any of
    these calls (the kernel shows a call to the tracer before the filter
    answers it)."""
    arch, numbers = SYSCALL_NUMBERS[platform.machine()]
    ld, jeq, ret = 0x20, 0x15, 0x06
    allow, refuse = 0x7FFF0000, 0x00050000
    code = [(ld, 0, 0, 4), (jeq, 1, 0, arch), (ret, 0, 0, allow), (ld, 0, 0, 0)]
    kind, _, lock_error = kind.partition(":")
    for name, error, with_flags in DRIVES[kind]:
        if name == "flock" and lock_error:
            error = int(lock_error)
        if name not in numbers:
            continue
        if with_flags:  # the low half of the fifth argument
            code += [(jeq, 0, 4, numbers[name]), (ld, 0, 0, 16 + 4 * 8), (jeq, 0, 1, 0),
                     (ret, 0, 0, allow), (ret, 0, 0, refuse | error)]
        else:
            code += [(jeq, 0, 1, numbers[name]), (ret, 0, 0, refuse | error)]
    code.append((ret, 0, 0, allow))
    program = ctypes.create_string_buffer(b"".join(struct.pack("=HBBI", *c) for c in code))
    fprog = struct.pack("=HxxxxxxQ", len(code), ctypes.addressof(program))
    libc = ctypes.CDLL(None, use_errno=True)
    pr_set_no_new_privs, pr_set_seccomp, seccomp_mode_filter = 38, 22, 2
    if libc.prctl(pr_set_no_new_privs, 1, 0, 0, 0) != 0 or \
            libc.prctl(pr_set_seccomp, seccomp_mode_filter, ctypes.c_char_p(fprog), 0, 0) != 0:
        raise SystemExit("the drive's filter cannot be set: " + os.strerror(ctypes.get_errno()))
    os.execvp(argv[0], argv)


DRIVE = "plain"


def drive(n=0):
    """The drive under test for the programs of the case of kill `n`: on the
    no-locks drive, flock refused with the n-th error of LOCK_ERRORS."""
    if DRIVE.startswith("no-locks"):
        return "%s:%d" % (DRIVE, LOCK_ERRORS[n % len(LOCK_ERRORS)])
    return DRIVE


def drive_argv(argv, kind):
    """argv made on a drive of `kind` (None: the plain one)."""
    if kind is None or kind == "plain":
        return argv
    return [sys.executable, os.path.abspath(__file__), "--on-drive", kind, "--"] + argv


def run(argv, cwd, env, stdin=None, kind=None):
    """argv run in `cwd` on a drive of `kind` (None: the plain one)."""
    return subprocess.run(drive_argv(argv, kind), cwd=cwd, env=env,
                          input=stdin if stdin is not None else b"",
                          capture_output=True, timeout=RUN_SECONDS)


def contents(folder):
    """Every name in the folder, with the bytes of a regular file (else None)."""
    out = {}
    for name in os.listdir(folder):
        path = os.path.join(folder, name)
        out[name] = open(path, "rb").read() if os.path.isfile(path) and not os.path.islink(path) else None
    return out


def hidden(folder):
    return sorted(n for n in os.listdir(folder) if n.startswith("."))


def copy_folder(source, target, keep):
    subprocess.run(["cp", "-a" if keep else "-r", source, target], check=True)


class Case:
    """One run over an old set: `base` holds the folder as it stands before."""

    def __init__(self, name, base, targets, argv, stdin, read_argv):
        self.name, self.base, self.targets = name, base, targets
        self.argv, self.stdin, self.read_argv = argv, stdin, read_argv

    def program(self, argv, folder):
        return [a.replace("{FOLDER}", folder) for a in argv]

    def state(self, folder):
        """Per target: 'old', 'new', or what else stands there."""
        out = []
        for t in self.targets:
            path = os.path.join(folder, t)
            if not os.path.lexists(path):
                out.append("missing")
                continue
            data = open(path, "rb").read() if os.path.isfile(path) else None
            out.append("old" if data == self.old[t] else "new" if data == self.new[t] else "other")
        return tuple(out)


def shown(stream, folder):
    return stream.decode(errors="replace").replace(folder, "{FOLDER}")


def prepare(case, root, env):
    """The clean run in a folder of its own, and what the read shows on the
    old set and on the new one."""
    case.old = {t: open(os.path.join(case.base, t), "rb").read() for t in case.targets}
    clean = os.path.join(root, case.name + "-clean")
    copy_folder(case.base, clean, True)
    done = run(case.program(case.argv, clean), clean, env, case.stdin)
    if done.returncode != 0:
        raise SystemExit(f"{case.name}: the clean run failed: {done.stderr.decode(errors='replace')}")
    case.new = {t: open(os.path.join(clean, t), "rb").read() for t in case.targets}
    same = [t for t in case.targets if case.new[t] == case.old[t]]
    if same:
        raise SystemExit(f"{case.name}: the run leaves {same} as they were: nothing to tell apart")
    case.after = contents(clean)
    case.run_said = shown(done.stderr, clean)
    case.read_shows = {}
    for which, folder in (("old", case.base), ("new", clean)):
        r = run(case.program(case.read_argv, folder), folder, env)
        case.read_shows[which] = (r.returncode, shown(r.stdout, folder), shown(r.stderr, folder))


def strace_log(path):
    """The calls of a strace log: (syscall, arguments, result), and whether
    the process was killed."""
    calls, killed = [], False
    for line in open(path, encoding="utf-8", errors="replace"):
        line = re.sub(r"^\d+\s+", "", line.rstrip("\n"))
        if line.startswith("+++ killed by SIGKILL"):
            killed = True
        m = re.match(r"(\w+)\((.*)\)\s+=\s+(.*)$", line)
        if m:
            calls.append(m.groups())
    return calls, killed


def call_in_folder(call, folder):
    """The call written without the folder and the random endings of the
    hidden names, or None for a call on a file elsewhere."""
    syscall, args, _ = call
    paths = re.findall(r'"((?:[^"\\]|\\.)*)"', args)
    if not paths:
        return None
    for p in paths:
        if "/" in p and not p.startswith(folder + "/"):
            return None
    args = args.replace(folder + "/", "")
    return syscall + "(" + re.sub(r"(~zul(?:-cu|-set|-lk)?\.)[A-Za-z0-9]{6}", r"\1XXXXXX", args) + ")"


def traced(case, folder, syscalls, log, env, inject=None):
    argv = ["strace", "-f", "-o", log, "-e", "trace=" + ",".join(syscalls)]
    if inject:
        argv += ["-e", "inject=%s:signal=SIGKILL:when=%d" % inject]
    return run(argv + ["--"] + case.program(case.argv, folder), folder, env, case.stdin,
               drive(inject[1] if inject else 0))


def sweep(case, syscall, root, traced_env):
    """Kills the run at each call of `syscall` in turn; gives the kills
    (N, the call killed, the folders to check) and the problems met."""
    kills, problems = [], []
    for n in range(1, 1000):
        place = os.path.join(root, f"{case.name}-{syscall}-{n}")
        os.makedirs(place)
        killed = os.path.join(place, "killed")
        copy_folder(case.base, killed, True)
        log = os.path.join(place, "strace.log")
        r = traced(case, killed, [syscall], log, traced_env, (syscall, n))
        calls, was_killed = strace_log(log)
        if not was_killed:
            # The run went to its end: as a clean run.
            what = f"{case.name}: {syscall} when={n}: the run not killed"
            if r.returncode != 0:
                problems.append(f"{what} ends with status {r.returncode}: "
                                f"{r.stderr.decode(errors='replace').strip()}")
            if contents(killed) != case.after:
                problems.append(f"{what} leaves other files than the clean run: {sorted(contents(killed))}")
            return kills, problems
        call = calls[-1] if calls and calls[-1][2].startswith("?") else None
        if DRIVE == "plain":
            copy_folder(killed, os.path.join(place, "cp-a"), True)
            copy_folder(killed, os.path.join(place, "cp-r"), False)
        kills.append((n, call, place))
    problems.append(f"{case.name}: {syscall}: the run is still killed after 999 calls")
    return kills, problems


def check_folder(case, syscall, n, call, folder, variant, env):
    """The next program, then the same run again, in a killed folder or a copy
    (on the drive of kill `n`)."""
    shown_call = "%s(%s)" % call[:2] if call else "?"
    what = f"{case.name}: {syscall} when={n}, killed at {shown_call} [{variant}]"
    problems = []
    killed_state = case.state(folder)
    for t, s in zip(case.targets, killed_state):
        if s not in ("old", "new"):
            problems.append(f"{what}: right after the kill {t} is {s}")

    read = run(case.program(case.read_argv, folder), folder, env, kind=drive(n))
    state = case.state(folder)
    if len(set(state)) != 1 or state[0] not in ("old", "new"):
        problems.append(f"{what}: after the read the set is {dict(zip(case.targets, state))}; "
                        f"hidden: {hidden(folder)}")
        return problems
    rc, out, err = case.read_shows[state[0]]
    if read.returncode != rc or shown(read.stdout, folder) != out:
        problems.append(f"{what}: the read shows otherwise than the whole {state[0]} set "
                        f"(status {read.returncode})")
    said = shown(read.stderr, folder).splitlines()
    finished = [l for l in said if CUT_SHORT in l and l.endswith(FINISHED)
                and all(os.path.join("{FOLDER}", t) in l for t in case.targets)]
    others = [l for l in said if l not in finished]
    expected = 1 if state != killed_state else 0
    if len(finished) != expected:
        problems.append(f"{what}: the finished run said {len(finished)} times by the read, "
                        f"{expected} expected (the files went from {killed_state} to {state})")
    if others != err.splitlines():
        problems.append(f"{what}: the read says {others!r}, a clean read {err.splitlines()!r}")

    again = run(case.program(case.argv, folder), folder, env, case.stdin, drive(n))
    said = shown(again.stderr, folder)
    if again.returncode != 0 or said != case.run_said:
        problems.append(f"{what}: the run made again ends with status {again.returncode} "
                        f"and says {said.strip()!r}")
    left = hidden(folder)
    if left:
        problems.append(f"{what}: hidden files left after the run made again: {left}")
    now = contents(folder)
    differs = sorted(n for n in set(now) | set(case.after)
                     if not n.startswith(".") and now.get(n) != case.after.get(n))
    if differs:
        problems.append(f"{what}: after the run made again these differ from a clean run's: {differs}")
    return problems


def strace_usable():
    if not shutil.which("strace"):
        return "strace is missing"
    try:
        r = subprocess.run(["strace", "-f", "-o", os.devnull, "-e", "trace=none", "true"],
                           capture_output=True, timeout=60)
    except (OSError, subprocess.SubprocessError) as e:
        return f"strace cannot run: {e}"
    if r.returncode != 0:
        return "strace may not trace a program here: " + r.stderr.decode(errors="replace").strip()
    return None


def known_syscalls():
    """The calls of the list this machine has (an architecture may lack the
    old rename, unlink and link)."""
    return [s for s in SYSCALLS
            if subprocess.run(["strace", "-o", os.devnull, "-e", "trace=" + s, "true"],
                              capture_output=True).returncode == 0]


def main():
    global DRIVE
    args = sys.argv[1:]
    if args[:1] == ["--on-drive"]:
        on_drive(args[1], args[3:])
    if args[:1] == ["--drive"]:
        DRIVE = args[1]
        args = args[2:]
    if DRIVE not in DRIVES:
        print(f"no such kind of drive: {DRIVE} (one of {', '.join(DRIVES)})")
        return 2
    if DRIVE != "plain" and platform.machine() not in SYSCALL_NUMBERS:
        print(f"skipped: no drive of kind {DRIVE} can be made on {platform.machine()}")
        return 77
    zultool, zultohop, examples = (os.path.abspath(a) for a in args[0:3])
    why = strace_usable()
    if why:
        if os.environ.get("ZUL_REQUIRE_STRACE"):
            print(f"{why}, and ZUL_REQUIRE_STRACE asks for it")
            return 1
        print(f"skipped: {why}")
        return 77
    syscalls = known_syscalls()
    print(f"swept on a drive of kind {DRIVE}: " + ", ".join(syscalls))
    root = tempfile.mkdtemp()
    failures = []
    try:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(root, "config"),
                   TMPDIR=os.path.join(root, "tmp"))
        os.makedirs(env["TMPDIR"])
        # The leak check does not work under a tracer; the programs after a
        # kill keep it.
        traced_env = dict(env, ASAN_OPTIONS=env.get("ASAN_OPTIONS", "") + ":detect_leaks=0")

        def project(name, zul_text=None):
            folder = os.path.join(root, name)
            os.makedirs(folder)
            for f in os.listdir(examples):
                if f.startswith("khung."):
                    shutil.copy(os.path.join(examples, f), folder)
            if zul_text is not None:
                with open(os.path.join(folder, "khung.zul"), "wb") as f:
                    f.write(zul_text)
            with open(os.path.join(folder, "zulin.sys"), "wb") as f:
                f.write(b"khung.zul\r\n")
            return folder

        # The save: the project and its section counts, saved over themselves
        # with another section of element 2 (.zul) and 9 output sections on
        # it (.mct). Saving the result again gives the same files.
        pre = os.path.join(root, "pre-base")
        os.makedirs(pre)
        for f in ("khung.zul", "khung.mct"):
            shutil.copy(os.path.join(examples, f), pre)
        script = b"stage sections 9\napply 36 list 2\nstage section CN 0.22 0.6\napply 5 list 2\n"
        save = Case("save", pre, ["khung.zul", "khung.mct"],
                    [zultool, "edit", "{FOLDER}/khung.zul", "{FOLDER}/khung.zul"], script,
                    [zultool, "dump", "{FOLDER}/khung.zul"])

        # The tables: an earlier run with other combination factors left
        # them; this run makes them anew.
        zul = open(os.path.join(examples, "khung.zul"), "rb").read()
        other = re.sub(rb"HSTH=\d\.\d\d,\d\.\d\d,", b"HSTH=1.00,1.00,", zul)
        assert other != zul
        earlier = project("tables-earlier", other)
        if run([zultohop], earlier, env).returncode != 0:
            raise SystemExit("zultohop on the earlier project failed")
        tables = ["khung.th", "khung.th1", "khung.tt", "khung.bdb"]
        base = project("tables-base")
        for t in tables:
            shutil.copy(os.path.join(earlier, t), base)
        combine = Case("tables", base, tables, [zultohop], None,
                       [zultool, "post-open", "{FOLDER}/khung.zul"])

        cases = [save, combine]
        for case in cases:
            prepare(case, root, env)

        # Which calls a whole run makes in its folder, traced as the sweep
        # traces it: each of them must be met by a kill.
        made = {}
        for case in cases:
            folder = os.path.join(root, case.name + "-traced")
            copy_folder(case.base, folder, True)
            log = os.path.join(root, case.name + "-traced.log")
            r = traced(case, folder, syscalls, log, traced_env)
            calls, _ = strace_log(log)
            if r.returncode != 0 or contents(folder) != case.after:
                failures.append(f"{case.name}: a traced run differs from the clean run")
            made[case.name] = {c for c in (call_in_folder(x, folder) for x in calls) if c}
            # The test's own footing: the trace shows the set put in place.
            for t in case.targets:
                if not any(re.search(r'"\.%s~zul\.XXXXXX", .*"%s"' % (re.escape(t), re.escape(t)), c)
                           for c in made[case.name] if c.startswith("rename")):
                    failures.append(f"{case.name}: the trace of a whole run shows no rename over {t}")

        workers = max(2, min(4, os.cpu_count() or 2))
        with concurrent.futures.ThreadPoolExecutor(workers) as pool:
            sweeps = {(case, s): pool.submit(sweep, case, s, root, traced_env)
                      for case in cases for s in syscalls}
            checks, met = [], {case.name: set() for case in cases}
            killed_runs = {case.name: 0 for case in cases}
            for (case, syscall), job in sweeps.items():
                kills, problems = job.result()
                failures += problems
                killed_runs[case.name] += len(kills)
                for n, call, place in kills:
                    if call:
                        met[case.name].add(call_in_folder(call, os.path.join(place, "killed")))
                    for variant in ("killed", "cp-a", "cp-r") if DRIVE == "plain" else ("killed",):
                        checks.append(pool.submit(check_folder, case, syscall, n, call,
                                                  os.path.join(place, variant), variant, env))
            for job in checks:
                failures += job.result()
        for case in cases:
            for c in sorted(made[case.name] - met[case.name]):
                failures.append(f"{case.name}: no kill met the call {c}")
            print(f"{case.name}: {killed_runs[case.name]} runs killed; {len(met[case.name] - {None})} "
                  f"calls in the folder killed; a whole run makes {len(made[case.name])} there")
    finally:
        shutil.rmtree(root, ignore_errors=True)
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
