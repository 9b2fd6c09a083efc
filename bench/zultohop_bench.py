#!/usr/bin/env python3
"""Times Zultohop on generated projects at the suite's capacity.

For each combination mode it writes a project of 400 elements and 10 load
cases whose rules give the largest number of combinations they allow
(mode 1: 20, mode 2: 48, mode 3: 50 of 20 terms), runs Zultohop on it and,
next to it, only the reading of the same input files with the program's own
readers (zultool combine-read). Prints the median of several runs of each.

    python3 bench/zultohop_bench.py [--build build/release] [--runs 15]

Not a test: run it by hand (build the release tree first, scripts/build.sh).
"""
import argparse
import os
import random
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

ELEMENTS = 400
CASES = 10


def crlf(lines):
    return "".join(line + "\r\n" for line in lines).encode("ascii")


def rules(mode):
    """The TO HOP block of each mode and the number of combinations it gives."""
    def hsth(c, f):
        return f"{c:>4}" + f"{'HSTH=' + f:>30}"
    if mode == 1:
        kinds = ["TT ", "HT1", "HT2", "GX1", "GX2", "DD1", "DD2", "TT ", "HT1", "GX1"]
        lines = ["KTH=1"] + [f"{str(c) + '=':>6}{k}{'HSTH=1.10,1.20,1.00,0.90':>30}"
                             for c, k in enumerate(kinds, 1)]
        return lines, 20
    if mode == 2:
        groups = [("TT", [1, 2]), ("HTDL", [3, 4]), ("HTXK", [5, 6, 7, 8, 9]), ("HTDT", [10])]
        lines = ["KTH=2"]
        for word, cases in groups:
            lines.append("  " + word)
            lines += [hsth(c, "1.10,0.90,1.00,0.90") for c in cases]
            lines.append("")
        return lines, 48
    lines = ["KTH=3", "   1=TT"]
    for k in range(1, 51):
        terms = [(c, 0.5 + 0.01 * ((k + c) % 10)) for c in range(1, CASES + 1)] * 2
        lines.append(f"{k:>4}" + "".join(f"{f'{c},{f:.2f}':>8}" for c, f in terms))
    lines.append("")
    return lines, 50


def write_project(folder, mode):
    rnd = random.Random(mode)
    toHop, count = rules(mode)
    zul = ["C Khung 400 phan tu de do thoi gian", "HE THONG", "DONVI=T,M PHANTICH=TH", "",
           "PHAN TU"] + [f"{e} {e} {e + 1}" for e in range(1, ELEMENTS + 1)]
    zul += ["", f"TAI TRONG {CASES}"] + [f"TH TAI {c} " for c in range(1, CASES + 1)]
    zul += ["", "TO HOP"] + toHop + ["", "KET THUC"]
    vux = ["Noi luc"]
    for e in range(1, ELEMENTS + 1):
        vux.append(f"# {e} {rnd.uniform(2, 9):.3f}")
        for _ in range(CASES):
            vux.append(" ".join(f"{rnd.uniform(-50, 50):.3f}" for _ in range(27)))
    mct = [f"{e} {(2, 3, 5, 9)[e % 4]}" for e in range(1, ELEMENTS + 1)]
    base = os.path.join(folder, "khung")
    for ext, lines in ((".zul", zul), (".vux", vux), (".mct", mct)):
        with open(base + ext, "wb") as f:
            f.write(crlf(lines))
    with open(os.path.join(folder, "zulin.sys"), "wb") as f:
        f.write(crlf([base + ".zul"]))
    return count


def median_seconds(cmd, cwd, runs):
    times = []
    for i in range(runs + 1):
        start = time.perf_counter()
        done = subprocess.run(cmd, cwd=cwd, stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        elapsed = time.perf_counter() - start
        if done.returncode != 0:
            sys.exit(f"{cmd[0]} failed ({done.returncode}): {done.stderr.decode(errors='replace')}")
        if i:  # the first run warms the caches
            times.append(elapsed)
    return statistics.median(times)


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    ap = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    ap.add_argument("--build", default=os.path.join(here, "..", "build", "release"))
    ap.add_argument("--runs", type=int, default=15)
    ap.add_argument("--keep", help="write the projects into this folder and keep them")
    args = ap.parse_args()
    program = os.path.abspath(os.path.join(args.build, "apps", "zultohop", "zultohop"))
    tool = os.path.abspath(os.path.join(args.build, "tests", "tools", "zultool", "zultool"))
    for exe in (program, tool):
        if not os.access(exe, os.X_OK):
            sys.exit(f"missing {exe}: build first (bash scripts/build.sh release)")
    env = dict(os.environ)
    for var in ("DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"):
        env.pop(var, None)
    os.environ.clear()
    os.environ.update(env)

    root = args.keep or tempfile.mkdtemp(prefix="zultohop-bench.")
    print(f"{ELEMENTS} elements, {CASES} load cases, median of {args.runs} runs")
    print(f"{'mode':>4} {'combinations':>12} {'whole run':>10} {'read only':>10} {'ratio':>6}")
    try:
        for mode in (1, 2, 3):
            folder = os.path.join(root, f"mode{mode}")
            os.makedirs(folder, exist_ok=True)
            count = write_project(folder, mode)
            run = median_seconds([program], folder, args.runs)
            read = median_seconds([tool, "combine-read", folder], folder, args.runs)
            print(f"{mode:>4} {count:>12} {run * 1000:>8.1f}ms {read * 1000:>8.1f}ms "
                  f"{run / read:>6.2f}")
    finally:
        if not args.keep:
            shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    main()
