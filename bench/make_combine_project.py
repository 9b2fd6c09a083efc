#!/usr/bin/env python3
"""Writes projects for Zultohop at the suite's capacity.

For each combination mode, a project of 400 elements and 10 load cases whose
rules give the largest number of combinations they allow (mode 1: 20, mode 2:
48, mode 3: 50 of 20 terms), in FOLDER/mode1, mode2 and mode3.

    make_combine_project.py FOLDER
"""
import os
import random
import sys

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


def main():
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    for mode in (1, 2, 3):
        folder = os.path.join(sys.argv[1], f"mode{mode}")
        os.makedirs(folder, exist_ok=True)
        write_project(folder, mode)


if __name__ == "__main__":
    main()
