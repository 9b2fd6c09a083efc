#!/usr/bin/env python3
"""What check_results.py says where a set cannot be read as it should.

    checker_words.py CHECKER GABLE_DIR ZULTOOL ZULTOHOP

Each case copies the gable's set (GABLE_DIR/khungmai.*) to a scratch folder,
takes a file away or cuts a line out of one, runs CHECKER on it and wants
its status, the lines of its output that must be there (each a text that
one line must hold; "{d}" stands for the scratch folder), and how many
lines may name a text at most. A record of .nl<k> or .cv<k> whose first
field is no whole number is said so with its line, with no traceback. Then --help is written into a pipe whose
reader has gone: status 0 and nothing on the error stream.
Then the checker reads a planted file as the program that reads it does:
each case plants bytes in one file of the gable's set (or gives it other
capitals), runs the checker on it, and runs the program (Zultohop, or
zultool for zulpost's reading and ZULPre's) on the same set, each with the
status and the words it must give.
Exit status 0 when every case holds.
"""
import concurrent.futures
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


def rename(ext, name):
    def edit(d):
        os.rename(os.path.join(d, "khungmai." + ext), os.path.join(d, name))
    return edit


def spellings(ext, names):
    """The file under each of `names` (the same bytes), and not under its own."""
    def edit(d):
        path = os.path.join(d, "khungmai." + ext)
        for name in names:
            shutil.copy(path, os.path.join(d, name))
        os.remove(path)
    return edit


def append(ext, data):
    def edit(d):
        with open(os.path.join(d, "khungmai." + ext), "ab") as f:
            f.write(data)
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


# How the programs read the same files. A program: what to run on the set
# (zultohop in the set's folder, or a zultool command on khungmai.zul).
ZULTOHOP = ("zultohop",)
POST_OPEN = ("zultool", "post-open")
DIAGRAM_OF_CASE_1 = ("zultool", "post-render", "5", "--case", "1")
DUMP = ("zultool", "dump")
# What zulpost says of a result file it finds missing or cannot read to its end.
ZULPOST_REFUSALS = ["Không có tập tin nội lực", "Không có tập tin chuyển vị",
                    "Không có tập tin ứng suất", "Sai kiểu dữ liệu", "không đủ"]
READINGS = [
    # name, edit, checker's status, a text of its output, program, its status,
    # texts its output must hold, texts it must not
    ("a displacement file in capitals is found", rename("cv1", "KHUNGMAI.CV1"),
     0, " checks hold", POST_OPEN, 0, [], ZULPOST_REFUSALS),
    ("an end-force file in other capitals is found", rename("nl1", "KhungMai.NL1"),
     0, " checks hold", POST_OPEN, 0, [], ZULPOST_REFUSALS),
    ("a station-force file in capitals is found", rename("vu1", "KHUNGMAI.VU1"),
     0, " checks hold", DIAGRAM_OF_CASE_1, 0, [], ZULPOST_REFUSALS),
    ("the member-force file in capitals is found", rename("vux", "KHUNGMAI.VUX"),
     0, " checks hold", ZULTOHOP, 0, [], ["Không mở được"]),
    ("a word after a member's length", replace("vux", 3, b"# 1 4", b"# 1 4 x"),
     1, ".vux line 3: the header's length '4 x' is no number",
     ZULTOHOP, 1, ['dòng 3: chiều dài phần tử "4 x" không phải là số'], []),
    ("a member's header with tabs in place of blanks", replace("vux", 3, b"# 1 4", b"#\t1\t4"),
     1, ".vux line 3: a line beginning with '#' that is no member's header",
     ZULTOHOP, 1, ['dòng 3: dòng bắt đầu bằng "#" không đọc được là dòng đầu của một phần tử'], []),
    ("a byte 0xA0 after a number of .vux", replace("vux", 4, b"3.467 ", b"3.467\xa0 "),
     1, "case 1 element 1: .vux line 4: '3.467\\xa0' is no number",
     ZULTOHOP, 1, ['dòng 4: nội lực "3.467', "không phải là số"], []),
    ("a number of .vux with an underscore", replace("vux", 16, b" 0.000 ", b" 0.0_00 "),
     1, "case 1 element 3: .vux line 16: '0.0_00' is no number",
     ZULTOHOP, 1, ['dòng 16: nội lực "0.0_00" không phải là số'], []),
    ("a number of .vux too large for the tables", replace("vux", 4, b"1.375 ", b"1e12 "),
     1, "case 1 element 1: .vux line 4: '1e12' is too large",
     ZULTOHOP, 1, ['dòng 4: giá trị "1e12" quá lớn'], []),
    ("text after the last element of a station-force file", append("vu1", b"END\r\n"),
     0, " checks hold", DIAGRAM_OF_CASE_1, 0, [], ZULPOST_REFUSALS),
    ("the project data file in capitals is found", rename("zul", "KHUNGMAI.ZUL"),
     0, " checks hold", POST_OPEN, 0, ["node 7 7 "], ZULPOST_REFUSALS),
    # Neither of two names in other capitals is the file: each program takes
    # neither, and says the file is missing.
    ("a displacement file under two names in other capitals and none exact",
     spellings("cv1", ["KHUNGMAI.CV1", "KhungMai.Cv1"]),
     1, "khungmai.cv1 is missing", POST_OPEN, 0, ["Không có tập tin chuyển vị"], []),
    ("a member's header after blanks", replace("vux", 3, b"# 1 4", b"  # 1 4"),
     0, " checks hold", ZULTOHOP, 0, [], ["dòng 3"]),
    ("a number after the last element of a station-force file", append("vu1", b"0.5\r\n"),
     1, "case 1: .vu1 holds 163 numbers, where its 6 elements need 162 (27 each)",
     DIAGRAM_OF_CASE_1, 0, [], ZULPOST_REFUSALS),
    # A whole number of a record is one of -(2^63 - 1) to 2^63 - 1: the
    # 64-bit range less its lowest value.
    ("a node number of 20 digits", replace("cv1", 2, b"    2", b"12345678901234567890"),
     1, "case 1: .cv1 line 2: the node number '12345678901234567890' is no whole number",
     POST_OPEN, 0, ["Sai kiểu dữ liệu: '12345678901234567890' không phải là số nguyên "
                    "(tệp khungmai.cv1, dòng 2)"], []),
    ("a node number of 19 digits one past the largest", replace("cv1", 2, b"    2", b"9223372036854775808"),
     1, "case 1: .cv1 line 2: the node number '9223372036854775808' is no whole number",
     POST_OPEN, 0, ["Sai kiểu dữ liệu: '9223372036854775808' không phải là số nguyên "
                    "(tệp khungmai.cv1, dòng 2)"], []),
    ("the lowest 64-bit number as a node number", replace("cv1", 2, b"    2", b"-9223372036854775808"),
     1, "case 1: .cv1 line 2: the node number '-9223372036854775808' is no whole number",
     POST_OPEN, 0, ["Sai kiểu dữ liệu: '-9223372036854775808' không phải là số nguyên "
                    "(tệp khungmai.cv1, dòng 2)"], []),
    ("the largest node number is read, a node the frame does not have",
     replace("cv1", 2, b"    2", b"9223372036854775807"),
     1, "case 1: .cv1 has no displacement of nodes [2]", POST_OPEN, 0, [], ["Sai kiểu dữ liệu"]),
    ("the negative of the largest node number is read",
     replace("cv1", 2, b"    2", b"-9223372036854775807"),
     1, "case 1: .cv1 has no displacement of nodes [2]", POST_OPEN, 0, [], ["Sai kiểu dữ liệu"]),
    ("an element index of 20 digits", replace("nl1", 2, b"    2", b"12345678901234567890"),
     1, "case 1: .nl1 line 2: the element index '12345678901234567890' is no whole number",
     POST_OPEN, 0, ["Sai kiểu dữ liệu: '12345678901234567890' không phải là số nguyên "
                    "(tệp khungmai.nl1, dòng 2)"], []),
    ("a blank between GT= and its pair", replace("zul", 30, b"3 GT=0,1", b"3 GT= 0,1"),
     0, " checks hold", DUMP, 0, ["release=1 "], ["release=3 "]),
    ("a blank inside the pair of GT=", replace("zul", 30, b"3 GT=0,1", b"3 GT=0, 1"),
     1, "case 1 element 3: M -0.277 at its hinged node 2", DUMP, 0, ["release=3 "], ["release=1 "]),
    ("an item of GT= that is no number", replace("zul", 30, b"3 GT=0,1", b"3 GT=1x,0"),
     1, "case 1 element 3: M -0.277 at its hinged node 2", DUMP, 0, ["release=3 "], ["release=2 "]),
    # The missing item of GT= is 0: 1 alone hinges node 2.
    ("GT= of one item", replace("zul", 30, b"3 GT=0,1", b"3 GT=1"),
     1, "case 1 element 3: M -0.277 at its hinged node 2", DUMP, 0, ["release=2 "],
     ["release=1 ", "release=3 "]),
]


def planted_set(gable, edit):
    d = tempfile.mkdtemp()
    for f in os.listdir(gable):
        if f.startswith("khungmai."):
            shutil.copy(os.path.join(gable, f), d)
    edit(d)
    return d


def run_program(program, d, zultool, zultohop):
    env = dict(os.environ, QT_QPA_PLATFORM="offscreen", XDG_CONFIG_HOME=os.path.join(d, "config"))
    if program == ZULTOHOP:
        with open(os.path.join(d, "zulin.sys"), "wb") as f:
            f.write(os.path.join(d, "khungmai.zul").encode() + b"\r\n")
        command = [zultohop]
    else:
        command = [zultool, program[1], "khungmai.zul", *program[2:]]
    return subprocess.run(command, cwd=d, env=env, capture_output=True, text=True, errors="replace")


def read_as_the_programs(checker, gable, zultool, zultohop, name, edit, status, text,
                         program, program_status, holds, lacks):
    failures = []
    d = planted_set(gable, edit)
    try:
        run = subprocess.run([sys.executable, checker, os.path.join(d, "khungmai.zul")],
                             capture_output=True, text=True)
        if run.returncode != status or text not in run.stdout:
            failures.append(f"{name}: the checker ends with {run.returncode}, not {status}, or "
                            f"does not say {text!r}; it printed:\n{run.stdout}{run.stderr}")
        ran = run_program(program, d, zultool, zultohop)
        said = ran.stdout + ran.stderr
        if (ran.returncode != program_status or any(t not in said for t in holds)
                or any(t in said for t in lacks)):
            failures.append(f"{name}: {' '.join(program)} ends with {ran.returncode}, not "
                            f"{program_status}, or does not say all of {holds} and none of "
                            f"{lacks}; it printed:\n{said}")
    finally:
        shutil.rmtree(d)
    return failures


def run_case(checker, gable, name, edit, status, wanted, most):
    failures = []
    d = planted_set(gable, edit)
    try:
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
    checker, gable, zultool, zultohop = sys.argv[1:5]
    failures = []
    for case in CASES:
        failures += run_case(checker, gable, *case)
    # the programs' runs wait more than they work: four at a time
    with concurrent.futures.ThreadPoolExecutor(4) as pool:
        for found in pool.map(lambda case: read_as_the_programs(checker, gable, zultool,
                                                                 zultohop, *case), READINGS):
            failures += found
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
