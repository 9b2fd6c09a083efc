"""Every test ctest runs has a time limit (its TIMEOUT property), so that a
test that hangs fails at its limit instead of holding the run.

ctest finds the Google Test cases by running each test program with
--gtest_list_tests when it starts it, within a limit of its own (five seconds
unless the build gives another). A program built with the sanitizers on a
heavily loaded machine can take longer than that to list its cases, and the
whole run then stops before any test has run: every test program must be
given a listing limit of at least LISTING_FLOOR seconds.

time_limits.py CTEST BUILD_DIR: lists the tests of BUILD_DIR as ctest itself
reads them (the Google Test cases as found in their programs) and names every
one without a limit, and every test program whose listing limit is too short.
Exit status 0 when there is none, 1 otherwise.
"""
import glob
import json
import os
import re
import subprocess
import sys

LISTING_FLOOR = 60.0


def listing_limits(build):
    """The listing limit of every test program of BUILD as ctest reads it:
    {program: seconds}, from the scripts that ctest includes to list them."""
    limits = {}
    pattern = os.path.join(glob.escape(build), "**", "*_include.cmake")
    for script in glob.glob(pattern, recursive=True):
        with open(script, encoding="utf-8") as f:
            text = f.read()
        program = re.search(r"TEST_EXECUTABLE \[==\[(.*?)\]==\]", text)
        limit = re.search(r"TEST_DISCOVERY_TIMEOUT \[==\[(.*?)\]==\]", text)
        if program:
            limits[program.group(1)] = float(limit.group(1)) if limit else 0.0
    return limits


def limit(test):
    for prop in test.get("properties", []):
        if prop["name"] == "TIMEOUT":
            return float(prop["value"])
    return 0.0


def main():
    if len(sys.argv) != 3:
        print(__doc__.strip(), file=sys.stderr)
        return 2
    ctest, build = sys.argv[1:]
    listing = subprocess.run([ctest, "--show-only=json-v1", "--test-dir", build],
                             check=True, stdout=subprocess.PIPE, text=True).stdout
    tests = json.loads(listing)["tests"]
    names = [t["name"] for t in tests]
    # The list is the suite's: this test and the Google Test cases are in it.
    if "every_test_has_a_time_limit" not in names or len(names) < 100:
        print(f"FAIL ctest lists {len(names)} tests, not the suite's")
        return 1
    unlimited = [t["name"] for t in tests if limit(t) <= 0]
    for name in unlimited:
        print(f"FAIL {name}: no time limit")
    print(f"{len(tests) - len(unlimited)} of {len(tests)} tests have a time limit")
    programs = listing_limits(build)
    if not programs:
        print("FAIL no test program lists its cases through ctest: not the suite's build")
        return 1
    short = {p: s for p, s in sorted(programs.items()) if s < LISTING_FLOOR}
    for program, seconds in short.items():
        print(f"FAIL {os.path.relpath(program, build)}: its cases are listed within "
              f"{seconds:g} s, less than {LISTING_FLOOR:g} s")
    print(f"{len(programs) - len(short)} of {len(programs)} test programs list their cases "
          f"within a limit of {LISTING_FLOOR:g} s or more")
    return 1 if unlimited or short else 0


if __name__ == "__main__":
    sys.exit(main())
