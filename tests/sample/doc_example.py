#!/usr/bin/env python3
"""Checks the examples of docs/result-files.md and docs/data-file.md.

    doc_example.py RESULT_FILES_MD ZULTOOL ZULTOHOP ZULDXF

The data-file page is data-file.md beside RESULT_FILES_MD.

Writes every block of the result-files page that an HTML comment
"<!-- file: NAME -->" names into a scratch folder, then:
- `zultool edit - vidu.zul < vidu.txt` must write the project data file the
  page shows, line for line;
- check_results.py (beside this script) must find the page's result files in
  balance with that project and with their displacements;
- run as the README says, in that folder with its zulin.sys, Zultohop and
  zuldxf must end with status 0 and write their files, and zulpost (through
  `zultool post-open`) must open the project without a message;
- every stirrup spacing that the drawing writes ("a" and the spacing in mm)
  must be a spacing of a stirrup run of the page's vidu.slv: a run that the
  drawing wants and the file does not give reads as spacing 0;
- the ends of every stirrup run of a cantilever in vidu.slv (a beam line's
  runs past its spans' three each) are drawn as stirrups, lines straight
  across the beam on the bar layer, and the stirrup counts the drawing
  labels ("N%%cD") are all in the block below: the cantilever's runs have
  none;
- each line of the block "<!-- drawing texts: vidu.dxf -->" (the labels of
  the stirrup zones and the bar schedule's lengths and weights, worked out
  on the page) must be the text of a TEXT entity of vidu.dxf, its blanks
  at either end left out;
- the block "<!-- checker output: the gable, PHANBOTT per projection -->":
  the gable of tests/sample/gable analysed by examples/tools/make_results.py
  with its PHANBOTT loads per length of the projection (each intensity taken
  as the same force spread over the element's length) must fail
  check_results.py, and each line of the block but "…" must be a line of
  what the checker prints.
On the data-file page, every script "<!-- file: NAME.txt -->" is run as
`zultool edit - NAME.zul < NAME.txt`, and each block "<!-- part of:
NAME.zul -->" must be lines that follow each other in the file it writes.
Exit status 0 when all of these hold.
"""
import glob
import math
import os
import re
import shutil
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def lines_of(text):
    return text.replace("\r\n", "\n").split("\n")


def slv_runs(text):
    """The stirrup runs of a design-results file (page's form): for each beam
    line its support count and its runs, and the runs of every column; a run
    is its fields as written."""
    lines = [l.strip() for l in lines_of(text)]
    beams, columns = (int(v) for v in lines[1].split()[:2])
    beam_runs, column_runs = [], []
    i = 2

    def counted():
        """The item lines after a count line ("WORD count")."""
        nonlocal i
        count = max(int(lines[i].split()[1]), 0)
        items = [lines[i + 1 + k].split() for k in range(count)]
        i += 1 + count
        return items

    for _ in range(beams):
        i += 4  # lines A to D
        counted()  # bars
        counted()  # side bars
        runs = counted()
        beam_runs.append((len(counted()), runs))  # supports
        i += 1  # closing line
    for _ in range(columns):
        storeys = int(lines[i + 1].split()[3])
        i += 2 + storeys
        counted()  # bars
        column_runs += counted()
        i += 1
    return beam_runs, column_runs


def slv_spacings(text):
    """The spacings of every stirrup run of a design-results file (page's form)."""
    beam_runs, column_runs = slv_runs(text)
    return {int(run[4]) for _, runs in beam_runs for run in runs} | {int(run[4]) for run in column_runs}


def cantilever_run_ends(text):
    """The x of both ends of every beam run past its spans' three runs each."""
    return sorted({float(run[k]) for supports, runs in slv_runs(text)[0]
                   for run in runs[3 * max(supports - 1, 0):] for k in (2, 3)})


def dxf_vertical_lines(path, layer):
    """The x of every LINE on `layer` of a drawing that runs straight up or down."""
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    xs, entity, values = set(), None, {}
    for code, value in zip(lines[0::2] + ["0"], lines[1::2] + ["EOF"]):
        code = code.strip()
        if code == "0":
            if entity == "LINE" and values.get("8") == layer and values.get("10") == values.get("11"):
                xs.add(float(values["10"]))
            entity, values = value, {}
        elif code in ("8", "10", "11"):
            values[code] = value
    return xs


def dxf_texts(path):
    with open(path, "rb") as f:
        lines = f.read().decode("latin-1").split("\r\n")
    texts, in_text = [], False
    for code, value in zip(lines[0::2], lines[1::2]):
        code = code.strip()
        if code == "0":
            in_text = value == "TEXT"
        elif in_text and code == "1":
            texts.append(value)
    return texts


def run_programs(d, zultool, zultohop, zuldxf, drawing_texts=None):
    """The README's road in folder d; the failures found. drawing_texts:
    texts that vidu.dxf must hold."""
    failures = []
    with open(os.path.join(d, "zulin.sys"), "w", newline="") as f:
        f.write(os.path.join(d, "vidu.zul") + "\r\n")
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(d, "config"))
    for program, written in ((zultohop, "vidu.bdb"), (zuldxf, "vidu.dxf")):
        run = subprocess.run([program], cwd=d, env=env, capture_output=True)
        if run.returncode != 0 or not os.path.exists(os.path.join(d, written)):
            failures.append(f"{os.path.basename(program)} ended with {run.returncode}: "
                            + run.stderr.decode(errors="replace").strip())
    run = subprocess.run([zultool, "post-open", os.path.join(d, "vidu.zul")], cwd=d, env=env,
                         capture_output=True)
    if run.returncode != 0 or run.stderr.strip():
        failures.append(f"zulpost's opening ended with {run.returncode}: "
                        + run.stderr.decode(errors="replace").strip())
    if os.path.exists(os.path.join(d, "vidu.dxf")):
        with open(os.path.join(d, "vidu.slv"), encoding="ascii") as f:
            given = slv_spacings(f.read())
        drawn = {int(t[1:]) for t in dxf_texts(os.path.join(d, "vidu.dxf"))
                 if re.fullmatch(r"a-?\d+", t)}
        if not drawn <= given:
            failures.append(f"the drawing labels stirrup spacings {sorted(drawn - given)} "
                            f"that vidu.slv does not give (it gives {sorted(given)})")
        texts = {t.strip() for t in dxf_texts(os.path.join(d, "vidu.dxf"))}
        for wanted in drawing_texts or []:
            if wanted not in texts:
                failures.append(f"vidu.dxf holds no text {wanted!r}, which the page shows")
        counts = {t for t in texts if re.fullmatch(r"\d+%%c\d+", t)}
        if drawing_texts is not None and not counts <= set(drawing_texts):
            failures.append(f"vidu.dxf labels stirrup counts {sorted(counts - set(drawing_texts))} "
                            "that the page does not show")
        # The frame scale and the bar layer (the second of LOP VE).
        with open(os.path.join(d, "vidu.zul"), encoding="latin-1") as f:
            block = lines_of(f.read())
        at = [l.strip() for l in block].index("LOP VE")
        scale = int(re.search(r"TLK=(\d+)", block[at + 1]).group(1))
        bar_layer = block[at + 3].split()[0]
        with open(os.path.join(d, "vidu.slv"), encoding="ascii") as f:
            ends = cantilever_run_ends(f.read())
        drawn_x = dxf_vertical_lines(os.path.join(d, "vidu.dxf"), bar_layer)
        for x in ends:
            if not any(abs(x * 1000 / scale - v) < 0.0005 for v in drawn_x):
                failures.append(f"vidu.dxf draws no stirrup across the cantilever at x {x}")
    return failures


def marked_blocks(text, mark):
    """(name, text) of every code block under "<!-- MARK: NAME -->"."""
    return re.findall(r"<!-- " + re.escape(mark) + r": (.+?) -->\n```[a-z]*\n(.*?)```", text, re.S)


def run_of(lines, wanted):
    """Whether `wanted` are lines that follow each other in `lines`."""
    n = len(wanted)
    return any(lines[i:i + n] == wanted for i in range(len(lines) - n + 1))


def data_file_page(page, zultool):
    """The data-file page's scripts and the lines they must write; the failures found."""
    with open(page, encoding="utf-8") as f:
        text = f.read()
    failures = []
    with tempfile.TemporaryDirectory() as d:
        for name, script in marked_blocks(text, "file"):
            if not name.endswith(".txt"):
                continue
            made = os.path.join(d, name[:-4] + ".zul")
            run = subprocess.run([zultool, "edit", "-", made], input=script.encode(),
                                 capture_output=True, env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
            if run.returncode != 0:
                failures.append(f"{name}: zultool edit failed: " + run.stderr.decode(errors="replace"))
        parts = marked_blocks(text, "part of")
        for name, part in parts:
            path = os.path.join(d, name)
            if not os.path.exists(path):
                failures.append(f"no script of the page writes {name}")
                continue
            with open(path, encoding="latin-1") as f:
                made = lines_of(f.read())
            if not run_of(made, lines_of(part.rstrip("\n"))):
                failures.append(f"{name} does not hold the page's lines:\n{part}written:\n" + "\n".join(made))
        if not parts:
            failures.append("the data-file page shows no lines a script writes")
    return failures


def per_projection_failures(page_text, checker):
    """The gable analysed with its PHANBOTT loads per length of the projection,
    against the checker output the page shows; the failures found."""
    blocks = marked_blocks(page_text, "checker output")
    shown = [b for name, b in blocks if name == "the gable, PHANBOTT per projection"]
    if not shown:
        return ["the result-files page shows no checker output of the gable per projection"]
    sys.path.insert(0, os.path.join(HERE, "..", "..", "examples", "tools"))
    import make_results as mr

    def per_length(index, values):
        # a force per length of the projection, spread over the element's length
        n1, n2, _, _ = mr.GABLE_ELEMENTS[index - 1]
        (x1, y1), (x2, y2) = mr.GABLE_NODES[n1], mr.GABLE_NODES[n2]
        length = math.hypot(x2 - x1, y2 - y1)
        qx1, qx2, qy1, qy2 = values
        sx, sy = abs(y2 - y1) / length, abs(x2 - x1) / length
        return (qx1 * sx, qx2 * sx, qy1 * sy, qy2 * sy)

    mr.GABLE_CASES = {k: dict(c, member=[(i, kind, per_length(i, v) if kind == "PHANBOTT" else v)
                                         for i, kind, v in c["member"]])
                      for k, c in mr.GABLE_CASES.items()}
    failures = []
    with tempfile.TemporaryDirectory() as d:
        for f in glob.glob(os.path.join(HERE, "gable", "khungmai.*")):
            shutil.copy(f, d)
        mr.write_results(os.path.join(d, "khungmai"), mr.GABLE_NODES, mr.GABLE_ELEMENTS,
                         [mr.analyse_gable(k) for k in sorted(mr.GABLE_CASES)], mr.GABLE_STEEL)
        run = subprocess.run([sys.executable, checker, os.path.join(d, "khungmai.zul")],
                             capture_output=True, text=True)
    printed = run.stdout.splitlines()
    if run.returncode != 1:
        failures.append(f"the checker ended with {run.returncode} on the gable per projection")
    for line in lines_of(shown[0].rstrip("\n")):
        if line != "…" and line not in printed:
            failures.append(f"the checker does not print {line!r} on the gable per projection; it prints:\n"
                            + run.stdout)
    return failures


def main():
    page, zultool, zultohop, zuldxf = (os.path.abspath(a) for a in sys.argv[1:5])
    with open(page, encoding="utf-8") as f:
        page_text = f.read()
    blocks = marked_blocks(page_text, "file")
    with tempfile.TemporaryDirectory() as d:
        for name, text in blocks:
            with open(os.path.join(d, name), "w", encoding="utf-8") as out:
                out.write(text)
        shown = os.path.join(d, "vidu.zul")
        with open(shown, encoding="utf-8") as f:
            page_model = lines_of(f.read())
        made = os.path.join(d, "made", "vidu.zul")
        os.mkdir(os.path.dirname(made))
        with open(os.path.join(d, "vidu.txt"), "rb") as script:
            run = subprocess.run([zultool, "edit", "-", made], stdin=script, capture_output=True,
                                 env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        if run.returncode != 0:
            print("zultool edit failed:", run.stderr.decode(errors="replace"))
            return 1
        with open(made, encoding="latin-1") as f:
            made_model = lines_of(f.read())
        if made_model != page_model:
            print("the page's project data file is not what the script makes:")
            print("\n".join(made_model))
            return 1
        checker = os.path.join(HERE, "check_results.py")
        if subprocess.run([sys.executable, checker, shown]).returncode != 0:
            return 1
        texts = marked_blocks(page_text, "drawing texts")
        failures = [] if texts else ["the page shows no texts of vidu.dxf"]
        failures += run_programs(d, zultool, zultohop, zuldxf,
                                 [l for _, t in texts for l in lines_of(t) if l.strip()])
    failures += per_projection_failures(page_text, checker)
    failures += data_file_page(os.path.join(os.path.dirname(page), "data-file.md"), zultool)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
