#!/usr/bin/env python3
"""Writes the sample project's result files from one analysis of its frame.

The sample khung.zul is a portal: nodes 1 (0, 0), 2 (0, 3.6), 3 (6, 3.6),
4 (6, 0); columns 1 (1-2) and 3 (4-3) of 0.22 x 0.3, beam 2 (2-3) of
0.22 x 0.5; fixed supports at 1 and 4. Case 1 puts 2.5 T/m on the whole beam,
case 2 1.2 T/m, case 3 a horizontal load 0.8 at node 2, case 4 -0.8 at
node 3.

One linear analysis of the frame as drawn gives every result file: plane
frame elements with E = 2.7e6 T/m2 (the sample's concrete), the sections
above, the loads of each case, the supports fixed. Units T and m.

Signs, as the data file gives its loads and as the viewer draws:
- Global axes: x to the right, y up; a moment or a rotation is positive
  clockwise (the data file's node moments GT=Fx,Fy,M turn clockwise).
- An element's own axes: x from its node 1 to its node 2, y a quarter turn
  clockwise from x (to the right of the direction of travel; downwards on an
  element drawn from left to right). A distributed load in local axes
  (PHANBODP) pushes towards +y.
- End forces are the forces that a node exerts on the element, in the
  element's axes: N along x, Q along y, M clockwise.
- At station s (s = 2 ... 9, at (s - 1)/8 of the length from node 1) the
  station forces are those that the part of the element beyond the cut
  exerts on the part between node 1 and the cut: N positive in tension, Q
  positive when the pair turns the element clockwise, M positive when it
  stretches the fibre on the element's left (the side opposite to +y), the
  side on which the viewer draws a positive moment. Station 1 holds the end
  force at node 1, which is the opposite of the station forces there; station
  9 is the end force at node 2.

Files written into EXAMPLES_DIR (default: the folder above this script):
- khung.vux: per element a header "# <number> <length>" and one line of the
  27 station values (N, Q, M at stations 1 ... 9) per load case;
- khung.vu<k>: the same 27 values per element for case k, three stations to
  a line;
- khung.nl<k>: one record per element, its index, then N, Q, M at node 1
  and at node 2 (the station-1 and station-9 triples);
- khung.cv<k>: one record per node, its number, dx, dy (m) and the rotation
  (radians, clockwise);
- khung.nlf and khung.cvi: the same end forces and displacements as text
  reports;
- khung.sdt: steel areas (cm2) chosen by hand for these forces (columns kind
  0, the beam kind 1); nothing here computes them.
Forces are written with 3 decimals, displacements with 6.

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
# per case: uniform loads over a whole element in its own axes (element
# index, q towards the element's +y in T/m) and node loads (node, Fx, Fy, M
# clockwise)
UNIFORM = {1: [(2, 2.5)], 2: [(2, 1.2)], 3: [], 4: []}
NODE_LOADS = {1: [], 2: [], 3: [(2, 0.8, 0.0, 0.0)], 4: [(3, -0.8, 0.0, 0.0)]}

# Steel areas of khung.sdt: element number, kind, fields 3 to 8 (fields 3 to
# 5 the face drawn above a beam or left of a column at node 1, mid-length
# and node 2; fields 6 to 8 the other face).
STEEL = [
    (1, 0, [3.08, 2.26, 4.02, 3.08, 2.26, 4.02]),
    (2, 1, [4.02, 2.26, 4.02, 2.26, 7.63, 2.26]),
    (3, 0, [3.08, 2.26, 4.02, 3.08, 2.26, 4.02]),
]

STATIONS = 9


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


def matmul(a, b):
    return [[sum(a[r][q] * b[q][c] for q in range(len(b))) for c in range(len(b[0]))]
            for r in range(len(a))]


def element_matrices(p1, p2, b, h, e=E):
    """Length, local stiffness and transformation of one element from p1 to p2.

    The matrix work uses the usual right-handed axes (local y a quarter turn
    counter-clockwise from x, moments and rotations counter-clockwise); the
    files' signs are applied when the results are written.
    """
    (x1, y1), (x2, y2) = p1, p2
    length = math.hypot(x2 - x1, y2 - y1)
    c, s = (x2 - x1) / length, (y2 - y1) / length
    area, inertia = b * h, b * h ** 3 / 12
    ea, ei = e * area / length, e * inertia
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
    return length, local, t


def load_per_length(case, index):
    """The element's uniform load along its right-handed local y (T/m)."""
    return -sum(q for e, q in UNIFORM[case] if e == index)


def analyse_frame(nodes, elements, supports, e, load, node_loads):
    """One linear analysis of a plane frame with fixed supports.

    nodes {number: (x, y)}, elements [(start node, end node, b, h)], load(i)
    the uniform load per length along element i's right-handed local y
    (elements numbered from 1), node_loads [(node, Fx, Fy, M counter-clockwise)].
    Returns ({node: (dx, dy, rotation ccw)}, [(f local ccw, length, w)]), f
    being the six end forces (N1, V1, M1, N2, V2, M2) that the nodes exert on
    the element and w its load per length along local y.
    """
    dof = {n: (3 * (n - 1), 3 * (n - 1) + 1, 3 * (n - 1) + 2) for n in nodes}
    size = 3 * len(nodes)
    k = [[0.0] * size for _ in range(size)]
    f = [0.0] * size
    assembled = []
    for index, (n1, n2, b, h) in enumerate(elements, 1):
        length, local, t = element_matrices(nodes[n1], nodes[n2], b, h, e)
        kg = matmul([list(r) for r in zip(*t)], matmul(local, t))
        codes = dof[n1] + dof[n2]
        for r in range(6):
            for col in range(6):
                k[codes[r]][codes[col]] += kg[r][col]
        w = load(index)
        # equivalent node loads of the uniform load, local then global
        fe = [0, w * length / 2, w * length ** 2 / 12, 0, w * length / 2, -w * length ** 2 / 12]
        feg = [sum(t[q][r] * fe[q] for q in range(6)) for r in range(6)]
        for r in range(6):
            f[codes[r]] += feg[r]
        assembled.append((local, t, codes, fe, length, w))
    for n, fx, fy, m_ccw in node_loads:
        f[dof[n][0]] += fx
        f[dof[n][1]] += fy
        f[dof[n][2]] += m_ccw
    free = [d for n in nodes if n not in supports for d in dof[n]]
    u_free = solve([[k[r][c] for c in free] for r in free], [f[r] for r in free])
    u = [0.0] * size
    for d, v in zip(free, u_free):
        u[d] = v
    displacements = {n: tuple(u[d] for d in dof[n]) for n in nodes}
    forces = []
    for local, t, codes, fe, length, w in assembled:
        ul = [sum(t[r][q] * u[codes[q]] for q in range(6)) for r in range(6)]
        end = [sum(local[r][q] * ul[q] for q in range(6)) - fe[r] for r in range(6)]
        forces.append((end, length, w))
    return displacements, forces


def analyse(case):
    """Node displacements and element end forces of one case of the sample."""
    return analyse_frame(NODES, ELEMENTS, SUPPORTS, E, lambda index: load_per_length(case, index),
                         [(n, fx, fy, -m_clockwise) for n, fx, fy, m_clockwise in NODE_LOADS[case]])


def station_values(end, length, w):
    """The 27 station values of one element in the files' signs."""
    n1, v1, m1 = end[0], end[1], end[2]
    values = [n1, -v1, -m1]  # station 1: the end force at node 1
    for s in range(1, STATIONS):
        x = s * length / (STATIONS - 1)
        # what the part beyond the cut exerts on the part from node 1 to the
        # cut, in the right-handed local axes
        n = -n1
        v = -v1 - w * x
        m = -m1 + x * v1 + w * x * x / 2
        values += [n, -v, -m]
    return values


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


def general(v):
    return f"{v:.15g}"


def main():
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    base = os.path.join(folder, "khung")
    results = [analyse(k) for k in range(1, CASES + 1)]
    # text of every station value, per case and element
    stations = [[[fixed(x, 3) for x in station_values(*ef)] for ef in forces]
                for _, forces in results]

    vux = ["Noi luc cac phan tu theo tung truong hop tai trong (N Q M tai 9 mat cat)", ""]
    for index, (n1, n2, _, _) in enumerate(ELEMENTS, 1):
        (x1, y1), (x2, y2) = NODES[n1], NODES[n2]
        vux.append(f"# {index} {general(math.hypot(x2 - x1, y2 - y1))}")
        vux += [" ".join(stations[k][index - 1]) for k in range(CASES)]
        vux.append("")
    write(base + ".vux", vux[:-1])

    nlf = ["Kết quả nội lực các phần tử (đơn vị T, m)", ""]
    cvi = ["Kết quả chuyển vị nút (đơn vị m, radian)", ""]
    for k in range(1, CASES + 1):
        d, _ = results[k - 1]
        vu, nl = [], []
        nlf += [f"Trường hợp tải {k}",
                "Phần tử        N1        Q1        M1        N2        Q2        M2"]
        for index, v in enumerate(stations[k - 1], 1):
            for s in range(0, 27, 9):
                vu.append(" ".join(v[s:s + 9]))
            ends = v[0:3] + v[24:27]
            nl.append(f"{index:5d}" + "".join(f"{x:>10}" for x in ends))
            nlf.append(f"{index:7d}" + "".join(f"{x:>10}" for x in ends))
        nlf.append("")
        write(f"{base}.vu{k}", vu)
        write(f"{base}.nl{k}", nl)
        # rotations clockwise, as the moments
        shown = {n: (dx, dy, -r) for n, (dx, dy, r) in d.items()}
        cv = [f"{n:5d}" + "".join(f"{fixed(x, 6):>12}" for x in shown[n]) for n in sorted(shown)]
        write(f"{base}.cv{k}", cv)
        cvi += [f"Trường hợp tải {k}", f"{'Nút':>7}{'Dx':>12}{'Dy':>12}{'Góc xoay':>12}"]
        cvi += [f"{n:7d}" + "".join(f"{fixed(x, 6):>12}" for x in shown[n]) for n in sorted(shown)]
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
