#!/usr/bin/env python3
"""Checks the worked example of docs/zultohop.md against ZULPre's dialogs and Zultohop.

    zultohop_page.py ZULTOHOP_MD ZULTOOL ZULTOHOP

The page's code blocks are marked by an HTML comment on the line before them:
- "<!-- file: NAME -->": a file of the example (dam.txt, the script of the
  frame and its loads; dam.vux, the member forces; dam.zul, the project
  data file with the mode-1 rules);
- "<!-- script: RUN -->": the lines of a combination dialog that follow
  dam.txt for a run of the example (RUN "mode 1", "mode 2", "mode 2 with
  QHNT", "mode 3");
- "<!-- block: RUN -->": lines that the project data file of that run
  holds, one after the other;
- "<!-- mode N: FILE -->": the whole of Zultohop's FILE in mode N;
- "<!-- mode N, part of: FILE -->": lines that follow each other in it;
- "<!-- hand: RUN -->": a TO HOP block written by hand, which takes the
  place of the block of dam.zul (from its line TO HOP up to the empty line
  before KET THUC) for the run RUN, with dam.vux beside it and no dam.mct;
- "<!-- hand RUN: dam.vux header -->": the header line that takes the place
  of dam.vux's "# 1 8" in that run;
- "<!-- hand RUN: as ZULPre saves it -->": the block that ZULPre's save
  (`zultool roundtrip`) writes in its place, opening and saving that dam.zul;
- "<!-- hand RUN: messages, status N -->": Zultohop's messages in that run,
  the folder written as "…", and its exit status (without the block: no
  message and status 0);
- "<!-- hand RUN, part of: FILE -->": lines that follow each other in the
  FILE Zultohop writes in that run.

For each run, `zultool edit - dam.zul < dam.txt + script` must write the
project data file the page shows (mode 1) or one holding the block shown;
then, with dam.vux beside it and a zulin.sys naming it, Zultohop, run in
that folder as the README says, must end with status 0 and no message and
write the files the page shows. A run whose mode is None ("factors") is
held to its block alone. The page says that mode 2 forms mode 1's
combinations under other numbers, which the tables do not show, and that
the relation HTDL HTXK leaves out one that governs nowhere: both runs of
mode 2 are held to the blocks of mode 1. Lines are compared without their
trailing blanks; Zultohop's Vietnamese titles (TCVN3) are read with glibc's
iconv (where it is missing and ZUL_REQUIRE_ICONV is not set, lines of the
page that are not ASCII are passed over). Exit status 0 when everything
holds.
"""
import os
import re
import subprocess
import sys
import tempfile

# The example's runs, each with the mode whose tables the page shows for it:
# mode 2, with or without its relation, takes mode 1's.
TABLES_OF = {"mode 1": 1, "mode 2": 1, "mode 2 with QHNT": 1, "mode 3": 3, "factors": None}


def lines_of(text):
    lines = text.replace("\r\n", "\n").split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    return [line.rstrip() for line in lines]


def marked_blocks(text):
    """(mark, text) of every code block under "<!-- MARK -->"."""
    return re.findall(r"<!-- (.+?) -->\n```[a-z]*\n(.*?)```", text, re.S)


def run_of(lines, wanted):
    n = len(wanted)
    return any(lines[i:i + n] == wanted for i in range(len(lines) - n + 1))


def decoded(data):
    """A table's text, its titles decoded from TCVN3; None when iconv cannot."""
    try:
        run = subprocess.run(["iconv", "-f", "TCVN5712-1", "-t", "UTF-8"], input=data,
                             capture_output=True)
    except OSError:
        return None
    return run.stdout.decode("utf-8", errors="replace") if run.returncode == 0 else None


def compare(mode, name, wanted, made, whole, ascii_only):
    """The failures of one block against the file Zultohop wrote."""
    if ascii_only:
        wanted = [l for l in wanted if l.isascii()]
        made = [l for l in made if l.isascii()]
    if whole and made == wanted:
        return []
    if not whole and run_of(made, wanted):
        return []
    how = "is not" if whole else "does not hold"
    return [f"{mode}: Zultohop's {name} {how} the page's lines:\n" + "\n".join(wanted)
            + "\nit wrote:\n" + "\n".join(made)]


def check_mode(mode, files, blocks, zultool, zultohop):
    """One run of the example ("mode 1", "mode 2 with QHNT", ...): its failures."""
    failures = []
    script = blocks.get(f"script: {mode}")
    if script is None:
        return [f"the page gives no script for {mode}"]
    with tempfile.TemporaryDirectory() as d:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                   XDG_CONFIG_HOME=os.path.join(d, "config"))
        project = os.path.join(d, "dam.zul")
        run = subprocess.run([zultool, "edit", "-", project],
                             input=(files["dam.txt"] + script).encode(), capture_output=True,
                             env=env)
        if run.returncode != 0:
            return [f"{mode}: zultool edit failed: " + run.stderr.decode(errors="replace")]
        with open(project, encoding="latin-1") as f:
            written = lines_of(f.read())
        if mode == "mode 1" and written != lines_of(files["dam.zul"]):
            failures.append("mode 1: the page's dam.zul is not what its script makes:\n"
                            + "\n".join(written))
        block = blocks.get(f"block: {mode}")
        if block is not None and not run_of(written, lines_of(block)):
            failures.append(f"{mode}: the project data file does not hold the page's block:\n"
                            + block + "it holds:\n" + "\n".join(written))
        with open(os.path.join(d, "dam.vux"), "w", encoding="ascii") as f:
            f.write(files["dam.vux"])
        with open(os.path.join(d, "zulin.sys"), "w", newline="") as f:
            f.write(project + "\r\n")
        run = subprocess.run([zultohop], cwd=d, env=env, capture_output=True)
        if run.returncode != 0 or run.stderr.strip():
            return failures + [f"{mode}: Zultohop ended with {run.returncode}: "
                               + run.stderr.decode(errors="replace").strip()]
        source = TABLES_OF[mode]
        if source is None:
            return failures
        shown = 0
        for mark, text in blocks.items():
            m = re.fullmatch(r"mode (\d+)(, part of)?: (\S+)", mark.split(" #")[0])
            if not m or int(m.group(1)) != source:
                continue
            shown += 1
            name = m.group(3)
            path = os.path.join(d, name)
            if not os.path.exists(path):
                failures.append(f"{mode}: Zultohop wrote no {name}")
                continue
            with open(path, "rb") as f:
                data = f.read()
            text_made = decoded(data)
            ascii_only = text_made is None
            if ascii_only:
                if os.environ.get("ZUL_REQUIRE_ICONV"):
                    return failures + ["iconv cannot read TCVN3 (TCVN5712-1)"]
                text_made = data.decode("latin-1")
            failures += compare(mode, name, lines_of(text), lines_of(text_made), not m.group(2),
                                ascii_only)
        if shown == 0:
            failures.append(f"the page shows no file of mode {source}")
    return failures


def table_text(path):
    """A table's lines, its titles decoded from TCVN3 where iconv can; None
    for a file that is not there."""
    if not os.path.exists(path):
        return None
    with open(path, "rb") as f:
        data = f.read()
    text = decoded(data)
    if text is None:
        if os.environ.get("ZUL_REQUIRE_ICONV"):
            raise SystemExit("iconv cannot read TCVN3 (TCVN5712-1)")
        text = data.decode("latin-1")
    return lines_of(text)


def check_hand(run_name, block, files, blocks, zultool, zultohop):
    """A run of a block written by hand: its failures."""
    failures = []
    zul = lines_of(files["dam.zul"])
    start = zul.index("TO HOP")
    end = zul.index("", start)
    zul = zul[:start] + lines_of(block) + zul[end:]
    vux = lines_of(files["dam.vux"])
    header = blocks.get(f"hand {run_name}: dam.vux header")
    if header is not None:
        vux = [lines_of(header)[0] if line == "# 1 8" else line for line in vux]
    expected = [(m, text) for m, text in blocks.items()
                if re.fullmatch(rf"hand {re.escape(run_name)}: messages, status \d+", m)]
    status, messages = 0, []
    if expected:
        status = int(expected[0][0].rsplit(" ", 1)[1])
        messages = lines_of(expected[0][1])
    with tempfile.TemporaryDirectory() as d:
        env = dict(os.environ, QT_QPA_PLATFORM="offscreen",
                   XDG_CONFIG_HOME=os.path.join(d, "config"))
        project = os.path.join(d, "dam.zul")
        with open(project, "w", encoding="latin-1", newline="") as f:
            f.write("".join(line + "\r\n" for line in zul))
        with open(os.path.join(d, "dam.vux"), "w", encoding="ascii", newline="") as f:
            f.write("".join(line + "\r\n" for line in vux))
        with open(os.path.join(d, "zulin.sys"), "w", newline="") as f:
            f.write(project + "\r\n")
        run = subprocess.run([zultohop], cwd=d, env=env, capture_output=True)
        said = lines_of(run.stderr.decode(errors="replace").replace(d, "…"))
        if run.returncode != status or said != messages:
            failures.append(f"{run_name}: Zultohop ended with {run.returncode}, saying:\n"
                            + "\n".join(said) + f"\nnot {status}, saying:\n" + "\n".join(messages))
        for mark, text in blocks.items():
            m = re.fullmatch(rf"hand {re.escape(run_name)}, part of: (\S+)", mark.split(" #")[0])
            if not m:
                continue
            made = table_text(os.path.join(d, m.group(1)))
            if made is None:
                failures.append(f"{run_name}: Zultohop wrote no {m.group(1)}")
                continue
            failures += compare(run_name, m.group(1), lines_of(text), made, False, False)
        saved = blocks.get(f"hand {run_name}: as ZULPre saves it")
        if saved is not None:
            out = os.path.join(d, "saved.zul")
            run = subprocess.run([zultool, "roundtrip", project, out], env=env, capture_output=True)
            written = []
            if os.path.exists(out):
                with open(out, encoding="latin-1") as f:
                    written = lines_of(f.read())
            if run.returncode != 0 or not run_of(written, lines_of(saved)):
                failures.append(f"{run_name}: zultool roundtrip ended with {run.returncode} and "
                                "did not write the page's block:\n" + saved + "it wrote:\n"
                                + "\n".join(written))
    return failures


def main():
    page, zultool, zultohop = (os.path.abspath(a) for a in sys.argv[1:4])
    with open(page, encoding="utf-8") as f:
        marked = marked_blocks(f.read())
    files = {mark[len("file: "):]: text for mark, text in marked if mark.startswith("file: ")}
    # Several blocks may bear the same mark ("part of" the same file): each is kept.
    blocks = {}
    for i, (mark, text) in enumerate(marked):
        blocks[mark if mark not in blocks else f"{mark} #{i}"] = text
    failures = [f"the page gives no {name}" for name in ("dam.txt", "dam.vux", "dam.zul")
                if name not in files]
    if not failures:
        for mode in TABLES_OF:
            failures += check_mode(mode, files, blocks, zultool, zultohop)
        hands = [(mark[len("hand: "):], text) for mark, text in marked if mark.startswith("hand: ")]
        if not hands:
            failures.append("the page gives no block written by hand")
        for run_name, block in hands:
            failures += check_hand(run_name, block, files, blocks, zultool, zultohop)
    for failure in failures:
        print(failure)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
