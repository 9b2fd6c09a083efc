#!/usr/bin/env python3
"""Checks a project's result files against its frame and loads.

    check_results.py PROJECT.zul

Reads the project data file (nodes, elements, sections, supports and the
loads of every case) and, beside it, the end forces .nl<k>, station forces
.vu<k>, displacements .cv<k> and the member-force file .vux, and checks, for
every load case:

- the member-force file holds, per element, the same 27 station values as
  the station-force file of the case;
- each end-force record is the station-1 and station-9 triple of its element;
- every element is in equilibrium: each station's forces follow from the
  force at node 1 and the element's load;
- every free direction of every node is in equilibrium: the end forces that
  the node exerts on its elements add up to the load applied to it;
- the support reactions balance all the loads of the case (forces and
  moment about the origin);
- the end forces are those of the displacements: for each element, its end
  forces equal the stiffness of a prismatic plane-frame element (E of the
  sample's concrete, 2.7e6 T/m2, rectangular sections CN b,h) times its end
  displacements, plus the fixed-end forces of its load.

Conventions of the files (written out in docs/result-files.md): an
element's axes are x from its node 1 to its node 2 and y a quarter turn
clockwise from x; moments and rotations are positive clockwise; station 1
and the node-1 triple of .nl<k> are the forces that node 1 exerts on the
element, stations 2 to 9 the forces that the part beyond the cut exerts on
the part from node 1 to the cut (station 9 and the node-2 triple: the forces
of node 2 on the element), all as N along x, Q along y and M. A distributed
load in local axes (PHANBODP) pushes towards +y; node loads GT=Fx,Fy,M have
Fx to the right, Fy up and M clockwise.

Tolerances come from the rounding of the numbers in the files (half a unit
of their last decimal, carried through each sum). Only the kinds of data the
sample uses are understood; anything else is reported as not understood.
Exit status 0 when everything holds, 1 otherwise (each failure is listed).
"""
import math
import os
import re
import sys

E = 2.7e6
STATIONS = 9


class NotUnderstood(Exception):
    pass


def numbers_of(text):
    return [float(t) for t in text.split()]


def half_unit(token):
    """Half a unit of the last decimal written in a number's text."""
    decimals = len(token.split(".")[1]) if "." in token else 0
    return 0.5 * 10.0 ** -decimals


def element_list(text, known):
    """A comma list of numbers or TC (all) into the known numbers it names."""
    if text.upper() == "TC":
        return list(known)
    out = []
    for part in text.split(","):
        if not re.fullmatch(r"\d+", part.strip()):
            raise NotUnderstood(f"list {text!r}")
        out.append(int(part))
    return out


def read_project(path):
    with open(path, "rb") as f:
        lines = [l.rstrip("\r\n") for l in f.read().decode("latin-1").split("\n")]
    heads = ("HE THONG", "NUT", "PHAN TU", "VAT LIEU", "TIET DIEN", "DK BIEN", "LIEN KET",
             "TO HOP", "THIET KE", "BAN VE", "KET THUC")
    nodes, elements, sections, supports = {}, [], {}, {}
    cases = {}
    block, case, sub = None, None, None
    for raw in lines:
        line = raw.strip()
        if line in heads or line.startswith("TAI TRONG"):
            block = "TAI TRONG" if line.startswith("TAI TRONG") else line
            if block in ("VAT LIEU", "LIEN KET"):
                raise NotUnderstood(f"the block {block}")
            continue
        if not line or (block != "TAI TRONG" and line[0] in "Cc"):
            continue
        f = line.split()
        if block == "HE THONG":
            if not line.startswith("DONVI=T,M"):
                raise NotUnderstood(f"units {line!r}")
            block = None
        elif block == "NUT":
            nodes[int(f[0])] = (float(f[1]), float(f[2]))
        elif block == "PHAN TU":
            elements.append((int(f[0]), int(f[1]), int(f[2])))
        elif block == "TIET DIEN":
            m = re.fullmatch(r"(\S+)\s+TD=CN\s+([\d.]+),([\d.]+)", line)
            if not m:
                raise NotUnderstood(f"section {line!r}")
            for e in element_list(m.group(1), [e[0] for e in elements]):
                sections[e] = (float(m.group(2)), float(m.group(3)))
        elif block == "DK BIEN":
            m = re.fullmatch(r"(\S+)\s+BIEN=(\d+)", line)
            if not m:
                raise NotUnderstood(f"support {line!r}")
            for n in element_list(m.group(1), nodes):
                supports[n] = m.group(2).zfill(3)
        elif block == "TAI TRONG":
            if line.startswith("TH TAI"):
                case = int(f[2])
                cases[case] = {"member": [], "node": []}
            elif line in ("TAITHANH", "TAINUT"):
                sub = line
            elif sub == "TAITHANH":
                m = re.fullmatch(r"(\S+)\s+KIEU=PHANBODP\s+(\S+)", line)
                if not m:
                    raise NotUnderstood(f"member load {line!r}")
                a, b, q1, q2 = (float(v) for v in m.group(2).split(","))
                for e in element_list(m.group(1), [e[0] for e in elements]):
                    cases[case]["member"].append((e, a, b, q1, q2))
            elif sub == "TAINUT":
                m = re.fullmatch(r"(\S+)\s+GT=(\S+)", line)
                if not m:
                    raise NotUnderstood(f"node load {line!r}")
                fx, fy, mz = (float(v) for v in m.group(2).split(","))
                for n in element_list(m.group(1), nodes):
                    cases[case]["node"].append((n, fx, fy, mz))
            else:
                raise NotUnderstood(f"load line {line!r}")
    return nodes, elements, sections, supports, cases


class Checker:
    def __init__(self, zul):
        self.zul = zul
        self.base = os.path.join(os.path.dirname(zul), os.path.basename(zul).split(".")[0])
        (self.nodes, self.elements, self.sections, self.supports,
         self.cases) = read_project(zul)
        self.failures = []
        self.checks = 0

    def expect(self, ok, text):
        self.checks += 1
        if not ok:
            self.failures.append(text)

    def tokens(self, ext):
        with open(self.base + ext, "rb") as f:
            return f.read().decode("ascii").split()

    def geometry(self, index):
        _, n1, n2 = self.elements[index - 1]
        (x1, y1), (x2, y2) = self.nodes[n1], self.nodes[n2]
        length = math.hypot(x2 - x1, y2 - y1)
        c, s = (x2 - x1) / length, (y2 - y1) / length
        # x along the element, y a quarter turn clockwise from it
        return n1, n2, length, (c, s), (s, -c)

    def load_per_length(self, case, index):
        """The element's uniform load towards its +y, over its whole length."""
        number, _, _ = self.elements[index - 1]
        _, _, length, _, _ = self.geometry(index)
        q = 0.0
        for e, a, b, q1, q2 in self.cases[case]["member"]:
            if e != number:
                continue
            if a != 0 or abs(b - length) > 1e-9 or q1 != q2:
                raise NotUnderstood(f"a load other than uniform over element {e}")
            q += q1
        return q

    def check_case(self, k, vux):
        count = len(self.elements)
        vu_tokens = self.tokens(f".vu{k}")
        self.expect(len(vu_tokens) == 27 * count, f"case {k}: .vu{k} holds {len(vu_tokens)} numbers")
        vu = [[float(t) for t in vu_tokens[27 * i:27 * i + 27]] for i in range(count)]
        half = [[half_unit(t) for t in vu_tokens[27 * i:27 * i + 27]] for i in range(count)]
        for i in range(count):
            self.expect(vux[i][k - 1] == vu_tokens[27 * i:27 * i + 27],
                        f"case {k} element {i + 1}: .vux and .vu{k} differ")

        # end forces: the station-1 and station-9 triples
        nl = {}
        with open(self.base + f".nl{k}", "rb") as f:
            for line in f.read().decode("ascii").splitlines():
                if line.strip():
                    v = line.split()
                    nl[int(v[0])] = [float(x) for x in v[1:7]]
        for i in range(1, count + 1):
            ends = vu[i - 1][0:3] + vu[i - 1][24:27]
            self.expect(nl.get(i) == ends, f"case {k} element {i}: .nl{k} {nl.get(i)} is not {ends}")

        # each element: its stations from the force at node 1 and its load
        for i in range(1, count + 1):
            v, h = vu[i - 1], half[i - 1]
            _, _, length, _, _ = self.geometry(i)
            q = self.load_per_length(k, i)
            n1, q1, m1 = v[0:3]
            for s in range(1, STATIONS):
                x = s * length / (STATIONS - 1)
                predicted = (-n1, -q1 - q * x, -m1 + x * q1 + q * x * x / 2)
                bounds = (h[0], h[1], h[2] + x * h[1])
                for c in range(3):
                    got = v[3 * s + c]
                    tol = bounds[c] + h[3 * s + c] + 1e-9
                    self.expect(abs(got - predicted[c]) <= tol,
                                f"case {k} element {i} station {s + 1} {'NQM'[c]}: "
                                f"{got} against {predicted[c]:.4f} from station 1 and the load")

        # each node: the forces it exerts on its elements against its load
        acting = {n: [0.0, 0.0, 0.0, 0.0, 0.0, 0.0] for n in self.nodes}  # fx fy m and tolerances
        for i in range(1, count + 1):
            n1, n2, _, ex, ey = self.geometry(i)
            v, h = vu[i - 1], half[i - 1]
            for node, at in ((n1, 0), (n2, 24)):
                n, qv, m = v[at:at + 3]
                a = acting[node]
                a[0] += n * ex[0] + qv * ey[0]
                a[1] += n * ex[1] + qv * ey[1]
                a[2] += m
                a[3] += h[at] * abs(ex[0]) + h[at + 1] * abs(ey[0])
                a[4] += h[at] * abs(ex[1]) + h[at + 1] * abs(ey[1])
                a[5] += h[at + 2]
        applied = {n: [0.0, 0.0, 0.0] for n in self.nodes}
        for n, fx, fy, mz in self.cases[k]["node"]:
            for d, value in enumerate((fx, fy, mz)):
                applied[n][d] += value
        reactions = {}
        for n, a in acting.items():
            code = self.supports.get(n, "000")
            for d in range(3):
                if code[d] == "1":
                    reactions.setdefault(n, [0.0, 0.0, 0.0])[d] = a[d] - applied[n][d]
                    continue
                self.expect(abs(a[d] - applied[n][d]) <= a[3 + d] + 1e-9,
                            f"case {k} node {n} {('Fx', 'Fy', 'M')[d]}: the elements take "
                            f"{a[d]:.4f} against {applied[n][d]} applied")

        # the whole frame: the supports against every load
        self.check_frame(k, reactions, acting)

        # the end forces against the displacements
        disp = {}
        cv_tokens = self.tokens(f".cv{k}")
        for r in range(0, len(cv_tokens), 4):
            disp[int(cv_tokens[r])] = ([float(t) for t in cv_tokens[r + 1:r + 4]],
                                       [half_unit(t) for t in cv_tokens[r + 1:r + 4]])
        for i in range(1, count + 1):
            self.check_stiffness(k, i, disp, vu[i - 1], half[i - 1])

    def check_frame(self, k, reactions, acting):
        """Support forces on the frame against the loads, as sums over the frame."""
        force = [0.0, 0.0, 0.0]
        tolerance = [1e-9, 1e-9, 1e-9]
        for n, r in reactions.items():
            x, y = self.nodes[n]
            # r: the support's force on the node, what its elements take beyond its load
            sx, sy, sm = r
            force[0] += sx
            force[1] += sy
            force[2] += sm + (y * sx - x * sy)
            tolerance[0] += acting[n][3]
            tolerance[1] += acting[n][4]
            tolerance[2] += acting[n][5] + abs(y) * acting[n][3] + abs(x) * acting[n][4]
        for n, fx, fy, mz in self.cases[k]["node"]:
            x, y = self.nodes[n]
            force[0] += fx
            force[1] += fy
            force[2] += mz + (y * fx - x * fy)
        for i in range(1, len(self.elements) + 1):
            q = self.load_per_length(k, i)
            n1, n2, length, _, ey = self.geometry(i)
            (x1, y1), (x2, y2) = self.nodes[n1], self.nodes[n2]
            fx, fy = q * length * ey[0], q * length * ey[1]
            xm, ym = (x1 + x2) / 2, (y1 + y2) / 2
            force[0] += fx
            force[1] += fy
            force[2] += ym * fx - xm * fy
        for d, name in enumerate(("Fx", "Fy", "M")):
            self.expect(abs(force[d]) <= tolerance[d],
                        f"case {k}: supports and loads leave {force[d]:.4f} of {name}")

    def check_stiffness(self, k, i, disp, v, h):
        number, n1, n2 = self.elements[i - 1]
        _, _, length, ex, ey = self.geometry(i)
        b, hh = self.sections[number]
        ea, ei = E * b * hh / length, E * b * hh ** 3 / 12
        L, L2, L3 = length, length ** 2, length ** 3
        kl = [
            [ea, 0, 0, -ea, 0, 0],
            [0, 12 * ei / L3, 6 * ei / L2, 0, -12 * ei / L3, 6 * ei / L2],
            [0, 6 * ei / L2, 4 * ei / L, 0, -6 * ei / L2, 2 * ei / L],
            [-ea, 0, 0, ea, 0, 0],
            [0, -12 * ei / L3, -6 * ei / L2, 0, 12 * ei / L3, -6 * ei / L2],
            [0, 6 * ei / L2, 2 * ei / L, 0, -6 * ei / L2, 4 * ei / L],
        ]
        u, uh = [], []
        for n in (n1, n2):
            (dx, dy, rot), (hx, hy, hr) = disp[n]
            u += [dx * ex[0] + dy * ex[1], dx * ey[0] + dy * ey[1], rot]
            uh += [hx * abs(ex[0]) + hy * abs(ex[1]), hx * abs(ey[0]) + hy * abs(ey[1]), hr]
        q = self.load_per_length(k, i)
        fixed = [0, -q * L / 2, -q * L2 / 12, 0, -q * L / 2, q * L2 / 12]
        got = v[0:3] + v[24:27]
        got_h = h[0:3] + h[24:27]
        for r in range(6):
            predicted = sum(kl[r][c] * u[c] for c in range(6)) + fixed[r]
            tol = sum(abs(kl[r][c]) * uh[c] for c in range(6)) + got_h[r] + 1e-9
            self.expect(abs(got[r] - predicted) <= tol,
                        f"case {k} element {i} node {1 if r < 3 else 2} {'NQM'[r % 3]}: "
                        f"{got[r]} against {predicted:.4f} from the displacements (±{tol:.4f})")

    def run(self):
        vux = {}
        with open(self.base + ".vux", "rb") as f:
            lines = f.read().decode("ascii").splitlines()
        order = []
        i = 0
        cases = len(self.cases)
        while i < len(lines):
            fields = lines[i].split()
            if fields and fields[0] == "#":
                order.append(fields[1])
                vux[len(order) - 1] = [lines[i + 1 + c].split() for c in range(cases)]
                _, _, length, _, _ = self.geometry(len(order))
                self.expect(abs(float(fields[2]) - length) < 1e-9,
                            f".vux member {fields[1]}: length {fields[2]} against {length}")
                i += 1 + cases
            else:
                i += 1
        self.expect(order == [str(e[0]) for e in self.elements],
                    f".vux members {order} are not the elements in order")
        for k in sorted(self.cases):
            self.check_case(k, vux)
        return self.failures


def main():
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        checker = Checker(sys.argv[1])
        failures = checker.run()
    except NotUnderstood as e:
        print(f"not understood: {e}", file=sys.stderr)
        return 1
    for f in failures:
        print(f)
    print(f"{checker.checks - len(failures)} of {checker.checks} checks hold")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
