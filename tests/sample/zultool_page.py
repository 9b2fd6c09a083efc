#!/usr/bin/env python3
"""Checks the post-render and post-list examples of docs/zultool.md.

    zultool_page.py ZULTOOL_MD ZULTOOL SOURCE_DIR

Runs, from SOURCE_DIR, every line of the page's sh blocks that is
`zultool post-render … | head -1   # TEXT` (the first line it prints must be
TEXT) or `zultool post-list … forces …   # COMMENT` (a comment "element 3…"
or "elements 1, 2 and 3…" names the elements the listing must hold, one
beginning "nothing on standard output" wants nothing there, not even a
listing without an element, and status 0). Then
the band of the page's forces example drawn with view 5's scale, which the
page says catches nothing: nothing on standard output, status 0. (The
sample has no envelope file: the viewer says so on standard error.)
Exit status 0 when every example holds.
"""
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

# view 5's scale on the sample with --fit 600x400, as the page shows it
DIAGRAM_SCALE = "52.6184599454036"


CONFIG = tempfile.mkdtemp()  # the viewer's settings: its defaults


def run(zultool, words, source):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=CONFIG)
    return subprocess.run([zultool] + words, cwd=source, env=env, capture_output=True, text=True)


def listed_elements(output):
    """The element numbers of a forces listing: its screen rows."""
    return [int(m.group(1)) for m in re.finditer(r'^screen "\\t\s*(\d+)\\t', output, re.M)]


def main():
    page, zultool, source = sys.argv[1:4]
    with open(page, encoding="utf-8") as f:
        text = f.read()
    blocks = re.findall(r"```sh\n(.*?)```", text, re.S)
    lines = [l for b in blocks for l in b.splitlines()]
    failures, checked = [], 0
    for line in lines:
        command, _, comment = line.partition("#")
        comment = comment.strip()
        m = re.fullmatch(r"zultool (post-render .*?) \| head -1\s*", command)
        if m:
            checked += 1
            got = run(zultool, shlex.split(m.group(1)), source)
            first = got.stdout.splitlines()[0] if got.stdout else ""
            if got.returncode != 0 or first != comment:
                failures.append(f"{line}\n  prints {first!r}, status {got.returncode}")
            continue
        m = re.fullmatch(r"zultool (post-list \S+ forces .*?)\s*", command)
        if not m:
            continue
        checked += 1
        words = shlex.split(m.group(1))
        got = run(zultool, words, source)
        if comment.startswith("nothing on standard output"):
            want = []
        else:
            named = re.match(r"elements? ([\d, and]+)", comment)
            want = [int(n) for n in re.findall(r"\d+", named.group(1))] if named else None
        if want == []:
            if got.returncode != 0 or got.stdout:
                failures.append(f"{line}\n  status {got.returncode}, prints:\n{got.stdout}")
        elif want is None or got.returncode != 0 or listed_elements(got.stdout) != want:
            failures.append(f"{line}\n  lists {listed_elements(got.stdout)}, status {got.returncode}")
        if "--fit" in words and want:
            # the same band with a diagram view's scale catches nothing
            at = words.index("--fit")
            other = run(zultool, words[:at] + ["--scale", DIAGRAM_SCALE] + words[at + 2:], source)
            if other.returncode != 0 or other.stdout:
                failures.append(f"{line}\n  with --scale {DIAGRAM_SCALE}: status "
                                f"{other.returncode}, output:\n{other.stdout}")
    if checked < 5:
        failures.append(f"only {checked} post-render and post-list examples found on {page}")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    try:
        status = main()
    finally:
        shutil.rmtree(CONFIG)
    sys.exit(status)
