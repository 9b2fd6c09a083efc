#!/usr/bin/env python3
"""Checks the worked example of docs/result-files.md.

    doc_example.py RESULT_FILES_MD ZULTOOL

Writes every block of the page that an HTML comment "<!-- file: NAME -->"
names into a scratch folder, then:
- `zultool edit - vidu.zul < vidu.txt` must write, from HE THONG to the end
  of the TO HOP block, the project data file the page shows;
- check_results.py (beside this script) must find the page's result files in
  balance with that project and with their displacements.
Exit status 0 when both hold.
"""
import os
import re
import subprocess
import sys
import tempfile


def model_part(text):
    """The lines from HE THONG to the line before BAN VE or KET THUC."""
    lines = text.replace("\r\n", "\n").split("\n")
    start = lines.index("HE THONG")
    end = next(i for i in range(start, len(lines)) if lines[i] in ("BAN VE", "KET THUC"))
    return lines[start:end]


def main():
    page, zultool = sys.argv[1], sys.argv[2]
    with open(page, encoding="utf-8") as f:
        blocks = re.findall(r"<!-- file: (\S+) -->\n```[a-z]*\n(.*?)```", f.read(), re.S)
    with tempfile.TemporaryDirectory() as d:
        for name, text in blocks:
            with open(os.path.join(d, name), "w", encoding="utf-8") as out:
                out.write(text)
        shown = os.path.join(d, "vidu.zul")
        with open(shown, encoding="utf-8") as f:
            page_model = model_part(f.read())
        made = os.path.join(d, "made.zul")
        with open(os.path.join(d, "vidu.txt"), "rb") as script:
            run = subprocess.run([zultool, "edit", "-", made], stdin=script, capture_output=True,
                                 env=dict(os.environ, QT_QPA_PLATFORM="offscreen"))
        if run.returncode != 0:
            print("zultool edit failed:", run.stderr.decode(errors="replace"))
            return 1
        with open(made, encoding="latin-1") as f:
            made_model = model_part(f.read())
        if made_model != page_model:
            print("the page's project data file is not what the script makes:")
            print("\n".join(made_model))
            return 1
        checker = os.path.join(os.path.dirname(os.path.abspath(__file__)), "check_results.py")
        return subprocess.run([sys.executable, checker, shown]).returncode


if __name__ == "__main__":
    sys.exit(main())
