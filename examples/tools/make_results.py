#!/usr/bin/env python3
"""Writes the sample project's per-case result files from its own data.

The sample khung.zul is a portal: nodes 1 (0, 0), 2 (0, 3.6), 3 (6, 3.6),
4 (6, 0); columns 1 (1-2) and 3 (4-3) of 0.22 x 0.3, beam 2 (2-3) of
0.22 x 0.5; fixed supports at 1 and 4. Case 1 puts 2.5 T/m on the whole beam,
case 2 1.2 T/m, case 3 a horizontal load 0.8 at node 2, case 4 -0.8 at
node 3.

The member forces of khung.vux are the reference of every force file:
- khung.vu<k>: the 27 station values of each element in element order, as
  khung.vux gives them for case k (written three stations to a line);
- khung.nl<k>: one record per element, its index, then N, Q, M at the start
  node (the station-1 triple, which carries the end-force sign) and at the
  end node (the station-9 triple);
- khung.nlf: the same end forces as a text report.
The displacements khung.cv<k> (and the report khung.cvi) come from a linear
analysis of the frame as drawn, computed here: plane frame elements with
E = 2.7e6 T/m2 (the sample's concrete), the sections above, the loads of
each case, the supports fixed. Displacements are in m, rotations in radians
counter-clockwise, x to the right and y up.
khung.sdt holds steel areas (cm2) chosen by hand for the sample (columns
kind 0, the beam kind 1); nothing here computes them.

Text reports are TCVN3, encoded with glibc's iconv ("TCVN5712-1", which
agrees with TCVN3 on the letters used). Lines end with CR LF.

    python3 examples/tools/make_results.py [EXAMPLES_DIR]
"""
import math
import os
import subprocess
import sys

E = 2.7e6
NODES = {1: (0.0, 0.0), 2: (0.0, 3.6), 3: (6.0, 3.6), 4: (6.0, 0.0)}
# element: (start node, end node, b, h)
ELEMENTS = [(1, 2, 0.22, 0.3), (2, 3, 0.22, 0.5), (4, 3, 0.22, 0.3)]
SUPPORTS = (1, 4)
CASES = 4
# per case: uniform loads (element index, q downwards in T/m) and node loads
# (node, Fx, Fy, M)
UNIFORM = {1: [(2, 2.5)], 2: [(2, 1.2)], 3: [], 4: []}
NODE_LOADS = {1: [], 2: [], 3: [(2, 0.8, 0.0, 0.0)], 4: [(3, -0.8, 0.0, 0.0)]}

# Steel areas of khung.sdt: element number, kind, fields 3 to 8.
STEEL = [
    (1, 0, [3.08, 2.26, 4.02, 3.08, 2.26, 4.02]),
    (2, 1, [6.28, 2.26, 6.28, 2.26, 4.91, 2.26]),
    (3, 0, [4.02, 2.26, 3.08, 4.02, 2.26, 3.08]),
]


def read_vux(path):
    """Members of the member-force file: [(name, length, [27 values] per case)]."""
    members = []
    with open(path, encoding="ascii") as f:
        lines = [l.strip() for l in f]
    i = 0
    while i < len(lines):
        fields = lines[i].split()
        if fields and fields[0] == "#":
            cases = [lines[i + 1 + k].split() for k in range(CASES)]
            assert all(len(c) == 27 for c in cases), fields
            members.append((fields[1], fields[2], cases))
            i += 1 + CASES
        else:
            i += 1
    return members


def solve(a, b):
    """Gaussian elimination with partial pivoting."""
    n = len(b)
    m = [row[:] + [b[i]] for i, row in enumerate(a)]
    for c in range(n):
        p = max(range(c, n), key=lambda r: abs(m[r][c]))
        m[c], m[p] = m[p], m[c]
        for r in range(c + 1, n):
            f = m[r][c] / m[c][c]
            for k in range(c, n + 1):
                m[r][k] -= f * m[c][k]
    x = [0.0] * n
    for r in range(n - 1, -1, -1):
        x[r] = (m[r][n] - sum(m[r][k] * x[k] for k in range(r + 1, n))) / m[r][r]
    return x


def displacements(case):
    """Node displacements (dx, dy, rotation) of one case, by node number."""
    dof = {n: (3 * (n - 1), 3 * (n - 1) + 1, 3 * (n - 1) + 2) for n in NODES}
    size = 3 * len(NODES)
    k = [[0.0] * size for _ in range(size)]
    f = [0.0] * size
    for index, (n1, n2, b, h) in enumerate(ELEMENTS, 1):
        (x1, y1), (x2, y2) = NODES[n1], NODES[n2]
        length = math.hypot(x2 - x1, y2 - y1)
        c, s = (x2 - x1) / length, (y2 - y1) / length
        area, inertia = b * h, b * h ** 3 / 12
        ea, ei = E * area / length, E * inertia
        l2, l3 = length ** 2, length ** 3
        local = [
            [ea, 0, 0, -ea, 0, 0],
            [0, 12 * ei / l3, 6 * ei / l2, 0, -12 * ei / l3, 6 * ei / l2],
            [0, 6 * ei / l2, 4 * ei / length, 0, -6 * ei / l2, 2 * ei / length],
            [-ea, 0, 0, ea, 0, 0],
            [0, -12 * ei / l3, -6 * ei / l2, 0, 12 * ei / l3, -6 * ei / l2],
            [0, 6 * ei / l2, 2 * ei / length, 0, -6 * ei / l2, 4 * ei / length],
        ]
        t = [[0.0] * 6 for _ in range(6)]
        for o in (0, 3):
            t[o][o], t[o][o + 1] = c, s
            t[o + 1][o], t[o + 1][o + 1] = -s, c
            t[o + 2][o + 2] = 1.0
        # global stiffness T' k T
        kt = [[sum(local[r][q] * t[q][col] for q in range(6)) for col in range(6)] for r in range(6)]
        kg = [[sum(t[q][r] * kt[q][col] for q in range(6)) for col in range(6)] for r in range(6)]
        codes = dof[n1] + dof[n2]
        for r in range(6):
            for col in range(6):
                k[codes[r]][codes[col]] += kg[r][col]
        # a uniform load downwards (global -y): equivalent node loads
        for e, q in UNIFORM[case]:
            if e != index:
                continue
            # load per unit length along the element, total q * length
            total = q * length
            # only the horizontal beam carries one in the sample
            assert s == 0 and c == 1
            fe = [0, -total / 2, -q * l2 / 12, 0, -total / 2, q * l2 / 12]
            for r in range(6):
                f[codes[r]] += fe[r]
    for n, fx, fy, mz in NODE_LOADS[case]:
        f[dof[n][0]] += fx
        f[dof[n][1]] += fy
        f[dof[n][2]] += mz
    free = [d for n in NODES if n not in SUPPORTS for d in dof[n]]
    u = solve([[k[r][c] for c in free] for r in free], [f[r] for r in free])
    result = {n: (0.0, 0.0, 0.0) for n in NODES}
    for pos, n in enumerate([n for n in NODES if n not in SUPPORTS]):
        result[n] = tuple(u[3 * pos:3 * pos + 3])
    return result


def tcvn3(text):
    return subprocess.run(["iconv", "-f", "UTF-8", "-t", "TCVN5712-1"], input=text.encode(),
                          check=True, capture_output=True).stdout


def write(path, lines, encode=False):
    text = "".join(line + "\r\n" for line in lines)
    with open(path, "wb") as f:
        f.write(tcvn3(text) if encode else text.encode("ascii"))


def fixed(v, d):
    """Fixed decimals without a minus sign on a value that rounds to zero."""
    t = f"{v:.{d}f}"
    return t[1:] if t.startswith("-") and float(t) == 0 else t


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    base = os.path.join(folder, "khung")
    members = read_vux(base + ".vux")
    assert [m[0] for m in members] == [str(i) for i in range(1, len(ELEMENTS) + 1)]
    nlf = ["Kết quả nội lực các phần tử (đơn vị T, m)", ""]
    cvi = ["Kết quả chuyển vị nút (đơn vị m, radian)", ""]
    for k in range(1, CASES + 1):
        vu, nl = [], []
        nlf += [f"Trường hợp tải {k}",
                "Phần tử        N1        Q1        M1        N2        Q2        M2"]
        for index, (_, _, cases) in enumerate(members, 1):
            v = cases[k - 1]
            for s in range(0, 27, 9):
                vu.append(" ".join(v[s:s + 9]))
            ends = [float(x) for x in v[0:3] + v[24:27]]
            nl.append(f"{index:5d}" + "".join(f"{fixed(x, 3):>10}" for x in ends))
            nlf.append(f"{index:7d}" + "".join(f"{fixed(x, 3):>10}" for x in ends))
        nlf.append("")
        write(f"{base}.vu{k}", vu)
        write(f"{base}.nl{k}", nl)
        d = displacements(k)
        cv = [f"{n:5d}" + "".join(f"{fixed(x, 6):>12}" for x in d[n]) for n in sorted(d)]
        write(f"{base}.cv{k}", cv)
        cvi += [f"Trường hợp tải {k}", f"{'Nút':>7}{'Dx':>12}{'Dy':>12}{'Góc xoay':>12}"]
        cvi += [f"{n:7d}" + "".join(f"{fixed(x, 6):>12}" for x in d[n]) for n in sorted(d)]
        cvi.append("")
    # Every column heading stands over its column: a heading line and the rows
    # under it end at the same place.
    for report in (nlf, cvi):
        for i, line in enumerate(report):
            if line.startswith(("Phần tử", "    Nút")):
                assert len(line) == len(report[i + 1]), line
    write(base + ".nlf", nlf, encode=True)
    write(base + ".cvi", cvi, encode=True)
    write(base + ".sdt", [f"{e} {kind} " + " ".join(f"{a:.2f}" for a in areas)
                          for e, kind, areas in STEEL])


if __name__ == "__main__":
    main()
