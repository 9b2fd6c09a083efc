#!/usr/bin/python3
"""Writes a project for zuldxf at the suite's capacity: a frame of S storeys
and N spans (one beam line per storey over N + 1 supports, N + 1 columns of S
storeys), every bar list full, and a bar list of 200 items.

  make_big_project.py FOLDER [STOREYS=20] [SPANS=10]
"""
import os
import sys


def main(folder, storeys=20, spans=10):
    os.makedirs(folder, exist_ok=True)
    span, h = 6.0, 3.6
    L = []
    w = L.append
    w("KET QUA THIET KE KHUNG LON")
    w("%d %d" % (storeys, spans + 1))
    mark = 1
    for s in range(1, storeys + 1):
        level = s * h
        x2 = spans * span + 0.15
        w("SAN 0.1 0.1 0.1 0.1")
        w("KHUNG %g" % level)
        w("-0.15 %g %g %g" % (level, x2, level))
        w("1 %g %g" % (0.5 + 0.01 * (s % 5), 0.22))
        bars = []
        for k in range(spans):
            x0 = k * span
            bars.append((mark, 16 + 2 * (k % 3), x0 + 1.5, x0 + 4.5, 2, 1))
            bars.append((mark + 1, 16, x0 + 1.0, x0 + 5.0, 1, 3))
            mark += 2
        bars.append((mark, 18, -0.15, x2, 2, 1))
        bars.append((mark + 1, 16, -0.15, x2, 2, 4))
        mark += 2
        bars = bars[:50]
        w("THEP %d" % len(bars))
        for b in bars:
            w("%d %d %g %g %d %d" % b)
        w("GIA 1")
        w("%d 12" % mark)
        runs = []
        for k in range(spans):
            x0 = k * span
            runs += [(mark + 1, 6, x0 + 0.15, x0 + 1.2, 100), (mark + 1, 6, x0 + 1.2, x0 + 4.8, 200),
                     (mark + 1, 6, x0 + 4.8, x0 + 5.85, 100)]
        runs = runs[:48]
        w("DAI %d" % len(runs))
        for r in runs:
            w("%d %d %g %g %d" % r)
        w("GOI %d" % (spans + 1))
        for k in range(spans + 1):
            x = k * span
            w("%g %g %g" % (x - 0.15, x, x + 0.15))
        w("HET")
        mark += 2
    for c in range(spans + 1):
        w("COT")
        w("GOI %g C%d %d" % (c * span, c + 1, storeys))
        for s in range(1, storeys + 1):
            b = 0.4 if s <= storeys // 2 else 0.3
            w("1 %g %g %g %g 0" % (b, b, s * h - 0.5, s * h))
        w("THEP %d" % storeys)
        for s in range(1, storeys + 1):
            w("%d %d %g %g 8 1" % (mark, 20 if s <= storeys // 2 else 16, (s - 1) * h, s * h))
            mark += 1
        n = min(3 * storeys, 48)
        w("DAI %d" % n)
        for s in range(1, n // 3 + 1):
            for r in range(3):
                w("%d 8 %g %g %d" % (mark, (s - 1) * h, s * h, 100 if r != 1 else 200))
        mark += 1
        w("HET")
    with open(os.path.join(folder, "lon.slv"), "wb") as f:
        f.write(("\r\n".join(L) + "\r\n").encode())
    with open(os.path.join(folder, "lon.zul"), "wb") as f:
        f.write(b"C Khung lon\r\nHE THONG\r\nKET THUC\r\nLOP VE\r\nTLK=100 TLMC=20 KTC=2.5\r\n"
                b"0 Continuous 7\r\nThep Continuous 1\r\nText Continuous 3\r\n"
                b"Defpoints Continuous 7\r\nGchan Continuous 9\r\n")
    kinds = ["%d 1 6000 16 4", "%d 2 5000 300 18 2", "%d 3 300 6000 300 20 2", "%d 4 200 450 6 40",
             "%d 5 300 8 12"]
    items = [kinds[i % 5] % (i + 1) for i in range(200)]
    with open(os.path.join(folder, "lon.tkt"), "wb") as f:
        f.write(("BANG THONG KE\r\n200\r\n" + "\r\n".join(items) + "\r\n").encode())
    with open(os.path.join(folder, "zulin.sys"), "wb") as f:
        f.write(os.path.abspath(os.path.join(folder, "lon.zul")).encode() + b"\r\n")


if __name__ == "__main__":
    a = sys.argv[1:]
    if not a:
        print(__doc__)
        sys.exit(2)
    main(a[0], *(int(x) for x in a[1:]))
