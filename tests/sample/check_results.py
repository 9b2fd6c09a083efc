#!/usr/bin/env python3
"""Checks a project's result files against its frame and loads.

    check_results.py PROJECT.zul
    check_results.py --help        (or -h: prints this text)

Reads the project data file (nodes, elements, sections, materials, end
releases, supports and the loads of every case) and, beside it, the end
forces .nl<k>, station forces .vu<k>, displacements .cv<k> and the
member-force file .vux, and checks, for every load case:

- the member-force file holds, per element, the same 27 station values as
  the station-force file of the case, and each member's length is the
  element's;
- each end-force record is the station-1 and station-9 triple of its element
  (numbers compared each to the decimals it is written with, so the files may
  be written to different decimals);
- every element is in equilibrium: each station's forces follow from the
  force at node 1 and the element's loads (at a station where a point load
  sits, the value on either side of it is taken);
- every free direction of every node is in equilibrium: the end forces that
  the node exerts on its elements add up to the load applied to it;
- every supported direction has the displacement prescribed there (CHUYENVI;
  0 without one);
- the support reactions balance all the loads of the case (forces and
  moment about the origin);
- a hinged end (LIEN KET) carries no moment, whatever the element's
  section;
- the end displacements are those of the forces: along each element the
  change of its end displacements (stretch, turn and sideways move, in its
  own axes) is the integral of N/EA and M/EI (a hinged end's turn left out).

Loads understood, as ZULPre and zulpost draw them:
PHANBODP x1,x2,q1,q2 (q1 at x1 to q2 at x2, towards the element's +y),
PHANBOTT Qx1,Qx2,Qy1,Qy2 (global, per length of the element, over the whole
element, x to the right, y up), TAMGIAC x1,x2,q1,q2 (q1 at x1 and x2, q2 at
the middle, towards +y), THANG x1,x2,x3,q1,q2 (q1 at x1 and x3, q2 from x2 to
x1 + x3 - x2, towards +y), DOCTRUC q1,q2 (along the element's x, q1 at node 1
to q2 at node 2), TAPTRUNGDP x,Fx,Fy,M (Fx along x, Fy towards +y),
TAPTRUNGTT x,Fx,Fy,M (global), TRONGLUONG factor (factor x TLR x area per
length, downwards), TAINUT Fx,Fy,M and CHUYENVI dx,dy,rotation at nodes.
Positions x are distances from node 1 in the length unit; moments and
rotations are positive clockwise.

Conventions of the result files (docs/result-files.md): an element's axes
are x from its node 1 to its node 2 and y a quarter turn clockwise from x;
station 1 and the node-1 triple of .nl<k> are the forces that node 1 exerts
on the element, stations 2 to 9 the forces that the part beyond the cut
exerts on the part from node 1 to the cut (station 9 and the node-2 triple:
the forces of node 2 on the element), all as N along x, Q along y and M.

E, the unit weight and the sections: from VAT LIEU and TIET DIEN (TD=CN b,h,
TD=TR d, TD=TDBK A,I); an element without a material takes the sample's
concrete, E = 2.7e6 T/m2, in a project in T and m. What cannot be judged (a
section or a load the checker does not know, a number that is no number) is
said under "not judged", with the reason, and the rest is checked. A result
file that is missing or cannot be read is a failed check that names it; a
file not there under its exact name is the one of its folder with the same
name in other capitals, as the programs find it (the project data file as
well), and none where two names or more are so and not the exact one.
.nl<k> and .cv<k> are read as zulpost reads them, one record a line (blank
lines passed over): a line with fewer numbers than a record (7, 4) is a
failed check naming the line ("case 1: .cv1 line 2 is short: …"), as zulpost
reads 0 from there on, and the fields past the record are passed over; a
number is what zulpost takes for one (not "nan", "inf", "1E400" or "1_0"),
a record's first field a whole number from -(2^63 - 1) to 2^63 - 1, and
any byte up to the blank separates fields. A .vu<k> is read as one stream of such numbers,
27 per element, and one that is no number is a failed check naming its
line; text after the last element is passed over, as zulpost does not read
it, but a number there is an element too many. .vux is read as Zultohop
reads it (fields separated by blanks alone, lines ended by CR and LF alone,
a header any line whose first field is "#" and whose length is the rest of
the line after the name, a number of those above below 10^12); a .vux line
of other than 27 numbers, or a field of it or a length that is no number, or
a line beginning with "#" that is no header (tabs in place of its blanks),
at which Zultohop stops, is a failed check naming its line.
Tolerances come from the rounding of the numbers in the result
files (half a unit of the last decimal written, carried through each sum).
Exit status 0 when every check made holds, 1 otherwise (each failure is
listed).
"""
import math
import os
import re
import sys

STATIONS = 9
SAMPLE_E = 2.7e6  # T/m2
# ZULPre writes a load over a whole sloping element up to its length rounded
# to 2 decimals: a position this close to an end of the element is that end.
AT_END = 0.005
HEADS = ("HE THONG", "HE LUOI", "NUT", "PHAN TU", "VAT LIEU", "TIET DIEN", "LIEN KET", "DK BIEN",
         "TO HOP", "THIET KE", "BAN VE", "KET THUC")
SUB_BLOCKS = ("TAITHANH", "TAINUT", "CHUYENVI", "TRONGLUONG")
VALUE_COUNTS = {"PHANBODP": 4, "PHANBOTT": 4, "TAMGIAC": 4, "THANG": 5, "DOCTRUC": 2,
                "TAPTRUNGDP": 4, "TAPTRUNGTT": 4}
GAUSS = ((-math.sqrt(0.6), 5 / 9), (0.0, 8 / 9), (math.sqrt(0.6), 5 / 9))


class NotJudged(Exception):
    pass


def file_trouble(e, path):
    """What stops a file from being read, in the checker's words."""
    if isinstance(e, FileNotFoundError):
        return f"the file {path} is missing"
    return f"the file {path} cannot be read ({e.strerror or e})"


def half_unit(token):
    """Half a unit of the last decimal written in a number's text."""
    decimals = len(token.split(".")[1]) if "." in token else 0
    return 0.5 * 10.0 ** -decimals


def real(text):
    try:
        return float(text)
    except ValueError:
        raise NotJudged(f"{text!r} is no number")


def whole(text, what):
    try:
        return int(text)
    except ValueError:
        raise NotJudged(f"{what} {text!r} is no whole number")


# A number as the programs read one in a result file: digits with a point and
# an exponent at will, and finite (no "nan", "inf" or "1_0", which float()
# takes); a whole number is one of the 64-bit range less its lowest value.
RESULT_REAL = re.compile(r"[+-]?(?:[0-9]+\.?[0-9]*|\.[0-9]+)(?:[eE][+-]?[0-9]+)?")
RESULT_WHOLE = re.compile(r"[+-]?[0-9]+")
LARGEST_WHOLE = 2 ** 63 - 1
# Zultohop takes no value of .vux as large as this (its tables cannot write it).
LARGEST_TABLE_VALUE = 1e12


def number_or_none(text):
    """The value of a number as the programs read one, None for other text."""
    if RESULT_REAL.fullmatch(text):
        value = float(text)
        if math.isfinite(value):
            return value
    return None


def result_real(text):
    """A number of a result file, as zulpost reads it."""
    value = number_or_none(text)
    if value is None:
        raise NotJudged(f"{text!r} is no number")
    return value


def result_whole(text, what):
    """A whole number of a result file, as zulpost reads it."""
    if RESULT_WHOLE.fullmatch(text) and abs(int(text)) <= LARGEST_WHOLE:
        return int(text)
    raise NotJudged(f"{what} {text!r} is no whole number")


def vux_real(text):
    """A number of .vux as Zultohop reads one: the field without the blanks and
    tabs around it is the whole number, and it lies below 10^12."""
    value = number_or_none(text.strip(" \t"))
    if value is None:
        raise NotJudged(f"{text!r} is no number")
    if not abs(value) < LARGEST_TABLE_VALUE:
        raise NotJudged(f"{text!r} is too large (Zultohop takes values below 10^12)")
    return value


def lenient_real(text):
    """An item of a comma list as ZULPre reads it in LIEN KET: the item without
    the blanks around it, 0 when that is no number."""
    value = number_or_none(text.strip(" "))
    return 0.0 if value is None else value


def existing(path):
    """The file for `path` as the programs look it up: the exact name, or else
    the one entry of its folder whose name equals it without regard to case
    (of the letters A to Z); None when neither."""
    if os.path.exists(path):
        return path
    folder, name = os.path.split(os.fsencode(path))
    try:
        entries = os.listdir(folder or b".")
    except OSError:
        return None
    if name in entries:
        return path
    matches = [e for e in entries if e.lower() == name.lower()]
    return os.fsdecode(os.path.join(folder, matches[0])) if len(matches) == 1 else None


def record_lines(text):
    """The lines of a result file, as zulpost counts them (CR LF, LF and a lone
    CR end a line), each as its number and its fields (any byte up to the
    blank separates them); blank lines are left out."""
    for number, line in enumerate(re.split(r"\r\n|\r|\n", text), 1):
        fields = [f for f in re.split(r"[\x00-\x20]+", line) if f]
        if fields:
            yield number, fields


def read_numbers(text, ext, wanted):
    """The numbers of a file read as one stream (.vu<k>), as zulpost reads it:
    the first `wanted`, of which the first that is no number raises NotJudged
    naming its line, and how many numbers follow them (zulpost does not read
    what follows; text there is passed over)."""
    numbers, beyond = [], 0
    for number, fields in record_lines(text):
        for t in fields:
            if len(numbers) == wanted:
                beyond += number_or_none(t) is not None
                continue
            try:
                result_real(t)
            except NotJudged as e:
                raise NotJudged(f"{ext} line {number}: {e}")
            numbers.append(t)
    return numbers, beyond


# What a .vux line beginning with "#" that is no header gives (Zultohop stops there).
NO_HEADER = ["no header"]


def split_fields(line, count):
    """A line cut into `count` fields at blanks as Zultohop cuts it: each field
    without the blanks around it, the last one the rest of the line (blanks
    and all); empty fields where the line has fewer."""
    fields = [""] * count
    for k in range(count - 1):
        line = line.strip(" ")
        if " " not in line:
            return fields
        fields[k], line = line.split(" ", 1)
    fields[count - 1] = line.strip(" ")
    return fields


def vux_lines(text):
    """The lines of .vux as Zultohop reads them (CR LF, LF and a lone CR end
    a line; a line end at the end of the text ends the last line)."""
    lines = re.split(r"\r\n|\r|\n", text)
    return lines[:-1] if lines[-1] == "" else lines


def vux_fields(line):
    """The fields of a line of .vux: only the blank separates them (a tab is
    part of a field)."""
    return [f for f in line.split(" ") if f]


def read_records(text, ext, size, what):
    """The records of a file of one record a line (.nl<k>, .cv<k>) as zulpost
    reads them: by their first field, a whole number, the `size` numbers after
    it; fields past them are passed over. Its fields are taken in their order,
    and the first that is no number, or the end of a line with fewer numbers,
    stops the reading (zulpost reads 0 from there on), which raises NotJudged
    naming the line."""
    records = {}
    for number, fields in record_lines(text):
        try:
            node = result_whole(fields[0], what)
            for t in fields[1:size + 1]:
                result_real(t)
        except NotJudged as e:
            raise NotJudged(f"{ext} line {number}: {e}")
        if len(fields) < size + 1:
            raise NotJudged(f"{ext} line {number} is short: {len(fields)} "
                            f"number{'s' if len(fields) != 1 else ''}, where a record has {size + 1}")
        records[node] = fields[1:size + 1]
    return records


def same_numbers(a, b):
    """Two lists of number texts that hold the same numbers, each to the
    decimals it is written with (3.761 and 3.7612 agree, 3.761 and 3.771 do
    not)."""
    if len(a) != len(b):
        return False
    try:
        return all(abs(real(x) - real(y)) <= half_unit(x) + half_unit(y) + 1e-12 for x, y in zip(a, b))
    except NotJudged:
        return a == b


def numbers(text, count):
    """The comma list of a load line: `count` numbers (missing ones read as 0)."""
    values = [real(t) for t in text.split(",")] if text else []
    return (values + [0.0] * count)[:count]


# ------------------------------------------------------------------ loads
#
# Every load on an element is held in the element's own axes of the result
# files (x from node 1 to node 2, y a quarter turn clockwise, moments
# clockwise) as pieces:
#   ("d", a, b, pxa, pxb, pya, pyb): per length, linear from a to b;
#   ("p", a, px, py, m): a point load and moment at a.


def piece(a, b, pxa, pxb, pya, pyb):
    return [("d", a, b, pxa, pxb, pya, pyb)] if b > a else []


def pieces_of(kind, v, length, ex, ey, weight):
    """The pieces of one load of the data file on an element of this length.

    ex, ey: the element's x and y as global unit vectors; weight(): its
    weight per length (raises NotJudged when it cannot be known)."""
    def local(gx, gy):
        return gx * ex[0] + gy * ex[1], gx * ey[0] + gy * ey[1]

    def positions(*ps):
        for p in ps:
            if p < -AT_END or p > length + AT_END:
                raise NotJudged(f"{kind} at {p} lies off the element (length {length:.6g})")
        if list(ps) != sorted(ps):
            raise NotJudged(f"{kind} with its positions {', '.join(map(str, ps))} out of order")
        return [0.0 if abs(p) <= AT_END else length if abs(p - length) <= AT_END else p for p in ps]

    if kind == "PHANBODP":
        x1, x2, q1, q2 = v
        x1, x2 = positions(x1, x2)
        return piece(x1, x2, 0, 0, q1, q2)
    if kind == "PHANBOTT":
        px1, py1 = local(v[0], v[2])
        px2, py2 = local(v[1], v[3])
        return piece(0, length, px1, px2, py1, py2)
    if kind == "TAMGIAC":
        x1, x2, ends, middle = v
        x1, x2 = positions(x1, x2)
        m = (x1 + x2) / 2
        return piece(x1, m, 0, 0, ends, middle) + piece(m, x2, 0, 0, middle, ends)
    if kind == "THANG":
        x1, x2, x3, ends, flat = v
        x1, x2, x4, x3 = positions(x1, x2, x1 + x3 - x2, x3)
        return (piece(x1, x2, 0, 0, ends, flat) + piece(x2, x4, 0, 0, flat, flat)
                + piece(x4, x3, 0, 0, flat, ends))
    if kind == "DOCTRUC":
        return piece(0, length, v[0], v[1], 0, 0)
    if kind == "TAPTRUNGDP":
        return [("p", positions(v[0])[0], v[1], v[2], v[3])]
    if kind == "TAPTRUNGTT":
        px, py = local(v[1], v[2])
        return [("p", positions(v[0])[0], px, py, v[3])]
    if kind == "TRONGLUONG":
        px, py = local(0.0, -v[0] * weight())
        return piece(0, length, px, px, py, py)
    raise NotJudged(f"the load kind {kind}")


def part_load(pieces, x, at_cut=True):
    """Forces of the loads on the part from node 1 to x: along x, along y, and
    their clockwise moment about node 1 (the point loads at x counted when
    at_cut)."""
    fx = fy = sy = 0.0
    for p in pieces:
        if p[0] == "p":
            _, a, px, py, m = p
            if a < x or (at_cut and a == x):
                fx, fy, sy = fx + px, fy + py, sy + a * py + m
            continue
        _, a, b, pxa, pxb, pya, pyb = p
        if x <= a:
            continue
        e = min(b, x)
        t, span = e - a, b - a
        # linear p(a + u) = pa + k u over u in [0, t]: its integral and first moment about node 1
        kx, ky = (pxb - pxa) / span, (pyb - pya) / span
        fx += pxa * t + kx * t * t / 2
        fy += pya * t + ky * t * t / 2
        sy += pya * (a * t + t * t / 2) + ky * (a * t * t / 2 + t ** 3 / 3)
    return fx, fy, sy


def station_forces(ends, pieces, x, at_cut=True):
    """N, Q, M at x of the part from node 1 to x, from the force at node 1."""
    n1, q1, m1 = ends
    fx, fy, sy = part_load(pieces, x, at_cut)
    # clockwise moments about the cut: the node's force, the loads, the cut's M
    return -n1 - fx, -q1 - fy, -m1 + x * q1 + x * fy - sy


def breakpoints(pieces, length):
    points = {0.0, length}
    for p in pieces:
        points.add(p[1])
        if p[0] == "d":
            points.add(p[2])
    return sorted(t for t in points if 0 <= t <= length)


def integrals(ends, pieces, length):
    """Integrals over the element of N, M, x M and (L - x) M (Gauss, exact for
    the polynomials between the load's breakpoints)."""
    sums = [0.0, 0.0, 0.0, 0.0]
    points = breakpoints(pieces, length)
    for a, b in zip(points, points[1:]):
        half, mid = (b - a) / 2, (a + b) / 2
        for r, w in GAUSS:
            x = mid + r * half
            n, _, m = station_forces(ends, pieces, x)
            for i, value in enumerate((n, m, x * m, (length - x) * m)):
                sums[i] += w * half * value
    return sums


# ------------------------------------------------------------------ the data file


class Project:
    def __init__(self, path):
        self.notes = []
        self.units = None
        self.nodes, self.elements = {}, []
        self.sections, self.materials, self.releases, self.supports = {}, {}, {}, {}
        self.case_count = 0
        self.cases = {}
        with open(path, "rb") as f:
            text = f.read().decode("latin-1")
        self.read([l.rstrip("\r") for l in text.split("\n")])

    def note(self, text):
        self.notes.append(text)

    def listed(self, text, everything, tc_all):
        """The numbers that the list at the head of a line names: TC is all of
        `everything`, except in a load line, where it names nothing to the
        programs."""
        if text.upper() == "TC":
            if tc_all:
                return list(everything)
            raise NotJudged("TC in a load line names no element or node to the programs: "
                            "the line is passed over")
        return [int(round(real(t))) for t in text.split(",")]

    def element_numbers(self, text, tc_all=True):
        return self.listed(text, [e[0] for e in self.elements], tc_all)

    def node_numbers(self, text, tc_all=True):
        return self.listed(text, self.nodes, tc_all)

    def read(self, lines):
        block, case, sub = None, None, None
        for number_of_line, raw in enumerate(lines, 1):
            line = raw.strip()
            if raw in HEADS or line in HEADS or raw.startswith("TAI TRONG"):
                block = "TAI TRONG" if raw.startswith("TAI TRONG") else line
                if block == "TAI TRONG":
                    try:
                        self.case_count = int(round(real(raw[9:].strip() or "0")))
                    except NotJudged as e:
                        self.note(f"line {number_of_line}: the case count: {e}")
                continue
            if not line or (block != "TAI TRONG" and raw[:1] in "Cc"):
                continue
            try:
                if block == "TAI TRONG":
                    case, sub = self.read_load_line(line, case, sub)
                elif block == "HE THONG":
                    m = re.search(r"DONVI=(\w+),(\w+)", line)
                    if m:
                        self.units = (m.group(1).upper(), m.group(2).upper())
                elif block in ("NUT", "PHAN TU", "VAT LIEU", "TIET DIEN", "LIEN KET", "DK BIEN"):
                    self.read_model_line(block, line, raw)
            except (NotJudged, IndexError) as e:
                self.note(f"line {number_of_line} {line!r}: {e or 'too few fields'}")

    def read_model_line(self, block, line, raw):
        f = line.split()
        if block == "NUT":
            self.nodes[int(round(real(f[0])))] = (real(f[1]), real(f[2]))
        elif block == "PHAN TU":
            self.elements.append(tuple(int(round(real(t))) for t in f[:3]))
        elif block == "VAT LIEU":
            e, tlr = re.search(r"E=(\S+)", line), re.search(r"TLR=(\S+)", line)
            values = (real(e.group(1)) if e else 0.0, real(tlr.group(1)) if tlr else 0.0)
            for n in self.element_numbers(f[0]):
                self.materials[n] = values
        elif block == "TIET DIEN":
            m = re.fullmatch(r"(\S+)\s+TD=(\S+)\s*(\S*)", line)
            if not m:
                raise NotJudged("not a section line")
            kind, values = m.group(2), m.group(3)
            for n in self.element_numbers(m.group(1)):
                self.sections[n] = (kind, values)
        elif block == "LIEN KET":
            # the pair as ZULPre reads it: the text after GT= up to the first
            # blank after it (blanks right after GT= passed over), its comma
            # items each a number or else 0, a missing one 0, each rounded (a
            # half to the even one); 1,1 and any pair that is none of 0,1
            # (node 1 hinged), 1,0 (node 2) and 0,0 (both) hinge no end
            at = raw.find("GT=")
            given = raw[at + 3:].strip(" ").split(" ")[0] if at >= 0 else ""
            items = given.strip(" ").split(",")
            pair = tuple(round(lenient_real(t)) for t in (items + ["", ""])[:2])
            hinges = {(0, 1): (True, False), (1, 0): (False, True), (0, 0): (True, True)}
            for n in self.element_numbers(f[0]):
                self.releases[n] = hinges.get(pair, (False, False))  # hinged at node 1, node 2
            if pair not in hinges and pair != (1, 1):
                raise NotJudged(f"GT={given} hinges no end to the programs "
                                "(0,1 node 1, 1,0 node 2, 0,0 both): taken as rigid")
        elif block == "DK BIEN":
            m = re.search(r"BIEN=(\d+)", line)
            if not m:
                raise NotJudged("no BIEN=")
            for n in self.node_numbers(f[0]):
                self.supports[n] = m.group(1).zfill(3)[-3:]

    def read_load_line(self, line, case, sub):
        if "TH TAI" in line:
            case = int(round(real(line.split()[2])))
            self.cases.setdefault(case, {"member": [], "node": [], "displacement": []})
            return case, None
        for word in SUB_BLOCKS:
            if word in line:
                return case, word
        if case is None or sub is None:
            raise NotJudged("a load line outside a case's sub-block")
        loads = self.cases[case]
        head = line.split()[0]
        if sub == "TAITHANH":
            m = re.search(r"KIEU=(\S+)\s*(\S*)", line)
            if not m:
                raise NotJudged("no KIEU=")
            kind = m.group(1)
            if kind not in VALUE_COUNTS:
                for n in self.element_numbers(head, tc_all=False):
                    loads["member"].append((n, kind, None, line))
                return case, sub
            values = numbers(m.group(2), VALUE_COUNTS[kind])
            for n in self.element_numbers(head, tc_all=False):
                loads["member"].append((n, kind, values, line))
        else:
            text = line[line.index("=") + 1:] if "=" in line else ""
            if sub == "TRONGLUONG":
                factor = real(text.split()[0] if text.split() else "0")
                for n in self.element_numbers(head):
                    loads["member"].append((n, "TRONGLUONG", [factor], line))
            else:
                values = numbers(text.split()[0] if text.split() else "", 3)
                key = "node" if sub == "TAINUT" else "displacement"
                for n in self.node_numbers(head, tc_all=False):
                    loads[key].append((n, *values))
        return case, sub


# ------------------------------------------------------------------ the checks


class Checker:
    def __init__(self, zul):
        self.base = os.path.join(os.path.dirname(zul), os.path.basename(zul).split(".")[0])
        self.project = Project(existing(zul) or zul)
        self.nodes, self.elements = self.project.nodes, self.project.elements
        self.failures, self.not_judged = [], list(self.project.notes)
        self.checks = 0

    def expect(self, ok, text):
        self.checks += 1
        if not ok:
            self.failures.append(text)

    def skip(self, text):
        if text not in self.not_judged:
            self.not_judged.append(text)

    def text_of(self, ext):
        """The text of the result file with this extension; a failed check
        naming the file, and None, when it is missing or cannot be read."""
        path = existing(self.base + ext) or self.base + ext
        try:
            with open(path, "rb") as f:
                return f.read().decode("latin-1")
        except OSError as e:
            self.expect(False, file_trouble(e, path))
            return None

    def geometry(self, index):
        _, n1, n2 = self.elements[index - 1]
        (x1, y1), (x2, y2) = self.nodes[n1], self.nodes[n2]
        length = math.hypot(x2 - x1, y2 - y1)
        c, s = (x2 - x1) / length, (y2 - y1) / length
        # x along the element, y a quarter turn clockwise from it
        return n1, n2, length, (c, s), (s, -c)

    def in_sample_units(self):
        return self.project.units == ("T", "M")

    def material(self, number):
        """E and the unit weight of an element."""
        if number in self.project.materials:
            return self.project.materials[number]
        if not self.in_sample_units():
            raise NotJudged(f"element {number} has no material and the project is not in T and m")
        return SAMPLE_E, None

    def section(self, number):
        """Area and second moment of an element's section."""
        kind, text = self.project.sections.get(number, (None, ""))
        if kind in ("CN", "TR", "TDBK"):
            v = numbers(text, 6)
            if kind == "CN":
                return v[0] * v[1], v[0] * v[1] ** 3 / 12
            if kind == "TR":
                return math.pi * v[0] ** 2 / 4, math.pi * v[0] ** 4 / 64
            return v[0], v[1]
        raise NotJudged(f"element {number}: the section {kind or 'none'} {text}".rstrip()
                        + " is not one the checker knows (CN, TR, TDBK)")

    def loads_of(self, k, index):
        """The pieces of every load of case k on element `index`."""
        number, _, _ = self.elements[index - 1]
        _, _, length, ex, ey = self.geometry(index)

        def weight():
            _, tlr = self.material(number)
            if tlr is None:
                raise NotJudged(f"element {number} has self weight but no material (TLR)")
            return tlr * self.section(number)[0]

        pieces = []
        for n, kind, values, line in self.project.cases.get(k, {}).get("member", []):
            if n != number:
                continue
            if values is None:
                raise NotJudged(f"the load kind of {line!r}")
            pieces += pieces_of(kind, values, length, ex, ey, weight)
        return pieces

    def check_case(self, k, vux):
        count = len(self.elements)
        text = self.text_of(f".vu{k}")
        if text is None:
            return
        try:
            vu_tokens, beyond = read_numbers(text, f".vu{k}", 27 * count)
        except NotJudged as e:
            self.expect(False, f"case {k}: {e}")
            return
        # numbers past the last element, which zulpost does not read, are an
        # element too many; text there is passed over
        self.expect(len(vu_tokens) == 27 * count and not beyond,
                    f"case {k}: .vu{k} holds {len(vu_tokens) + beyond} numbers, where its {count} "
                    f"{'elements need' if count != 1 else 'element needs'} {27 * count} (27 each)")
        if len(vu_tokens) < 27 * count:
            return
        vu = [[real(t) for t in vu_tokens[27 * i:27 * i + 27]] for i in range(count)]
        half = [[half_unit(t) for t in vu_tokens[27 * i:27 * i + 27]] for i in range(count)]
        for i in range(count):
            if i in vux and vux[i][k - 1] is not None:
                line_number, values = vux[i][k - 1]
                if len(values) != 27:
                    # Zultohop stops at such a line ("dòng nội lực có ít hơn 27 số")
                    self.expect(False, f"case {k} element {i + 1}: .vux line {line_number} is "
                                       f"{'short' if len(values) < 27 else 'long'}: {len(values)} "
                                       "numbers, where a line has 27")
                    continue
                try:
                    for t in values:
                        vux_real(t)
                except NotJudged as e:
                    # Zultohop stops at it
                    self.expect(False, f"case {k} element {i + 1}: .vux line {line_number}: {e}")
                    continue
                self.expect(same_numbers(values, vu_tokens[27 * i:27 * i + 27]),
                            f"case {k} element {i + 1}: .vux line {line_number} and .vu{k} differ")

        # a hinged end carries no moment: it needs nothing but the forces
        for i, (number, _, _) in enumerate(self.elements, 1):
            for end, hinged, at in zip((1, 2), self.project.releases.get(number, (False, False)), (2, 26)):
                if hinged:
                    self.expect(abs(vu[i - 1][at]) <= half[i - 1][at] + 1e-9,
                                f"case {k} element {i}: M {vu[i - 1][at]} at its hinged node {end}")

        # end forces: the station-1 and station-9 triples
        text = self.text_of(f".nl{k}")
        nl = None
        if text is not None:
            try:
                nl = read_records(text, f".nl{k}", 6, "the element index")
            except NotJudged as e:
                self.expect(False, f"case {k}: {e}")
        if nl is not None:
            for i in range(1, count + 1):
                ends = vu_tokens[27 * (i - 1):27 * (i - 1) + 3] + vu_tokens[27 * (i - 1) + 24:27 * i]
                if i not in nl:
                    self.expect(False, f"case {k} element {i}: .nl{k} has no record of it")
                    continue
                self.expect(same_numbers(nl[i], ends),
                            f"case {k} element {i}: .nl{k} {' '.join(nl[i])} is not {' '.join(ends)}")

        loads = {}
        for i in range(1, count + 1):
            try:
                loads[i] = self.loads_of(k, i)
            except NotJudged as e:
                self.skip(f"case {k} element {i}: its loads and forces along it: {e}")
        for i in loads:
            self.check_element(k, i, vu[i - 1], half[i - 1], loads[i])
        reactions, acting = self.check_nodes(k, vu, half)
        if len(loads) == count:
            self.check_frame(k, reactions, acting, loads)
        else:
            self.skip(f"case {k}: the supports against all loads (not every load is known)")
        self.check_displacements(k, vu, half, loads)

    def check_element(self, k, i, v, h, pieces):
        """Each station from the force at node 1 and the element's loads."""
        _, _, length, _, _ = self.geometry(i)
        for s in range(1, STATIONS):
            x = length if s == STATIONS - 1 else s * length / (STATIONS - 1)
            at_load = [p[1] for p in pieces if p[0] == "p" and abs(p[1] - x) <= 1e-9 * length]
            if at_load and s < STATIONS - 1:
                # a point load at the station: the force on either side of it
                sides = [station_forces(v[0:3], pieces, at_load[0], at) for at in (True, False)]
            else:
                sides = [station_forces(v[0:3], pieces, x)]
            bounds = (h[0], h[1], h[2] + x * h[1])
            for c in range(3):
                got = v[3 * s + c]
                tol = bounds[c] + h[3 * s + c] + 1e-9
                self.expect(any(abs(got - side[c]) <= tol for side in sides),
                            f"case {k} element {i} station {s + 1} {'NQM'[c]}: "
                            f"{got} against {sides[0][c]:.4f} from station 1 and the loads")

    def check_nodes(self, k, vu, half):
        """Each node: the forces it exerts on its elements against its load."""
        acting = {n: [0.0] * 6 for n in self.nodes}  # fx fy m and their tolerances
        for i in range(1, len(self.elements) + 1):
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
        for n, fx, fy, mz in self.project.cases.get(k, {}).get("node", []):
            if n not in applied:
                self.skip(f"case {k}: a node load on node {n}, which the frame does not have")
                continue
            for d, value in enumerate((fx, fy, mz)):
                applied[n][d] += value
        reactions = {}
        for n, a in acting.items():
            code = self.project.supports.get(n, "000")
            for d in range(3):
                if code[d] == "1":
                    reactions.setdefault(n, [0.0, 0.0, 0.0])[d] = a[d] - applied[n][d]
                    continue
                self.expect(abs(a[d] - applied[n][d]) <= a[3 + d] + 1e-9,
                            f"case {k} node {n} {('Fx', 'Fy', 'M')[d]}: the elements take "
                            f"{a[d]:.4f} against {applied[n][d]} applied")
        return reactions, acting

    def check_frame(self, k, reactions, acting, loads):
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
        for n, fx, fy, mz in self.project.cases.get(k, {}).get("node", []):
            if n in self.nodes:
                x, y = self.nodes[n]
                force[0] += fx
                force[1] += fy
                force[2] += mz + (y * fx - x * fy)
        for i, pieces in loads.items():
            n1, _, length, ex, ey = self.geometry(i)
            x1, y1 = self.nodes[n1]
            fx, fy, sy = part_load(pieces, length)
            gx, gy = fx * ex[0] + fy * ey[0], fx * ex[1] + fy * ey[1]
            force[0] += gx
            force[1] += gy
            force[2] += y1 * gx - x1 * gy + sy
        for d, name in enumerate(("Fx", "Fy", "M")):
            self.expect(abs(force[d]) <= tolerance[d],
                        f"case {k}: supports and loads leave {force[d]:.4f} of {name}")

    def read_displacements(self, k, text):
        disp = {}
        for n, values in read_records(text, f".cv{k}", 3, "the node number").items():
            disp[n] = ([real(t) for t in values], [half_unit(t) for t in values])
        return disp

    def check_displacements(self, k, vu, half, loads):
        text = self.text_of(f".cv{k}")
        if text is None:
            return
        try:
            disp = self.read_displacements(k, text)
        except NotJudged as e:
            self.expect(False, f"case {k}: {e}")
            return
        missing = [n for n in self.nodes if n not in disp]
        self.expect(not missing, f"case {k}: .cv{k} has no displacement of nodes {missing}")
        prescribed = {}
        for n, dx, dy, rot in self.project.cases.get(k, {}).get("displacement", []):
            prescribed[n] = (dx, dy, rot)
        for n, code in self.project.supports.items():
            if n not in disp:
                continue
            (got, h), want = disp[n], prescribed.get(n, (0.0, 0.0, 0.0))
            for d in range(3):
                if code[d] != "1":
                    if want[d] != 0:
                        self.skip(f"case {k} node {n}: a displacement prescribed in "
                                  f"{('x', 'y', 'rotation')[d]}, which is free there")
                    continue
                if d == 2 and want[d] != 0:
                    # nothing in the programs draws a prescribed rotation: its size is what is known
                    self.skip(f"case {k} node {n}: the sign of the prescribed rotation "
                              "(its size is checked)")
                    ok = abs(abs(got[d]) - abs(want[d])) <= h[d] + 1e-12
                else:
                    ok = abs(got[d] - want[d]) <= h[d] + 1e-12
                self.expect(ok, f"case {k} node {n} {('dx', 'dy', 'rotation')[d]}: {got[d]} "
                                f"against {want[d]} at the support")
        for i, pieces in loads.items():
            n1, n2, _, _, _ = self.geometry(i)
            if n1 in disp and n2 in disp:
                try:
                    self.check_deformation(k, i, disp, vu[i - 1], half[i - 1], pieces)
                except NotJudged as e:
                    self.skip(f"case {k} element {i}: its end displacements: {e}")

    def check_deformation(self, k, i, disp, v, h, pieces):
        number, n1, n2 = self.elements[i - 1]
        _, _, length, ex, ey = self.geometry(i)
        e, _ = self.material(number)
        area, inertia = self.section(number)
        ea, ei = e * area, e * inertia
        hinge1, hinge2 = self.project.releases.get(number, (False, False))  # their moments: check_case
        u, uh = [], []
        for n in (n1, n2):
            (dx, dy, rot), (hx, hy, hr) = disp[n]
            u += [dx * ex[0] + dy * ex[1], dx * ey[0] + dy * ey[1], rot]
            uh += [hx * abs(ex[0]) + hy * abs(ex[1]), hx * abs(ey[0]) + hy * abs(ey[1]), hr]
        L = length
        int_n, int_m, int_xm, int_lm = integrals(v[0:3], pieces, L)
        # what the rounding of station 1 (n1, q1, m1) can move each integral by
        hn, hq, hm = h[0:3]
        where = f"case {k} element {i}"
        self.expect(abs(u[3] - u[0] - int_n / ea) <= uh[3] + uh[0] + hn * L / ea + 1e-12,
                    f"{where}: stretch {u[3] - u[0]:.6f} against {int_n / ea:.6f} from N")
        if not hinge1 and not hinge2:
            self.expect(abs(u[5] - u[2] - int_m / ei)
                        <= uh[5] + uh[2] + (hm * L + hq * L * L / 2) / ei + 1e-12,
                        f"{where}: turn {u[5] - u[2]:.6f} against {int_m / ei:.6f} from M")
        if not hinge1:
            # v2 = v1 + L theta1 + the integral of (L - x) M / EI
            self.expect(abs(u[4] - u[1] - L * u[2] - int_lm / ei)
                        <= uh[4] + uh[1] + L * uh[2] + (hm * L * L / 2 + hq * L ** 3 / 6) / ei + 1e-12,
                        f"{where}: sideways move {u[4] - u[1] - L * u[2]:.6f} beyond the turn at "
                        f"node 1 against {int_lm / ei:.6f} from M")
        elif not hinge2:
            # v1 = v2 - L theta2 + the integral of x M / EI
            self.expect(abs(u[4] - u[1] - L * u[5] + int_xm / ei)
                        <= uh[4] + uh[1] + L * uh[5] + (hm * L * L / 2 + hq * L ** 3 / 3) / ei + 1e-12,
                        f"{where}: sideways move {u[4] - u[1] - L * u[5]:.6f} beyond the turn at "
                        f"node 2 against {-int_xm / ei:.6f} from M")

    def run(self):
        count = len(self.elements)
        for number, n1, n2 in self.elements:
            for n in (n1, n2):
                if n not in self.nodes:
                    raise NotJudged(f"element {number} names node {n}, which NUT does not have")
        # per member of .vux: its header, then one line per case
        vux = {}
        text = self.text_of(".vux")
        lines = vux_lines(text) if text is not None else []
        order = []
        i = 0
        cases = self.project.case_count

        def header(line):
            # "# name length", as Zultohop takes a header: a line whose first
            # character past blanks and tabs is "#"; the length is the rest of
            # the line after the name. One that begins so but whose first field
            # is not "#" alone, or with a tab inside, is no header: Zultohop
            # stops there (NO_HEADER).
            if not line.lstrip(" \t").startswith("#"):
                return None
            fields = split_fields(line, 3)
            inner = line.strip("".join(chr(c) for c in range(33)))
            return fields if fields[0] == "#" and "\t" not in inner else NO_HEADER

        while i < len(lines):
            fields = header(lines[i])
            i += 1
            if not fields:
                continue
            if fields is NO_HEADER:
                self.expect(False, f".vux line {i}: a line beginning with '#' that is no "
                                   f"member's header ('#', name and length between blanks)")
                return self.failures
            order.append(fields[1])
            # (line number, values) of each case, None where the member ends before it
            found = []
            while (len(found) < cases and i < len(lines) and vux_fields(lines[i])
                   and not header(lines[i])):
                found.append((i + 1, vux_fields(lines[i])))
                i += 1
            if len(found) < cases:
                self.expect(False, f".vux member {fields[1]} (line {i - len(found)}) ends before "
                                   f"the line of case {len(found) + 1}")
            vux[len(order) - 1] = found + [None] * (cases - len(found))
            try:
                written = vux_real(fields[2])
            except NotJudged as e:
                # Zultohop stops there
                self.expect(False, f".vux line {i - len(found)}: the header's length {e}")
                continue
            if len(order) <= count:
                _, _, length, _, _ = self.geometry(len(order))
                self.expect(abs(written - length) <= half_unit(fields[2]) + 1e-12 * length,
                            f".vux member {fields[1]}: length {fields[2]} against {length}")
        if any(vux_fields(line) for line in lines):
            self.expect(order == [str(e[0]) for e in self.elements],
                        f".vux members {order} are not the elements in order")
        for k in range(1, cases + 1):
            if k not in self.project.cases:
                self.skip(f"case {k}: no TH TAI line")
            self.check_case(k, vux)
        return self.failures


def say(lines):
    """Prints the lines; a reader that stops reading (| head) ends them."""
    try:
        for line in lines:
            print(line)
        sys.stdout.flush()
    except BrokenPipeError:
        # what is left unwritten goes nowhere, without a complaint at exit
        os.dup2(os.open(os.devnull, os.O_WRONLY), sys.stdout.fileno())


def main():
    if sys.argv[1:] in (["--help"], ["-h"]):
        say([__doc__.strip()])
        return 0
    if len(sys.argv) != 2:
        print(__doc__.splitlines()[2].strip(), file=sys.stderr)
        return 2
    try:
        checker = Checker(sys.argv[1])
        failures = checker.run()
    except OSError as e:
        print(f"cannot be checked: {file_trouble(e, e.filename or sys.argv[1])}", file=sys.stderr)
        return 1
    except NotJudged as e:
        print(f"cannot be checked: {e}", file=sys.stderr)
        return 1
    say(failures + [f"not judged: {text}" for text in checker.not_judged]
        + [f"{checker.checks - len(failures)} of {checker.checks} checks hold"])
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
