"""Every test ctest runs has a time limit (its TIMEOUT property), so that a
test that hangs fails at its limit instead of holding the run.

time_limits.py CTEST BUILD_DIR: lists the tests of BUILD_DIR as ctest itself
reads them (the Google Test cases as found in their programs) and names every
one without a limit. Exit status 0 when there is none, 1 otherwise.
"""
import json
import subprocess
import sys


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
    return 1 if unlimited else 0


if __name__ == "__main__":
    sys.exit(main())
