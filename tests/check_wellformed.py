#!/usr/bin/env python3
"""Checks that `velk -asxhtml` turns every end-to-end input into well-formed XML.

Each tests/cases/<area>/<case>/input.* runs through velk with -asxhtml (and with
--force-output yes, so that documents with errors are printed too); xmllint --noout must
accept what it prints. A run that prints nothing, crashes or times out counts as a failure.
Inputs that hold markup printed as written (AS_WRITTEN) and the few in KNOWN_NOT_WELL_FORMED
cannot give well-formed XML under the printing rules as they stand; they must still run
without crashing.

    python3 tests/check_wellformed.py --bin-dir build-<you>
"""
import argparse
import glob
import os
import re
import subprocess
import sys

TIMEOUT_SECONDS = 60
SWITCHES = ["-asxhtml", "--force-output", "yes", "-q"]

# Marked sections ("<![if ...]>", as Word writes them) and ASP and JSTE blocks ("<% ... %>",
# "<# ... #>") are printed as written, so no XML parser accepts a document that holds one.
AS_WRITTEN = re.compile(rb"<!\[(?!CDATA\[)|<%|<#")

KNOWN_NOT_WELL_FORMED = {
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
    lint = subprocess.run(["xmllint", "--noout", "--huge", "--nonet", "-"], input=run.stdout,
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
    excused = 0
    for path in inputs:
        problem = check(velk, path)
        with open(path, "rb") as f:
            as_written = AS_WRITTEN.search(f.read()) is not None
        known = as_written or os.path.relpath(path, root) in KNOWN_NOT_WELL_FORMED
        if known and problem is not None and problem.startswith("not well-formed"):
            excused += 1
            continue
        if problem is not None:
            failed += 1
            print(f"{os.path.relpath(path, root)}: {problem}")
    print(f"{len(inputs) - failed - excused} well-formed, {excused} excused, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
