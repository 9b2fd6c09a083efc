#!/usr/bin/python3
"""Writes a result set for zulpost at the viewer's capacity: a frame of 16
storeys and 12 bays (400 elements, 221 nodes), 20 load cases with member and
node loads, and for every case the end-force, displacement and station-force
files, plus the envelope file and the design-area file (columns and beams).
The numbers are made up; only the layout and the sizes matter.

  make_result_set.py FOLDER [CASES=20]
"""
import os
import sys

STOREYS, BAYS = 16, 12


def crlf(path, lines):
    with open(path, "wb") as f:
        f.write("".join(line + "\r\n" for line in lines).encode("ascii"))


def main(folder, cases=20):
    os.makedirs(folder, exist_ok=True)
    base = os.path.join(folder, "lon")
    node = lambda s, b: s * (BAYS + 1) + b + 1
    nodes = [(node(s, b), 6.0 * b, 3.6 * s) for s in range(STOREYS + 1) for b in range(BAYS + 1)]
    elements, beams = [], []
    for s in range(1, STOREYS + 1):
        for b in range(BAYS + 1):
            elements.append((node(s - 1, b), node(s, b)))
        for b in range(BAYS):
            elements.append((node(s, b), node(s, b + 1)))
            beams.append(len(elements))
    assert len(elements) == 400
    zul = ["C Khung 400 phan tu de do thoi gian mo ket qua", "HE THONG", "DONVI=T,M PHANTICH=TH", "",
           "NUT"]
    zul += ["%d %g %g" % n for n in nodes]
    zul += ["", "PHAN TU"] + ["%d %d %d" % (i, a, b) for i, (a, b) in enumerate(elements, 1)]
    zul += ["", "TIET DIEN", "TC TD=CN 0.3,0.5", "", "DK BIEN",
            ",".join(str(node(0, b)) for b in range(BAYS + 1)) + " BIEN=111", "",
            "TAI TRONG %d" % cases]
    for k in range(1, cases + 1):
        zul += ["TH TAI %d TRUONG HOP %d" % (k, k), "TAITHANH"]
        for i in range(0, len(beams), 20):
            zul.append(",".join(map(str, beams[i:i + 20])) + " KIEU=PHANBODP 0,6,%g,%g" % (k, k))
        zul += ["TAINUT", "%d GT=%g,0,0" % (node(STOREYS, 0), 0.1 * k)]
    zul += ["", "KET THUC"]
    crlf(base + ".zul", zul)
    for k in range(1, cases + 1):
        crlf(base + ".nl%d" % k, ["%5d" % i + "".join("%10.3f" % ((i * 7 + k * c) % 97 - 48.0)
                                                      for c in range(6))
                                  for i in range(1, len(elements) + 1)])
        crlf(base + ".cv%d" % k, ["%5d" % n + "".join("%12.6f" % (((n + k + c) % 13 - 6) * 1e-4)
                                                      for c in range(3))
                                  for n, _, _ in nodes])
        crlf(base + ".vu%d" % k, [" ".join("%.3f" % ((i + k + j) % 31 - 15.0) for j in range(27))
                                  for i in range(1, len(elements) + 1)])
    crlf(base + ".bdb", ["".join("%10.3f" % ((i + l + j) % 23 - 11.0) for j in range(27))
                         for i in range(1, len(elements) + 1) for l in (1, 2)])
    beam_set = set(beams)
    crlf(base + ".sdt", ["%d %d" % (i, 1 if i in beam_set else 0) +
                         "".join(" %.2f" % (2.0 + (i * 3 + j) % 17 * 0.5) for j in range(6))
                         for i in range(1, len(elements) + 1)])


if __name__ == "__main__":
    main(sys.argv[1], *[int(a) for a in sys.argv[2:]])
