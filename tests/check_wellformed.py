#!/usr/bin/env python3
"""Checks that `velk -asxhtml` turns every end-to-end input into well-formed XML.

Each tests/cases/<area>/<case>/input.* runs through velk with -asxhtml (and with
--force-output yes, so that documents with errors are printed too); xmllint --noout must
accept what it prints. A run that prints nothing, crashes or times out counts as a failure.
The few inputs in KNOWN_NOT_WELL_FORMED cannot give well-formed XML under the printing rules
as they stand; each says why, and each must still run without crashing.

    python3 tests/check_wellformed.py --bin-dir build-<you>
"""
import argparse
import glob
import os
import subprocess
import sys

TIMEOUT_SECONDS = 60
SWITCHES = ["-asxhtml", "--force-output", "yes", "-q"]

KNOWN_NOT_WELL_FORMED = {
    # Marked sections (Word's conditional comments) are printed as written: "<![if ...]>".
    os.path.join("clean", "word2000", "input.html"):
        "marked sections are printed as written",
    # Verbatim script text keeps characters that ascii output cannot carry; they are written
    # as the Windows-1252 bytes they came from, and the text has no encoding declaration.
    os.path.join("regress", "verbatim-win1252-bytes", "input.html"):
        "verbatim text holds characters ascii output cannot carry",
}


def check(velk, path):
    """Returns None when the output is well-formed, else what went wrong."""
    try:
        run = subprocess.run([velk] + SWITCHES + [path], capture_output=True,
                             timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return "velk timed out"
    if run.returncode not in (0, 1, 2):
        return f"velk ended with status {run.returncode}"
    if not run.stdout:
        return "velk printed nothing"
    # --huge lifts xmllint's own nesting limit of 256; deep documents are well-formed too.
    lint = subprocess.run(["xmllint", "--noout", "--huge", "-"], input=run.stdout,
                          capture_output=True, timeout=TIMEOUT_SECONDS)
    if lint.returncode != 0:
        return "not well-formed:\n" + lint.stderr.decode(errors="replace")
    return None


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True, help="the CMake build directory")
    opts = parser.parse_args()
    velk = os.path.join(opts.bin_dir, "driver", "velk")
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases")
    inputs = sorted(glob.glob(os.path.join(root, "*", "*", "input.*")))
    failed = 0
    for path in inputs:
        problem = check(velk, path)
        known = os.path.relpath(path, root) in KNOWN_NOT_WELL_FORMED
        if known and (problem is None or problem.startswith("not well-formed")):
            continue
        if problem is not None:
            failed += 1
            print(f"{os.path.relpath(path, root)}: {problem}")
    print(f"{len(inputs) - failed} passed ({len(KNOWN_NOT_WELL_FORMED)} known exceptions), "
          f"{failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
