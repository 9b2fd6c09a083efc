#!/usr/bin/env python3
"""What check_results.py says where a set cannot be read as it should.

    checker_words.py CHECKER GABLE_DIR

Each case copies the gable's set (GABLE_DIR/khungmai.*) to a scratch folder,
takes a file away or cuts a line out of one, runs CHECKER on it and wants
its status, the lines of its output that must be there (each a text that
one line must hold; "{d}" stands for the scratch folder), and how many
lines may name a text at most. A record of .nl<k> or .cv<k> whose first
field is no whole number is said so with its line, with no traceback. Then --help is written into a pipe whose
reader has gone: status 0 and nothing on the error stream.
Exit status 0 when every case holds.
"""
import os
import shutil
import subprocess
import sys
import tempfile


def drop(ext):
    def edit(d):
        os.remove(os.path.join(d, "khungmai." + ext))
    return edit


def cut_line(ext, number):
    def edit(d):
        path = os.path.join(d, "khungmai." + ext)
        with open(path, "rb") as f:
            lines = f.read().split(b"\r\n")
        del lines[number - 1]
        with open(path, "wb") as f:
            f.write(b"\r\n".join(lines))
    return edit


def replace(ext, line_number, old, new):
    def edit(d):
        path = os.path.join(d, "khungmai." + ext)
        with open(path, "rb") as f:
            lines = f.read().split(b"\r\n")
        assert old in lines[line_number - 1], (ext, line_number, old)
        lines[line_number - 1] = lines[line_number - 1].replace(old, new, 1)
        with open(path, "wb") as f:
            f.write(b"\r\n".join(lines))
    return edit


# The gable's .vux: a title, a blank line, then per member its header and
# its four case lines and a blank line: member 2's header is line 9, its
# case-4 line line 13.
CASES = [
    # name, edit, status, (stream, text) wanted, {text: most lines naming it}
    ("a missing end-force file is one failed check that names it", drop("nl1"), 1,
     [("out", "the file {d}/khungmai.nl1 is missing")], {".nl1": 1}),
    ("a missing station-force file", drop("vu2"), 1,
     [("out", "the file {d}/khungmai.vu2 is missing")], {"Errno": 0}),
    ("a missing displacement file", drop("cv3"), 1,
     [("out", "the file {d}/khungmai.cv3 is missing")], {".cv3": 1}),
    ("a missing member-force file", drop("vux"), 1,
     [("out", "the file {d}/khungmai.vux is missing")], {"Errno": 0}),
    ("a missing data file", drop("zul"), 1,
     [("err", "cannot be checked: the file {d}/khungmai.zul is missing")], {"Errno": 0}),
    ("an end-force file without the record of an element", cut_line("nl1", 3), 1,
     [("out", "case 1 element 3: .nl1 has no record of it")], {".nl1": 1}),
    ("an end-force record whose index is no whole number", replace("nl1", 2, b"    2", b"  2.0"), 1,
     [("out", "case 1: .nl1 line 2: the element index '2.0' is no whole number")],
     {"Traceback": 0, ".nl1": 1}),
    ("a displacement record whose node number is no whole number", replace("cv2", 3, b"    3", b"    x"), 1,
     [("out", "case 2: .cv2 line 3: the node number 'x' is no whole number")], {"Traceback": 0}),
    ("a member of .vux without its case-4 line", cut_line("vux", 13), 1,
     [("out", ".vux member 2 (line 9) ends before the line of case 4")],
     {"case 4 element 2: .vux": 0}),
]


def run_case(checker, gable, name, edit, status, wanted, most):
    failures = []
    d = tempfile.mkdtemp()
    try:
        for f in os.listdir(gable):
            if f.startswith("khungmai."):
                shutil.copy(os.path.join(gable, f), d)
        edit(d)
        run = subprocess.run([sys.executable, checker, os.path.join(d, "khungmai.zul")],
                             capture_output=True, text=True)
        streams = {"out": run.stdout.splitlines(), "err": run.stderr.splitlines()}
        if run.returncode != status:
            failures.append(f"{name}: status {run.returncode}, not {status}")
        for stream, text in wanted:
            text = text.replace("{d}", d)
            if not any(text in line for line in streams[stream]):
                failures.append(f"{name}: no line of its std{stream} holds {text!r}")
        for text, count in most.items():
            naming = [line for line in streams["out"] + streams["err"] if text in line]
            if len(naming) > count:
                failures.append(f"{name}: {len(naming)} lines name {text!r}, not at most {count}")
        if failures:
            failures.append(f"it printed:\n{run.stdout}{run.stderr}")
    finally:
        shutil.rmtree(d)
    return failures


def help_into_a_closed_pipe(checker):
    read, write = os.pipe()
    os.close(read)
    try:
        run = subprocess.run([sys.executable, checker, "--help"], stdout=write,
                             stderr=subprocess.PIPE, text=True)
    finally:
        os.close(write)
    if run.returncode != 0 or run.stderr:
        return [f"--help into a closed pipe: status {run.returncode}, and on stderr:\n{run.stderr}"]
    return []


def main():
    checker, gable = sys.argv[1:3]
    failures = []
    for case in CASES:
        failures += run_case(checker, gable, *case)
    failures += help_into_a_closed_pipe(checker)
    help_text = subprocess.run([sys.executable, checker, "--help"], capture_output=True,
                               text=True).stdout
    if "missing or cannot be read is a failed check" not in " ".join(help_text.split()):
        failures.append("--help does not say that a missing result file is a failed check")
    for f in failures:
        print(f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
