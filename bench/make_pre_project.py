#!/usr/bin/python3
"""Writes a project data file for ZULPre at the suite's capacity: a frame of
19 storeys and 9 spans (200 nodes), its 361 columns and beams plus 39 braces
(400 elements), a drawing grid on its axes, and 10 load cases that each load
every beam (distributed and concentrated loads) and the nodes of one side.

  make_pre_project.py FOLDER     (writes FOLDER/lon.zul)
"""
import os
import sys

STOREYS, SPANS = 19, 9
SPAN, HEIGHT = 6.0, 3.6
CASES = 10


def pieces(numbers, limit=45):
    """Comma lists of the numbers, each shorter than `limit` characters."""
    out, cur = [], ""
    for n in numbers:
        s = str(n)
        if cur and len(cur) + 1 + len(s) >= limit:
            out.append(cur)
            cur = s
        else:
            cur = cur + "," + s if cur else s
    if cur:
        out.append(cur)
    return out


def main(folder):
    os.makedirs(folder, exist_ok=True)
    cols = SPANS + 1

    def node(level, axis):
        return level * cols + axis + 1

    L = ["C Khung lon de do thoi gian", "HE THONG", "DONVI=T,M PHANTICH=TH", ""]
    L += ["HE LUOI", "SC=%d" % SPANS, " ".join("%.2f" % SPAN for _ in range(SPANS)),
          "SH=%d" % STOREYS, " ".join("%.2f" % HEIGHT for _ in range(STOREYS)), ""]
    L.append("NUT")
    for level in range(STOREYS + 1):
        for axis in range(cols):
            L.append("%d %g %g" % (node(level, axis), axis * SPAN, round(level * HEIGHT, 6)))
    L += ["", "PHAN TU"]
    elements, columns, beams, braces = [], [], [], []
    for level in range(STOREYS):
        for axis in range(cols):
            elements.append((node(level, axis), node(level + 1, axis)))
            columns.append(len(elements))
        for axis in range(SPANS):
            elements.append((node(level + 1, axis), node(level + 1, axis + 1)))
            beams.append(len(elements))
    while len(elements) < 400:
        # Two braces a storey, in the outer bays, up the frame; past the top
        # storey the other diagonals from the bottom.
        k = len(braces)
        level, axis = (k // 2) % STOREYS, (k % 2) * (SPANS - 1)
        if k // 2 < STOREYS:
            elements.append((node(level, axis), node(level + 1, axis + 1)))
        else:
            elements.append((node(level, axis + 1), node(level + 1, axis)))
        braces.append(len(elements))
    for e, (a, b) in enumerate(elements, 1):
        L.append("%d %d %d" % (e, a, b))
    L += ["", "VAT LIEU"]
    L += ["%s E=2650000 TLR=2.5 ALPHA=0.00001" % p for p in pieces(range(1, len(elements) + 1))]
    L += ["", "TIET DIEN"]
    L += ["%s TD=CN 0.3,0.4" % p for p in pieces(columns)]
    L += ["%s TD=CN 0.22,0.5" % p for p in pieces(beams)]
    L += ["%s TD=CN 0.2,0.2" % p for p in pieces(braces)]
    L += ["", "DK BIEN"]
    L += ["%s BIEN=111" % p for p in pieces(node(0, a) for a in range(cols))]
    L += ["", "TAI TRONG %d" % CASES]
    for c in range(1, CASES + 1):
        L.append("TH TAI %d TRUONG HOP %d" % (c, c))
        L.append("TAITHANH")
        q = -(1.5 + 0.25 * c)
        L += ["%s KIEU=PHANBODP 0,%g,%g,%g" % (p, SPAN, q, q) for p in pieces(beams)]
        L += ["%s KIEU=TAPTRUNGDP %g,0,%g,0" % (p, SPAN / 2, -(4 + c)) for p in pieces(beams)]
        L.append("TAINUT")
        side = 0 if c % 2 else SPANS
        L += ["%s GT=%g,0,0" % (p, 0.5 + 0.1 * c if side == 0 else -(0.5 + 0.1 * c))
              for p in pieces(node(level, side) for level in range(1, STOREYS + 1))]
    L += ["", "KET THUC"]
    with open(os.path.join(folder, "lon.zul"), "wb") as f:
        f.write(("\r\n".join(L) + "\r\n").encode("ascii"))


if __name__ == "__main__":
    if len(sys.argv) != 2:
        print(__doc__)
        sys.exit(2)
    main(sys.argv[1])
