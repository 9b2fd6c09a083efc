#!/usr/bin/env python3
"""Writes the result files of the sample project, or of the gable of the
tests, from one analysis of its frame.

The sample khung.zul is a portal: nodes 1 (0, 0), 2 (0, 3.6), 3 (6, 3.6),
4 (6, 0); columns 1 (1-2) and 3 (4-3) of 0.22 x 0.3, beam 2 (2-3) of
0.22 x 0.5; fixed supports at 1 and 4. Case 1 puts 2.5 T/m on the whole beam,
case 2 1.2 T/m, case 3 a horizontal load 0.8 at node 2, case 4 -0.8 at
node 3.

The beam tests/sample/beam/dam.zul (BEAM_NODES below) is two spans of 3 m
under 0.5 T/m, its second span hinged at the middle support: dam.* are its
results, damlientuc.* those of the same beam analysed without the hinge,
which a checker must refuse (hand values at BEAM_NODES).

The gable tests/sample/gable/khungmai.zul (its frame below, at
GABLE_NODES) has sloping elements drawn both ways, a hinged end, a pinned
and a sinking support, and every load of the data file: PHANBODP,
PHANBOTT, TAMGIAC, THANG, DOCTRUC, TAPTRUNGDP, TAPTRUNGTT, TRONGLUONG,
TAINUT and CHUYENVI.

One linear analysis of the frame as drawn gives every result file: plane
frame elements with E = 2.7e6 T/m2 (the sample's concrete), the sections
above, the loads of each case, the supports. Units T and m. The loads of an
element become node loads by the work they do on its end displacements'
shape functions (integrated exactly by Gauss points); its station forces
follow from its end forces and the loads between node 1 and the station (a
point load at a station counted in it).

Signs, as the data file gives its loads and as the viewer draws:
- Global axes: x to the right, y up; a moment or a rotation is positive
  clockwise (the data file's node moments GT=Fx,Fy,M turn clockwise).
- An element's own axes: x from its node 1 to its node 2, y a quarter turn
  clockwise from x (to the right of the direction of travel; downwards on an
  element drawn from left to right). The loads in local axes (PHANBODP,
  TAMGIAC, THANG, the Fy of TAPTRUNGDP) push towards +y, its Fx and DOCTRUC
  along +x; the loads in global axes (PHANBOTT per length of the element,
  TAPTRUNGTT, TAINUT) have x to the right and y up; self weight (TRONGLUONG
  factor x TLR x area per length) acts downwards. Positions are distances
  from node 1 along the element.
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

Files written into EXAMPLES_DIR (default: the folder above this script),
or with --gable into GABLE_DIR (default: tests/sample/gable), as khungmai.*:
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
Forces are written with 3 decimals (the beam's with 4), displacements with 6.

Text reports are TCVN3, encoded with glibc's iconv ("TCVN5712-1", which
agrees with TCVN3 on the letters used). Lines end with CR LF.

    python3 examples/tools/make_results.py [EXAMPLES_DIR]
    python3 examples/tools/make_results.py --gable [GABLE_DIR]
    python3 examples/tools/make_results.py --beam [BEAM_DIR]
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


# Loads on an element, in its right-handed local axes (moments
# counter-clockwise), as a list of pieces:
#   ("u", w): w per length along y over the whole element;
#   ("d", a, b, pxa, pxb, pya, pyb): per length along x and y, linear from
#     a to b (distances from node 1);
#   ("p", a, px, py, m): a point force and moment at a.

GAUSS3 = ((-math.sqrt(0.6), 5 / 9), (0.0, 8 / 9), (math.sqrt(0.6), 5 / 9))


def gauss(f, a, b):
    """The integral of f from a to b, exact for polynomials up to degree 5."""
    half, mid = (b - a) / 2, (a + b) / 2
    return sum(w * half * f(mid + r * half) for r, w in GAUSS3)


def linear(a, b, fa, fb):
    return lambda x: fa + (fb - fa) * (x - a) / (b - a)


def equivalent_loads(loads, length):
    """The node loads equivalent to an element's loads: the work of the loads
    on the end displacements' shape functions (N1, V1, M1, N2, V2, M2)."""
    if all(p[0] == "u" for p in loads):
        w = sum(p[1] for p in loads)
        return [0, w * length / 2, w * length ** 2 / 12, 0, w * length / 2, -w * length ** 2 / 12]
    L = length
    axial = (lambda x: 1 - x / L, lambda x: x / L)
    shapes = (lambda x: 1 - 3 * (x / L) ** 2 + 2 * (x / L) ** 3,
              lambda x: x * (1 - x / L) ** 2,
              lambda x: 3 * (x / L) ** 2 - 2 * (x / L) ** 3,
              lambda x: x * x / L * (x / L - 1))
    slopes = (lambda x: (-6 * x / L + 6 * x * x / L ** 2) / L,
              lambda x: 1 - 4 * x / L + 3 * (x / L) ** 2,
              lambda x: (6 * x / L - 6 * x * x / L ** 2) / L,
              lambda x: 3 * (x / L) ** 2 - 2 * x / L)
    fe = [0.0] * 6
    for p in loads:
        if p[0] == "u":
            p = ("d", 0.0, L, 0.0, 0.0, p[1], p[1])
        if p[0] == "d":
            _, a, b, pxa, pxb, pya, pyb = p
            px, py = linear(a, b, pxa, pxb), linear(a, b, pya, pyb)
            for k, r in ((0, 0), (1, 3)):
                fe[r] += gauss(lambda x: axial[k](x) * px(x), a, b)
            for k, r in enumerate((1, 2, 4, 5)):
                fe[r] += gauss(lambda x: shapes[k](x) * py(x), a, b)
        else:
            _, a, px, py, m = p
            fe[0] += axial[0](a) * px
            fe[3] += axial[1](a) * px
            for k, r in enumerate((1, 2, 4, 5)):
                fe[r] += shapes[k](a) * py + slopes[k](a) * m
    return fe


def load_on_part(loads, x):
    """Forces of the loads on the part from node 1 to x (point loads at x
    included): along x, along y and their counter-clockwise moment about the
    cut, other than of the pieces "u"."""
    fx = fy = m = 0.0
    for p in loads:
        if p[0] == "d":
            _, a, b, pxa, pxb, pya, pyb = p
            if x > a:
                e = min(b, x)
                px, py = linear(a, b, pxa, pxb), linear(a, b, pya, pyb)
                fx += gauss(px, a, e)
                fy += gauss(py, a, e)
                m += gauss(lambda t: (t - x) * py(t), a, e)
        elif p[0] == "p" and p[1] <= x:
            _, a, px, py, mp = p
            fx += px
            fy += py
            m += (a - x) * py + mp
    return fx, fy, m


def local_loads(kind, values, length, c, s, weight=0.0):
    """One load of the data file on an element of direction (c, s), in the
    element's right-handed local axes. The file's element y turns clockwise
    from x and its moments turn clockwise; its global loads have y up.
    `weight`: the element's own weight per length (for TRONGLUONG)."""
    def rotated(gx, gy):
        return gx * c + gy * s, -gx * s + gy * c

    def across(a, b, qa, qb):  # towards the file's +y
        return [("d", a, b, 0.0, 0.0, -qa, -qb)] if b > a else []

    if kind == "PHANBODP":
        x1, x2, q1, q2 = values
        return across(x1, x2, q1, q2)
    if kind == "PHANBOTT":
        qx1, qx2, qy1, qy2 = values
        (px1, py1), (px2, py2) = rotated(qx1, qy1), rotated(qx2, qy2)
        return [("d", 0.0, length, px1, px2, py1, py2)]
    if kind == "TAMGIAC":
        x1, x2, ends, middle = values
        return across(x1, (x1 + x2) / 2, ends, middle) + across((x1 + x2) / 2, x2, middle, ends)
    if kind == "THANG":
        x1, x2, x3, ends, flat = values
        x4 = x1 + x3 - x2
        return across(x1, x2, ends, flat) + across(x2, x4, flat, flat) + across(x4, x3, flat, ends)
    if kind == "DOCTRUC":
        q1, q2 = values
        return [("d", 0.0, length, q1, q2, 0.0, 0.0)]
    if kind == "TAPTRUNGDP":
        x, n, p, m = values
        return [("p", x, n, -p, -m)]
    if kind == "TAPTRUNGTT":
        x, fx, fy, m = values
        px, py = rotated(fx, fy)
        return [("p", x, px, py, -m)]
    if kind == "TRONGLUONG":
        (factor,) = values
        px, py = rotated(0.0, -factor * weight)
        return [("d", 0.0, length, px, px, py, py)]
    raise ValueError(kind)


def released(local, fe, ends):
    """An element's stiffness and node loads with the rotation of its hinged
    ends (ends[0]: node 1, ends[1]: node 2) condensed out: no moment there."""
    for hinged, r in zip(ends, (2, 5)):
        if hinged:
            k_rr = local[r][r]
            fe = [fe[i] - local[i][r] * fe[r] / k_rr for i in range(6)]
            local = [[local[i][j] - local[i][r] * local[r][j] / k_rr for j in range(6)]
                     for i in range(6)]
    return local, fe


def analyse_frame(nodes, elements, supports, e, load, node_loads, settlements=(), hinges=None):
    """One linear analysis of a plane frame.

    nodes {number: (x, y)}, elements [(start node, end node, b, h)],
    supports the fixed nodes, or {node: (x, y, rotation) held: True/False},
    load(i) the loads of element i (numbered from 1) as a list of pieces (see
    above), node_loads [(node, Fx, Fy, M counter-clockwise)], settlements
    [(node, dx, dy)] prescribed at supports, hinges {i: (at node 1, at node
    2)} the elements' hinged ends.
    Returns ({node: (dx, dy, rotation ccw)}, [(f local ccw, length, loads)]),
    f being the six end forces (N1, V1, M1, N2, V2, M2) that the nodes exert
    on the element.
    """
    dof = {n: (3 * (n - 1), 3 * (n - 1) + 1, 3 * (n - 1) + 2) for n in nodes}
    size = 3 * len(nodes)
    k = [[0.0] * size for _ in range(size)]
    f = [0.0] * size
    assembled = []
    for index, (n1, n2, b, h) in enumerate(elements, 1):
        length, local, t = element_matrices(nodes[n1], nodes[n2], b, h, e)
        loads = load(index)
        # equivalent node loads of the element's loads, local then global
        fe = equivalent_loads(loads, length)
        if hinges and index in hinges:
            local, fe = released(local, fe, hinges[index])
        kg = matmul([list(r) for r in zip(*t)], matmul(local, t))
        codes = dof[n1] + dof[n2]
        for r in range(6):
            for col in range(6):
                k[codes[r]][codes[col]] += kg[r][col]
        feg = [sum(t[q][r] * fe[q] for q in range(6)) for r in range(6)]
        for r in range(6):
            f[codes[r]] += feg[r]
        assembled.append((local, t, codes, fe, length, loads))
    for n, fx, fy, m_ccw in node_loads:
        f[dof[n][0]] += fx
        f[dof[n][1]] += fy
        f[dof[n][2]] += m_ccw
    held = supports if isinstance(supports, dict) else {n: (True, True, True) for n in supports}
    u = [0.0] * size
    for n, dx, dy in settlements:
        u[dof[n][0]], u[dof[n][1]] = dx, dy
    free = [d for n in nodes for d, fixed in zip(dof[n], held.get(n, (False,) * 3)) if not fixed]
    rhs = [f[r] - sum(k[r][c] * u[c] for c in range(size) if c not in free) for r in free] \
        if settlements else [f[r] for r in free]
    u_free = solve([[k[r][c] for c in free] for r in free], rhs)
    for d, v in zip(free, u_free):
        u[d] = v
    displacements = {n: tuple(u[d] for d in dof[n]) for n in nodes}
    forces = []
    for local, t, codes, fe, length, loads in assembled:
        ul = [sum(t[r][q] * u[codes[q]] for q in range(6)) for r in range(6)]
        end = [sum(local[r][q] * ul[q] for q in range(6)) - fe[r] for r in range(6)]
        forces.append((end, length, loads))
    return displacements, forces


def analyse(case):
    """Node displacements and element end forces of one case of the sample."""
    return analyse_frame(NODES, ELEMENTS, SUPPORTS, E,
                         lambda index: [("u", w) for w in [load_per_length(case, index)] if w],
                         [(n, fx, fy, -m_clockwise) for n, fx, fy, m_clockwise in NODE_LOADS[case]])


def station_values(end, length, loads):
    """The 27 station values of one element in the files' signs."""
    n1, v1, m1 = end[0], end[1], end[2]
    w = sum(p[1] for p in loads if p[0] == "u")
    values = [n1, -v1, -m1]  # station 1: the end force at node 1
    for s in range(1, STATIONS):
        x = s * length / (STATIONS - 1)
        # what the part beyond the cut exerts on the part from node 1 to the
        # cut, in the right-handed local axes
        n = -n1
        v = -v1 - w * x
        m = -m1 + x * v1 + w * x * x / 2
        if any(p[0] != "u" for p in loads):
            fx, fy, ml = load_on_part(loads, length if s == STATIONS - 1 else x)
            n, v, m = n - fx, v - fy, m - ml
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


# The gable of tests/sample/gable (khungmai.zul, made by khungmai.txt): a
# left column (1, drawn up), a left rafter in two halves (2 from the eave
# to (2.5, 4.75), 3 from the ridge down to that point), the right rafter (4,
# from the eave up to the ridge), the right column (5, drawn down) and an
# eave cantilever (6, drawn to the left); element 3 hinged at the ridge;
# fixed at node 1, pinned at node 6;
# concrete E = 2.7e6 T/m2 of unit weight 2.5 T/m3. The loads are those of the
# data file, keyword and values as written there ("L": the element's
# length, what ZULPre writes for a load over the whole element).
GABLE_NODES = {1: (0.0, 0.0), 2: (0.0, 4.0), 3: (2.5, 4.75), 4: (5.0, 5.5), 5: (10.0, 4.0),
               6: (10.0, 0.0), 7: (-1.5, 4.0)}
GABLE_ELEMENTS = [(1, 2, 0.22, 0.3), (2, 3, 0.22, 0.4), (4, 3, 0.22, 0.4), (5, 4, 0.22, 0.4),
                  (5, 6, 0.22, 0.3), (2, 7, 0.22, 0.3)]
GABLE_SUPPORTS = {1: (True, True, True), 6: (True, True, False)}
GABLE_HINGES = {3: (True, False)}  # element 3 hinged at the ridge
GABLE_UNIT_WEIGHT = 2.5
GABLE_CASES = {
    1: {"member": [(2, "PHANBOTT", (0, 0, -0.3, -0.3)), (3, "PHANBOTT", (0, 0, -0.3, -0.3)),
                   (4, "PHANBOTT", (0, 0, -0.3, -0.3))] + [(i, "TRONGLUONG", (1,)) for i in range(1, 7)]},
    2: {"member": [(2, "PHANBODP", (0, "L", 0.5, 0.5)), (3, "PHANBODP", (0, "L", -0.5, -0.5)),
                   (4, "PHANBODP", (1, 3, -0.4, -0.6)), (6, "TAPTRUNGDP", (1, 0, -0.8, 0)),
                   (1, "TAPTRUNGTT", (2, 0.5, 0, 0.2))]},
    3: {"member": [(1, "PHANBOTT", (0.3, 0.2, 0, 0)), (4, "TAMGIAC", (0.5, 3.5, 0.1, 0.4)),
                   (5, "THANG", (0.5, 1.5, 3.5, -0.1, -0.3))],
        "node": [(7, 0.2, -0.1, 0.05)]},
    4: {"member": [(6, "TAPTRUNGDP", (0.75, 0.1, -0.3, 0.05)), (1, "DOCTRUC", (0.1, 0.05))],
        "node": [(4, -0.3, 0.0, 0.0)], "settlement": [(6, 0.0, -0.005)]},
}
# steel areas chosen by hand, as the sample's (nothing computes them)
GABLE_STEEL = [(1, 0, [3.08, 2.26, 3.08, 3.08, 2.26, 3.08]), (2, 1, [3.08, 2.26, 2.26, 2.26, 2.26, 2.26]),
               (3, 1, [2.26, 2.26, 2.26, 2.26, 2.26, 2.26]), (4, 1, [2.26, 2.26, 2.26, 2.26, 2.26, 2.26]),
               (5, 0, [2.26, 2.26, 3.08, 2.26, 2.26, 3.08]), (6, 1, [2.26, 2.26, 2.26, 2.26, 2.26, 2.26])]


def analyse_gable(case):
    """Node displacements and element end forces of one case of the gable."""
    loads = GABLE_CASES[case]

    def load(index):
        n1, n2, b, h = GABLE_ELEMENTS[index - 1]
        (x1, y1), (x2, y2) = GABLE_NODES[n1], GABLE_NODES[n2]
        length = math.hypot(x2 - x1, y2 - y1)
        c, s = (x2 - x1) / length, (y2 - y1) / length
        pieces = []
        for i, kind, values in loads["member"]:
            if i == index:
                values = [length if v == "L" else float(v) for v in values]
                pieces += local_loads(kind, values, length, c, s, GABLE_UNIT_WEIGHT * b * h)
        return pieces

    return analyse_frame(GABLE_NODES, GABLE_ELEMENTS, GABLE_SUPPORTS, E, load,
                         [(n, fx, fy, -m) for n, fx, fy, m in loads.get("node", [])],
                         loads.get("settlement", []), GABLE_HINGES)


def write_results(base, nodes, elements, results, steel, decimals=3):
    """Every result file of one frame: base + extension (no .sdt without
    steel)."""
    cases = len(results)
    # text of every station value, per case and element
    stations = [[[fixed(x, decimals) for x in station_values(*ef)] for ef in forces]
                for _, forces in results]

    vux = ["Noi luc cac phan tu theo tung truong hop tai trong (N Q M tai 9 mat cat)", ""]
    for index, (n1, n2, _, _) in enumerate(elements, 1):
        (x1, y1), (x2, y2) = nodes[n1], nodes[n2]
        vux.append(f"# {index} {general(math.hypot(x2 - x1, y2 - y1))}")
        vux += [" ".join(stations[k][index - 1]) for k in range(cases)]
        vux.append("")
    write(base + ".vux", vux[:-1])

    nlf = ["Kết quả nội lực các phần tử (đơn vị T, m)", ""]
    cvi = ["Kết quả chuyển vị nút (đơn vị m, radian)", ""]
    for k in range(1, cases + 1):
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
    if steel is not None:
        write(base + ".sdt", [f"{e} {kind} " + " ".join(f"{a:.2f}" for a in areas)
                              for e, kind, areas in steel])


# The beam of tests/sample/beam (dam.zul, made by dam.txt): nodes 1 (0, 0),
# 2 (3, 0), 3 (6, 0); elements 1 (1-2) and 2 (2-3), both drawn left to
# right, of CN 0.2 x 0.3; pinned at node 1, held in y at nodes 2 and 3;
# 0.5 T/m down on both (PHANBODP, towards the elements' +y); element 2
# hinged at node 2. By hand, with q = 0.5, L = 3, EI = 2.7e6 x 0.00045:
# - hinged: two simply supported spans: no moment at node 2, qL^2/8 = 0.5625
#   at each mid-span (tension below: -0.5625 in the files), each span's ends
#   turning qL^3/24EI = 4.6296e-4;
# - without the hinge: a continuous beam: qL^2/8 = 0.5625 over the middle
#   support (tension on top: +0.5625 at station 9 of element 1, -0.5625 at
#   station 1 of element 2, the force of node 2 on it), qL^2/8 - 0.5625/2 =
#   qL^2/16 at the second span's middle.
BEAM_NODES = {1: (0.0, 0.0), 2: (3.0, 0.0), 3: (6.0, 0.0)}
BEAM_ELEMENTS = [(1, 2, 0.2, 0.3), (2, 3, 0.2, 0.3)]
BEAM_SUPPORTS = {1: (True, True, False), 2: (False, True, False), 3: (False, True, False)}
BEAM_LOAD = 0.5
BEAM_DECIMALS = 4


def analyse_beam(hinged):
    loads = local_loads("PHANBODP", (0.0, 3.0, BEAM_LOAD, BEAM_LOAD), 3.0, 1.0, 0.0)
    result = analyse_frame(BEAM_NODES, BEAM_ELEMENTS, BEAM_SUPPORTS, E, lambda index: loads, [],
                           hinges={2: (True, False)} if hinged else None)
    # the analysis against the hand values above
    q, L, ei = BEAM_LOAD, 3.0, E * 0.2 * 0.3 ** 3 / 12
    (_, forces) = result
    over_support = station_values(*forces[0])[26]
    assert abs(over_support - (0.0 if hinged else q * L * L / 8)) < 1e-9, over_support
    mid_span = station_values(*forces[1])[14]
    assert abs(mid_span + (q * L * L / 8 if hinged else q * L * L / 16)) < 1e-9, mid_span
    if hinged:
        rotation = result[0][3][2]
        assert abs(abs(rotation) - q * L ** 3 / (24 * ei)) < 1e-12, rotation
    return result


def main():
    if len(sys.argv) > 1 and sys.argv[1] == "--beam":
        folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
            os.path.dirname(__file__), "..", "..", "tests", "sample", "beam")
        for base, hinged in (("dam", True), ("damlientuc", False)):
            write_results(os.path.join(folder, base), BEAM_NODES, BEAM_ELEMENTS,
                          [analyse_beam(hinged)], None, BEAM_DECIMALS)
        return
    if len(sys.argv) > 1 and sys.argv[1] == "--gable":
        folder = sys.argv[2] if len(sys.argv) > 2 else os.path.join(
            os.path.dirname(__file__), "..", "..", "tests", "sample", "gable")
        write_results(os.path.join(folder, "khungmai"), GABLE_NODES, GABLE_ELEMENTS,
                      [analyse_gable(k) for k in sorted(GABLE_CASES)], GABLE_STEEL)
        return
    folder = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(__file__), "..")
    write_results(os.path.join(folder, "khung"), NODES, ELEMENTS,
                  [analyse(k) for k in range(1, CASES + 1)], STEEL)


if __name__ == "__main__":
    main()
