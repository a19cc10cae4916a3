#!/usr/bin/env python3
"""Runs `velk -access 3` over every input document under tests/cases and fails when any run
crashes, hangs, draws a sanitizer report or ends with a status other than 0, 1 or 2.

Usage: python3 tests/access_sweep.py --bin-dir build-<name> [case directory ...]
Without directories every case under tests/cases is swept. The documents are read in place
and nothing is written (the markup output is switched off).
"""
import argparse
import glob
import os
import subprocess
import sys

TIMEOUT_SECONDS = 60
HERE = os.path.dirname(os.path.abspath(__file__))


def inputs_under(directories):
    found = []
    for directory in directories:
        found.extend(glob.glob(os.path.join(directory, "**", "input.*"), recursive=True))
    return sorted(set(found))


def sweep(velk, path):
    """Returns a text describing the failure, or None when the run ended normally."""
    command = [velk, "-q", "--markup", "no", "-access", "3", path]
    try:
        proc = subprocess.run(command, capture_output=True, timeout=TIMEOUT_SECONDS)
    except subprocess.TimeoutExpired:
        return "did not finish within %d seconds" % TIMEOUT_SECONDS
    stderr = proc.stderr.decode("utf-8", "replace")
    # A sanitizer build reports through standard error and may exit with an ordinary status.
    if "Sanitizer" in stderr or "runtime error:" in stderr:
        return "sanitizer report\n%s" % stderr[-2000:]
    if proc.returncode not in (0, 1, 2):
        return "ended with status %d\n%s" % (proc.returncode, stderr[-2000:])
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("directories", nargs="*")
    args = parser.parse_args()
    velk = os.path.join(args.bin_dir, "driver", "velk")
    directories = args.directories or [os.path.join(HERE, "cases")]
    failures = 0
    documents = inputs_under(directories)
    for path in documents:
        problem = sweep(velk, path)
        if problem is not None:
            failures += 1
            print("FAIL %s: %s" % (path, problem))
    print("%d documents, %d failures" % (len(documents), failures))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
