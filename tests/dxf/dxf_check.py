#!/usr/bin/python3
"""Checks DXF drawings written by zuldxf with an independent reader.

  dxf_check.py FILE.dxf ...              check drawings
  dxf_check.py --run ZULDXF PROJECT ...  run zuldxf on each project folder (a
                                         copy, with its zulin.sys) and check
                                         the drawing it writes
  dxf_check.py --png OUT.png FILE.dxf    also render a drawing (needs matplotlib)
  dxf_check.py --planted ZULDXF SOURCE   run zuldxf on copies of projects of
                                         the tree SOURCE with a line of an input
                                         replaced (the PLANTED rows): each is
                                         drawn and checked, with what the row
                                         wants of its drawing, or refused with
                                         the row's message

A drawing passes when ezdxf reads it strictly, its audit finds no error and
fixes nothing, and the raw checks hold: CR LF after every line, no trailing
blanks, sections HEADER, TABLES, BLOCKS, ENTITIES in this order, EOF last,
every layer's line type defined in the LTYPE table, nothing of no size
(every circle and arc of a positive radius, every text of a positive
height, every line of some length, no dimension that measures 0),
dimension blocks "*D0".."*Dn-1" without gaps, each named by exactly one
DIMENSION entity, and the header's $EXTMIN/$EXTMAX take in everything the
reader finds drawn (its own bounding box, dimension blocks included) without
being much larger, while $LIMMIN/$LIMMAX keep the A3 sheet.

The header's extents must also be exactly those of what is drawn, rounded
outwards to tenths, worked out here apart from the writer: the reader's own
box of every entity but the texts (dimension blocks drawn in place), and for
a text, whose size the reader can only guess from some font, the box the
drawing promises: every character as wide as the text is high, a quarter of
the height below the baseline, at its first point and, when it is aligned,
at its alignment point too.
"""
import glob
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

import ezdxf


def raw_problems(data):
    out = []
    if data.replace(b"\r\n", b"").count(b"\n") or data.replace(b"\r\n", b"").count(b"\r"):
        out.append("a line does not end in CR LF")
    if not data.endswith(b"\r\n"):
        out.append("the file does not end in CR LF")
    lines = data.split(b"\r\n")[:-1]
    if any(l.endswith((b" ", b"\t")) or b"\t" in l for l in lines):
        out.append("tab or trailing blank")
    if len(lines) % 2:
        return out + ["odd number of lines"]
    pairs = []
    for i in range(0, len(lines), 2):
        try:
            pairs.append((int(lines[i]), lines[i + 1]))
        except ValueError:
            return out + ["line %d is no group code: %r" % (i + 1, lines[i])]
    sections, section = [], None
    blocks, dims = [], []
    for k, (code, value) in enumerate(pairs):
        if code == 0 and value == b"SECTION":
            nxt = pairs[k + 1] if k + 1 < len(pairs) else (None, None)
            section = nxt[1].decode("latin-1") if nxt[0] == 2 else "?"
            sections.append(section)
        if code == 0 and value in (b"BLOCK", b"DIMENSION"):
            name = None
            for c, v in pairs[k + 1:]:
                if c == 0:
                    break
                if c == 2:
                    name = v.decode("latin-1")
                    break
            if name and re.fullmatch(r"\*D\d+", name):
                (blocks if value == b"BLOCK" else dims).append(name)
            elif value == b"DIMENSION":
                out.append("DIMENSION without a block name")
    if sections != ["HEADER", "TABLES", "BLOCKS", "ENTITIES"]:
        out.append("sections %s" % sections)
    if not pairs or pairs[-1] != (0, b"EOF"):
        out.append("EOF is not the last group")
    expected = ["*D%d" % i for i in range(len(blocks))]
    if sorted(blocks, key=lambda s: int(s[2:])) != expected or len(set(blocks)) != len(blocks):
        out.append("dimension blocks not numbered 0..n-1 without gaps: %s" % blocks)
    if sorted(dims) != sorted(blocks):
        out.append("DIMENSION names %s do not match the blocks %s" % (sorted(dims), sorted(blocks)))
    return out


def linetype_problems(doc):
    """A layer may only name a line type that the LTYPE table defines."""
    defined = {lt.dxf.name.upper() for lt in doc.linetypes}
    return ["layer %r: line type %r is not defined" % (layer.dxf.name, layer.dxf.linetype)
            for layer in doc.layers if layer.dxf.linetype.upper() not in defined]


def size_problems(doc):
    """Nothing of no size: a stricter reader refuses a circle or an arc
    without a positive radius or a text without a positive height, and a line
    of no length or a dimension that measures 0 shows nothing."""
    out = []
    # the blocks, the model space's own among them
    for layout in doc.blocks:
        for e in layout:
            kind = e.dxftype()
            if kind in ("CIRCLE", "ARC") and not e.dxf.radius > 0:
                out.append("%s on layer %r with radius %s" % (kind, e.dxf.layer, e.dxf.radius))
            if kind == "TEXT" and not e.dxf.height > 0:
                out.append("TEXT %r on layer %r with height %s" % (e.dxf.text, e.dxf.layer, e.dxf.height))
            if kind == "LINE" and tuple(e.dxf.start) == tuple(e.dxf.end):
                out.append("LINE on layer %r of no length at %s" % (e.dxf.layer, tuple(e.dxf.start)))
            if kind == "DIMENSION" and (tuple(e.dxf.defpoint2) == tuple(e.dxf.defpoint3)
                                        or e.dxf.get("text", "").strip() in ("0", "-0")):
                out.append("DIMENSION %s measuring 0 (text %r)" % (e.dxf.geometry, e.dxf.get("text", "")))
    return out


def extents_problems(doc):
    """A reader that trusts the header extents shows what lies between them."""
    from ezdxf import bbox
    out = []
    head = doc.header
    if head.get("$LIMMIN") is None or tuple(head.get("$LIMMIN"))[:2] != (0, 0) \
            or head.get("$LIMMAX") is None or tuple(head.get("$LIMMAX"))[:2] != (420, 297):
        out.append("drawing limits %s %s are not the A3 sheet" % (head.get("$LIMMIN"), head.get("$LIMMAX")))
    lo, hi = head.get("$EXTMIN"), head.get("$EXTMAX")
    if lo is None or hi is None:
        return out + ["no header extents"]
    drawn = bbox.extents(doc.modelspace())
    if not drawn.has_data:
        return out
    dmin, dmax = drawn.extmin, drawn.extmax
    width, height = dmax[0] - dmin[0], dmax[1] - dmin[1]
    # Written to tenths, rounded outwards.
    if lo[0] > dmin[0] + 0.05 or lo[1] > dmin[1] + 0.05 or hi[0] < dmax[0] - 0.05 or hi[1] < dmax[1] - 0.05:
        out.append("header extents %s %s leave out part of the drawing %s %s" % (lo, hi, dmin, dmax))
    # Room for text boxes taken generously, not a sheet of empty paper.
    slack = (dmin[0] - lo[0], dmin[1] - lo[1], hi[0] - dmax[0], hi[1] - dmax[1])
    if max(slack[0], slack[2]) > 0.25 * width + 5 or max(slack[1], slack[3]) > 0.25 * height + 5:
        out.append("header extents %s %s much larger than the drawing %s %s" % (lo, hi, dmin, dmax))
    return out


def shown_length(text):
    """Characters a TEXT shows: %%u and %%o none, %%c, %%d, %%p, %%% one."""
    n, i = 0, 0
    while i < len(text):
        if text.startswith("%%", i) and i + 2 < len(text):
            n += text[i + 2].lower() not in "uo"
            i += 3
        else:
            n += 1
            i += 1
    return n


def text_corners(e):
    h = e.dxf.height
    w = shown_length(e.dxf.text) * h * e.dxf.get("width", 1.0)
    a = math.radians(e.dxf.get("rotation", 0.0))
    c, s = math.cos(a), math.sin(a)
    out = []

    def box(x, y, left, bottom, top):
        for dx in (left, left + w):
            for dy in (bottom, top):
                out.append((x + dx * c - dy * s, y + dx * s + dy * c))

    box(e.dxf.insert[0], e.dxf.insert[1], 0, -h / 4, h)
    halign, valign = e.dxf.get("halign", 0), e.dxf.get("valign", 0)
    if (halign or valign) and e.dxf.hasattr("align_point"):
        left, bottom, top = 0, -h / 4, h
        if halign in (1, 4):
            left = -w / 2
        if halign == 2:
            left = -w
        if halign == 4 or valign == 2:
            bottom, top = -h / 2, h / 2
        if valign == 1:
            bottom = 0
        if valign == 3:
            bottom, top = -h, 0
        box(e.dxf.align_point[0], e.dxf.align_point[1], left, bottom, top)
    return out


def drawn_corners(doc, entities, out, others):
    """Text corners and dimension points into `out`, other entities into `others`."""
    for e in entities:
        kind = e.dxftype()
        if kind == "TEXT":
            out += text_corners(e)
        elif kind == "DIMENSION":
            for name in ("defpoint", "text_midpoint", "defpoint2", "defpoint3"):
                p = e.dxf.get(name)
                out.append((p[0], p[1]))
            drawn_corners(doc, doc.blocks.get(e.dxf.geometry), out, others)
        else:
            others.append(e)


def exact_extents_problems(doc):
    from ezdxf import bbox
    corners, others = [], []
    drawn_corners(doc, doc.modelspace(), corners, others)
    box = bbox.extents(others)
    if box.has_data:
        corners += [(box.extmin.x, box.extmin.y), (box.extmax.x, box.extmax.y)]
    if not corners:
        return []
    xs, ys = [p[0] for p in corners], [p[1] for p in corners]
    down = lambda v: math.floor(v * 10 + 1e-6) / 10
    up = lambda v: math.ceil(v * 10 - 1e-6) / 10
    want = ((down(min(xs)), down(min(ys))), (up(max(xs)), up(max(ys))))
    head = doc.header
    got = (tuple(head.get("$EXTMIN"))[:2], tuple(head.get("$EXTMAX"))[:2])
    if any(abs(g - w) > 1e-9 for gp, wp in zip(got, want) for g, w in zip(gp, wp)):
        return ["header extents %s %s are not those of what is drawn %s %s" % (got + want)]
    return []


def check(path):
    with open(path, "rb") as f:
        data = f.read()
    problems = raw_problems(data)
    try:
        doc = ezdxf.readfile(path, errors="strict")
        auditor = doc.audit()
        for e in auditor.errors:
            problems.append("audit error: %s" % e.message)
        for e in auditor.fixes:
            problems.append("audit fix: %s" % e.message)
        problems += linetype_problems(doc)
        problems += size_problems(doc)
        problems += extents_problems(doc)
        problems += exact_extents_problems(doc)
    except Exception as e:  # the reader refused the file
        problems.append("ezdxf: %s: %s" % (type(e).__name__, e))
    for p in problems:
        print("%s: %s" % (path, p))
    return not problems


def run_zuldxf(zuldxf, folder, judge, plant=None):
    """zuldxf on a copy of a project folder (with `plant` applied to the copy's
    project, the path of its .zul) and its zulin.sys; what `judge` says of the
    run (the project's path, the run) is returned."""
    with tempfile.TemporaryDirectory() as tmp:
        work = os.path.join(tmp, os.path.basename(os.path.normpath(folder)))
        shutil.copytree(folder, work)
        project = sorted(glob.glob(os.path.join(work, "*.zul")))[0]
        if plant:
            plant(project)
        with open(os.path.join(work, "zulin.sys"), "wb") as f:
            f.write(project.encode() + b"\r\n")
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen")
        run = subprocess.run([os.path.abspath(zuldxf)], cwd=work, env=env, capture_output=True)
        return judge(project, run)


def run_projects(zuldxf, folders):
    def judge(project, run):
        if run.returncode != 0:
            print("%s: zuldxf ended with %d: %s" % (project, run.returncode, run.stderr.decode(errors="replace")))
            return False
        return check(project[: -len(".zul")] + ".dxf")

    ok = True
    for folder in folders:
        ok = run_zuldxf(zuldxf, folder, judge) and ok
    return ok


# A project (the sample of examples/ or a fixture) with one line of an input
# replaced (or a few, joined with CR LF): the project's folder, the file's
# extension, the line (from 1), the text it holds and the text put there.
# The sample is drawn at 1:50, its sections at 1:20, KTC 2.5, on the layers
# "0", "Thep", "Text", "Defpoints", "Gchan"; its beam line ends at x 6.15 and
# level 3.6, so its section sheet is anchored at (123, 72): section slot a
# (beams from 1, then columns from 1) has its top-left corner 80 a right of
# x 153 for a beam, 400 further for a column.
# Its beam line 0.22 x 0.5 is cut at 0.15, 3 and 5.55: the first and the last
# cut cross the same bars, so it has two sections, 1-1 and 2-2 (a beam
# section's title ends in a blank); its columns C1 (line 24) and C2 (line 34)
# share a section. A round column D across, drawn at 1:20, has the outline
# radius D x 1000 / 40 and the stirrup ring 20 mm inside it, 1 unit less: a
# column 0.04 across or less has no room for the ring.
# A section's dimensions read its sides in whole millimetres: a side under
# half a millimetre would read 0, and the section is not drawn.
# A rectangular section's stirrup lies 20 mm, 1 unit at 1:20, inside its
# outline: a beam or a column 40 mm wide or deep has none.
# A row wants the circles drawn off the text layer (layer, radius), the
# sections' titles and the texts of the dimensions (the frame's: the span
# 6000, the overhangs 150 and 150, the storey 3600; then each beam section's
# width and depth, each column section's two sides or a round one's
# diameter), each in the order written, and how many LINEs are drawn between
# two points on a layer ((layer, x1, y1, x2, y2): count, either way round),
# or the message of a refusal ("{zul}" the project's path) and no drawing; a
# want left out is not checked.
SAMPLE = "examples"
DAYMAY = "tests/dxf/fixtures/daymay"
LIENTUC = "tests/dxfsheet/fixtures/lientuc"
SAMPLE_SLV_STOREY = "1 0.3 0.22 3.1 3.6 0"
SAMPLE_FRAME_DIMENSIONS = ["6000", "150", "150", "3600"]
PLANTED = [
    ("as written", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, SAMPLE_SLV_STOREY,
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"],
      "lines": {("0", 3, 72, 117, 72): 1, ("0", 3, 62, 117, 62): 1}}),
    ("a round column 0.05 across", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0.05 0 3.1 3.6 0",
     {"circles": [("0", 1.25), ("Thep", 0.25)],
      "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u", "%%u4-4%%u"]}),
    ("a round column 0.04 across", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0.04 0 3.1 3.6 0",
     {"circles": [("0", 1.0)], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u", "%%u4-4%%u"]}),
    ("a round column 0.03 across", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "2 0.03 0 3.1 3.6 0",
     {"circles": [("0", 0.75)], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u", "%%u4-4%%u"]}),
    # A beam line of no depth is drawn as its one face line: its span
    # between the supports' faces at x 0.15 and 5.85, at 1:50 from 3 to 117,
    # at its level 72, once.
    ("a beam line D of 0 alone", SAMPLE, "slv", 6, "1 0.5 0.22", "0",
     {"circles": [], "titles": ["%%u1-1%%u"], "lines": {("0", 3, 72, 117, 72): 1}}),
    ("a beam line of depth 0", SAMPLE, "slv", 6, "1 0.5 0.22", "1 0 0.22",
     {"circles": [], "titles": ["%%u1-1%%u"], "lines": {("0", 3, 72, 117, 72): 1}}),
    ("a beam line of width 0", SAMPLE, "slv", 6, "1 0.5 0.22", "1 0.5 0",
     {"circles": [], "titles": ["%%u1-1%%u"]}),
    # Section 1's outline from (233, 72) 2 wide and 25 deep, its stirrup's
    # sides at x 234 and 233 + 2 - 1: one line; section 2 80 to its right.
    ("a beam 40 mm wide", SAMPLE, "slv", 6, "1 0.5 0.22", "1 0.5 0.04",
     {"titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"],
      "lines": {("Thep", 234, 71, 234, 48): 0, ("Thep", 314, 71, 314, 48): 0,
                ("0", 233, 72, 235, 72): 1, ("0", 313, 72, 315, 72): 1}}),
    ("a beam 41 mm wide", SAMPLE, "slv", 6, "1 0.5 0.22", "1 0.5 0.041",
     {"titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"],
      "lines": {("Thep", 234, 71, 234.05, 71): 1, ("Thep", 234, 48, 234.05, 48): 1,
                ("Thep", 234, 71, 234, 48): 1, ("Thep", 234.05, 71, 234.05, 48): 1}}),
    # 11 wide and 2 deep: the stirrup's top and bottom at y 71 and 72 - 2 + 1.
    ("a beam 40 mm deep", SAMPLE, "slv", 6, "1 0.5 0.22", "1 0.04 0.22",
     {"titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"],
      "lines": {("Thep", 234, 71, 243, 71): 0, ("Thep", 314, 71, 323, 71): 0,
                ("0", 233, 72, 244, 72): 1, ("0", 313, 72, 324, 72): 1}}),
    # Column section 1 (C1's, 3-3) from (633, 72), 2 wide and 11 deep.
    ("a column 40 mm wide", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0.04 0.22 3.1 3.6 0",
     {"titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u", "%%u4-4%%u"],
      "lines": {("Thep", 634, 71, 634, 62): 0, ("0", 633, 72, 635, 72): 1, ("0", 633, 61, 635, 61): 1}}),
    ("a column 40 mm deep", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0.3 0.04 3.1 3.6 0",
     {"titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u", "%%u4-4%%u"],
      "lines": {("Thep", 634, 71, 647, 71): 0, ("0", 633, 72, 648, 72): 1}}),
    # The continuous beam, at 1:100 and sections at 1:25 (layers "ENDBLK" for
    # outlines, "BLOCKS" for bars), ends at x 9 and level 0: its section 1
    # from (200, 0), 8 wide and 1.6 deep, its stirrup 0.8 inside.
    ("the continuous beam 40 mm deep", DAYMAY, "slv", 6, "1 0.4 0.2", "1 0.04 0.2",
     {"lines": {("BLOCKS", 200.8, -0.8, 207.2, -0.8): 0, ("ENDBLK", 200, 0, 208, 0): 1}}),
    # Its bottom face 0.0002 below the top, written alike: one face line.
    ("a beam line 0.01 mm deep", SAMPLE, "slv", 6, "1 0.5 0.22", "1 0.00001 0.22",
     {"circles": [], "titles": ["%%u1-1%%u"], "dimensions": SAMPLE_FRAME_DIMENSIONS + ["300", "220"],
      "lines": {("0", 3, 72, 117, 72): 1}}),
    ("a beam line 0.4 mm deep", SAMPLE, "slv", 6, "1 0.5 0.22", "1 0.0004 0.22",
     {"circles": [], "titles": ["%%u1-1%%u"], "dimensions": SAMPLE_FRAME_DIMENSIONS + ["300", "220"]}),
    ("a beam line 0.4 mm wide", SAMPLE, "slv", 6, "1 0.5 0.22", "1 0.5 0.0004",
     {"circles": [], "titles": ["%%u1-1%%u"], "dimensions": SAMPLE_FRAME_DIMENSIONS + ["300", "220"]}),
    # Its depth 0.03 on the sheet: the dimension reads 1, its dimension line
    # written to tenths would be of no length and is left out.
    ("a beam line 0.6 mm deep", SAMPLE, "slv", 6, "1 0.5 0.22", "1 0.0006 0.22",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"],
      "dimensions": SAMPLE_FRAME_DIMENSIONS + ["220", "1", "220", "1", "300", "220"]}),
    ("a round column 0.1 mm across", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0.0001 0 3.1 3.6 0",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"],
      "dimensions": SAMPLE_FRAME_DIMENSIONS + ["220", "500", "220", "500", "300", "220"]}),
    # The outline radius 0.6 / 40 = 0.015, the diameter's dimension 1.
    ("a round column 0.6 mm across", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0.0006 0 3.1 3.6 0",
     {"circles": [("0", 0.015)], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u", "%%u4-4%%u"],
      "dimensions": SAMPLE_FRAME_DIMENSIONS + ["220", "500", "220", "500", "1", "300", "220"]}),
    # A storey of no width is drawn as its one face line: C1's, at its axis
    # x 0, from its foot 0 up to where its faces stop, 3.1 at 1:50: 62.
    ("a storey of width 0", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0 0.22 3.1 3.6 0",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"], "lines": {("0", 0, 0, 0, 62): 1}}),
    ("a storey of kind 3", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "3 3.1 3.6 0",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"], "lines": {("0", 0, 0, 0, 62): 1}}),
    # 0.4 mm is 0.008 at 1:50: its faces 0.004 either side of the axis, two
    # lines, but no section.
    ("a column 0.4 mm wide", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0.0004 0.22 3.1 3.6 0",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"],
      "lines": {("0", -0.004, 0, -0.004, 62): 1, ("0", 0.004, 0, 0.004, 62): 1, ("0", 0, 0, 0, 62): 0}}),
    # A support of the continuous beam (1:50), A at x 0, of no width: its one
    # face line from 0 up to 3.1, 62.
    ("a support of kind 3", LIENTUC, "slv", 27, "1 0.3 0.3 3.1 3.6 0", "3 3.1 3.6 0",
     {"lines": {("0", 0, 0, 0, 62): 1}}),
    ("a column 0.4 mm deep", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0.3 0.0004 3.1 3.6 0",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"]}),
    # Its faces 0.0001 either side of the axis, written alike: one face line.
    ("a column 0.01 mm wide", SAMPLE, "slv", 24, SAMPLE_SLV_STOREY, "1 0.00001 0.22 3.1 3.6 0",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"], "lines": {("0", 0, 0, 0, 62): 1}}),
    # Column section 1 (C1's, 3-3) from (633, 72), 4 wide and 11 deep, its
    # corner bar B1 2 inside, at (635, 70): the right face 4 - 2 - 2 = 0 to
    # its right, so with 2 bars the second, on the right face, lies on the
    # first, and the two lines that cross the section between them (B1 to
    # B2, then B1 to B2 again as the bottom-left to the top-right bar) are
    # of no length. Its outline and stirrup (1 inside) are drawn.
    ("a column 80 mm wide with 2 bars", SAMPLE, "slv", 24,
     SAMPLE_SLV_STOREY + "\r\nTHEP 1\r\n6 16 0 3.6 4 1", "1 0.08 0.22 3.1 3.6 0\r\nTHEP 1\r\n6 16 0 3.6 2 1",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u", "%%u4-4%%u"],
      "lines": {("Text", 635, 70, 635, 70): 0, ("0", 633, 72, 637, 72): 1, ("Thep", 634, 71, 636, 71): 1}}),
    ("KTC=0", SAMPLE, "zul", 55, "TLK=50 TLMC=20 KTC=2.5", "TLK=50 TLMC=20 KTC=0",
     {"refused": "Chiều cao chữ KTC phải lớn hơn 0 (0) ở file {zul}, dòng 55"}),
    ("a negative KTC", SAMPLE, "zul", 55, "TLK=50 TLMC=20 KTC=2.5", "TLK=50 TLMC=20 KTC=-2.5",
     {"refused": "Chiều cao chữ KTC phải lớn hơn 0 (-2.5) ở file {zul}, dòng 55"}),
    ("a KTC written 0 to thousandths", SAMPLE, "zul", 55, "TLK=50 TLMC=20 KTC=2.5", "TLK=50 TLMC=20 KTC=0.0004",
     {"refused": "Chiều cao chữ KTC quá nhỏ để vẽ: dưới 0.001 đơn vị bản vẽ (0.0004) ở file {zul}, dòng 55"}),
    # A leg of a bar in the steel schedule is 2 x KTC long: 0.001 at 0.0005,
    # which can be written with both ends alike.
    ("a KTC of 0.0005", SAMPLE, "zul", 55, "TLK=50 TLMC=20 KTC=2.5", "TLK=50 TLMC=20 KTC=0.0005",
     {"refused": "Chiều cao chữ KTC quá nhỏ để vẽ: dưới 0.001 đơn vị bản vẽ (0.0005) ở file {zul}, dòng 55"}),
    ("the smallest KTC", SAMPLE, "zul", 55, "TLK=50 TLMC=20 KTC=2.5", "TLK=50 TLMC=20 KTC=0.001",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"]}),
    # The steel schedule of the sample's one column section stands in the
    # column grid's second row: from x 123 + 510 = 633 and y 72 - 80 = -8,
    # the rows 10 high below a header 20 high, the shape column from x 668.
    # Its closed stirrups, items 5 and 7, have their sides KTC inside their
    # rows: with KTC 5 the row from -78 to -68 draws the bottom side
    # (693, -73)-(718, -73), the top side (693, -73)-(720.5, -73), the right
    # side (718, -73)-(718, -70.5) and a left side of no length at
    # (693, -73), not written; the row from -98 to -88 the same 20 lower.
    ("a KTC of 5", SAMPLE, "zul", 55, "TLK=50 TLMC=20 KTC=2.5", "TLK=50 TLMC=20 KTC=5",
     {"circles": [], "titles": ["%%u1-1 %%u", "%%u2-2 %%u", "%%u3-3%%u"],
      "lines": {("Thep", 693, -73, 693, -73): 0, ("Thep", 693, -93, 693, -93): 0,
                ("Thep", 693, -73, 718, -73): 1, ("Thep", 693, -73, 720.5, -73): 1,
                ("Thep", 718, -73, 718, -70.5): 1,
                ("Thep", 693, -93, 718, -93): 1, ("Thep", 693, -93, 720.5, -93): 1,
                ("Thep", 718, -93, 718, -90.5): 1}}),
]


def replace_line(path, number, old, new):
    """Lines from `number` on, `old` (several joined with CR LF), replaced by `new`."""
    with open(path, "rb") as f:
        lines = f.read().split(b"\r\n")
    count = len(old.split("\r\n"))
    if lines[number - 1:number - 1 + count] != old.encode().split(b"\r\n"):
        raise SystemExit("%s line %d is %r, not %r" % (path, number, lines[number - 1:number - 1 + count], old))
    lines[number - 1:number - 1 + count] = [new.encode()]
    with open(path, "wb") as f:
        f.write(b"\r\n".join(lines))


def drawn_as_wanted(path, want):
    """What the row wants of the drawing: its circles off the text layer, its
    section titles, its dimensions' texts."""
    doc = ezdxf.readfile(path)
    text_layer = "Text"
    got = {
        "circles": [(e.dxf.layer, round(e.dxf.radius, 6)) for e in doc.modelspace()
                    if e.dxftype() == "CIRCLE" and e.dxf.layer != text_layer],
        "titles": [e.dxf.text for e in doc.modelspace()
                   if e.dxftype() == "TEXT" and e.dxf.layer == "Gchan" and e.dxf.text.startswith("%%u")],
        "dimensions": [e.dxf.text for e in doc.modelspace() if e.dxftype() == "DIMENSION"],
    }
    if "lines" in want:
        drawn = {}
        for e in doc.modelspace():
            if e.dxftype() == "LINE":
                ends = sorted((round(p.x, 3), round(p.y, 3)) for p in (e.dxf.start, e.dxf.end))
                key = (e.dxf.layer,) + ends[0] + ends[1]
                drawn[key] = drawn.get(key, 0) + 1
        got["lines"] = {}
        for (layer, x1, y1, x2, y2) in want["lines"]:
            ends = sorted([(x1, y1), (x2, y2)])
            got["lines"][(layer, x1, y1, x2, y2)] = drawn.get((layer,) + ends[0] + ends[1], 0)
    return ["%s %s, not %s" % (key, got[key], want[key]) for key in got if key in want and got[key] != want[key]]


def run_planted(zuldxf, source):
    ok = True
    for name, folder, ext, number, old, new, want in PLANTED:
        def plant(project):
            replace_line(project[: -len(".zul")] + "." + ext, number, old, new)

        def judge(project, run):
            said = run.stderr.decode(errors="replace")
            drawing = project[: -len(".zul")] + ".dxf"
            if "refused" in want:
                message = want["refused"].replace("{zul}", project)
                if run.returncode == 0 or said != message + "\n" or os.path.exists(drawing):
                    print("%s: zuldxf ended with %d and said %r, not %r, or left a drawing"
                          % (name, run.returncode, said, message))
                    return False
                return True
            if run.returncode != 0:
                print("%s: zuldxf ended with %d: %s" % (name, run.returncode, said))
                return False
            problems = drawn_as_wanted(drawing, want)
            for p in problems:
                print("%s: %s" % (name, p))
            return check(drawing) and not problems

        ok = run_zuldxf(zuldxf, os.path.join(source, folder), judge, plant) and ok
    return ok


def render(png, path):
    import matplotlib
    matplotlib.use("Agg")
    import matplotlib.pyplot as plt
    from ezdxf.addons.drawing import Frontend, RenderContext
    from ezdxf.addons.drawing.matplotlib import MatplotlibBackend
    doc = ezdxf.readfile(path)
    fig = plt.figure(figsize=(16, 10), dpi=100)
    ax = fig.add_axes([0, 0, 1, 1])
    Frontend(RenderContext(doc), MatplotlibBackend(ax)).draw_layout(doc.modelspace(), finalize=True)
    fig.savefig(png, facecolor="black")


def main(argv):
    if len(argv) >= 3 and argv[0] == "--run":
        return 0 if run_projects(argv[1], argv[2:]) else 1
    if len(argv) == 3 and argv[0] == "--planted":
        return 0 if run_planted(argv[1], argv[2]) else 1
    if len(argv) == 3 and argv[0] == "--png":
        ok = check(argv[2])
        render(argv[1], argv[2])
        return 0 if ok else 1
    if not argv:
        print(__doc__)
        return 2
    ok = True
    for path in argv:
        ok = check(path) and ok
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
