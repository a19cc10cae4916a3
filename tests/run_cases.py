#!/usr/bin/env python3
"""Runs end-to-end cases through the built programs and compares what they print.

A case is a directory tests/cases/<area>/<case>/ holding:
  input.*        the document (any bytes); its name is appended to the arguments
                 unless `args` contains {input} or the case has no input file
  args           optional: one line of switches, split like a shell would
  config         optional: a configuration file, referred to from `args` by name
  stdin          optional: bytes fed to standard input (else standard input is empty)
  env            optional: KEY=VALUE lines added to the environment
  program        optional: the program to run (velk by default, or zimmo)
  script         optional: a shell script run with sh in place of the program, for set-ups
                 a command line cannot make (file-size limits, another user, signals); the
                 variables VELK and ZIMMO name the built programs, and no input is appended;
                 a script that exits with 77 could not set itself up here and is skipped
  mask           optional: a regular expression; its matches in standard output and
                 standard error read as "#" (for figures that differ per run, like times)
  expect.out     expected standard output
  expect.err     expected standard error
  expect.status  expected exit status
  expect.both    instead of expect.out and expect.err: both streams written to one file,
                 as `>file 2>&1` would (for the order of messages and output)
  expect.files/  optional: files the run must leave in the working directory
  check          optional: words naming extra checks of standard output:
                 "well-formed" (xmllint --noout must accept it) and "idempotent"
                 (running again on it, with the same arguments, prints the same bytes);
                 and of standard error: "json-lines" (every line is a message or summary
                 object) and "sarif" (one SARIF 2.1.0 log with every field velk writes)

Each case runs in a fresh copy of its directory, so write-back cannot touch the sources.
With --update the expected files are rewritten from what the program printed.
The runner exits with 77 (what ctest takes for skipped) when every case it ran was skipped.
"""
import argparse
import difflib
import os
import re
import shlex
import shutil
import subprocess
import sys
import tempfile

from check_diagnostics import json_lines_problems, sarif_problems

TIMEOUT_SECONDS = 60
SKIPPED = 77


def read(path, default=b""):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return default


def show_diff(label, expected, actual):
    exp = expected.decode("utf-8", "replace").splitlines(keepends=True)
    act = actual.decode("utf-8", "replace").splitlines(keepends=True)
    diff = difflib.unified_diff(exp, act, "expected " + label, "actual " + label)
    sys.stdout.write("".join(diff))
    if exp == act:
        sys.stdout.write(f"{label}: bytes differ (line endings or encoding)\n")
        sys.stdout.write(f"  expected {expected!r:.400}\n  actual   {actual!r:.400}\n")


def run_checks(checks, exe, args, inputs, out, err, work, env):
    """Runs the extra checks named in a case's `check` file; returns what failed."""
    failures = []
    if "json-lines" in checks:
        failures += json_lines_problems(err)
    if "sarif" in checks:
        failures += sarif_problems(err)
    if "well-formed" in checks:
        proc = subprocess.run(["xmllint", "--noout", "-"], input=out, capture_output=True,
                              timeout=TIMEOUT_SECONDS)
        if proc.returncode != 0:
            message = proc.stderr.decode(errors="replace")
            failures.append("output is not well-formed XML:\n" + message)
    if "idempotent" in checks and inputs:
        again = os.path.join(work, "again." + inputs[0].split(".", 1)[1])
        with open(again, "wb") as f:
            f.write(out)
        rerun = [os.path.basename(again) if a == inputs[0] else a for a in args]
        proc = subprocess.run([exe] + rerun, cwd=work, env=env, capture_output=True,
                              timeout=TIMEOUT_SECONDS)
        if proc.stdout != out:
            failures.append("running again on the output prints other bytes")
            show_diff("second run", out, proc.stdout)
    return failures


def run_case(case_dir, bin_dir, update):
    program = read(os.path.join(case_dir, "program"), b"velk").decode().strip()
    args = shlex.split(read(os.path.join(case_dir, "args")).decode())
    inputs = sorted(n for n in os.listdir(case_dir) if n.startswith("input."))
    if inputs:
        if "{input}" in args:
            args = [inputs[0] if a == "{input}" else a for a in args]
        else:
            args.append(inputs[0])
    env = {k: v for k, v in os.environ.items() if k not in ("HTML_VELK",)}
    for line in read(os.path.join(case_dir, "env")).decode().splitlines():
        if "=" in line:
            key, value = line.split("=", 1)
            env[key] = value.replace("{case}", os.path.abspath(case_dir))
    stdin = read(os.path.join(case_dir, "stdin"))

    with tempfile.TemporaryDirectory() as work:
        for name in os.listdir(case_dir):
            src = os.path.join(case_dir, name)
            if os.path.isfile(src) and not name.startswith("expect."):
                shutil.copy2(src, os.path.join(work, name))
        exe = os.path.join(bin_dir, "driver" if program == "velk" else program, program)
        both = os.path.exists(os.path.join(case_dir, "expect.both"))
        command = [exe] + args
        if os.path.exists(os.path.join(case_dir, "script")):
            command = ["sh", "script"]
            env["VELK"] = os.path.join(os.path.abspath(bin_dir), "driver", "velk")
            env["ZIMMO"] = os.path.join(os.path.abspath(bin_dir), "zimmo", "zimmo")
        try:
            proc = subprocess.run(command, cwd=work, input=stdin, env=env,
                                  stdout=subprocess.PIPE,
                                  stderr=subprocess.STDOUT if both else subprocess.PIPE,
                                  timeout=TIMEOUT_SECONDS)
        except subprocess.TimeoutExpired:
            print(f"{case_dir}: timed out after {TIMEOUT_SECONDS} s")
            return False
        if command[0] == "sh" and proc.returncode == SKIPPED:
            print(f"{case_dir}: skipped, its set-up cannot be made here")
            return SKIPPED
        status = f"{proc.returncode}\n".encode()
        out, err = proc.stdout, proc.stderr or b""
        mask = read(os.path.join(case_dir, "mask")).rstrip(b"\r\n")
        if mask:
            out, err = re.sub(mask, b"#", out), re.sub(mask, b"#", err)
        if both:
            actual = {"expect.both": out, "expect.status": status}
        else:
            actual = {"expect.out": out, "expect.err": err, "expect.status": status}
        files_dir = os.path.join(case_dir, "expect.files")
        file_results = {}
        if os.path.isdir(files_dir):
            for name in os.listdir(files_dir):
                file_results[name] = read(os.path.join(work, name), None)
        checks = read(os.path.join(case_dir, "check")).decode().split()
        check_failures = run_checks(checks, exe, args, inputs, proc.stdout, proc.stderr or b"",
                                    work, env)

    if update:
        for name, data in actual.items():
            with open(os.path.join(case_dir, name), "wb") as f:
                f.write(data)
        for name, data in file_results.items():
            with open(os.path.join(files_dir, name), "wb") as f:
                f.write(data if data is not None else b"")
        return True

    ok = not check_failures
    for failure in check_failures:
        print(f"{case_dir}: {failure}")
    for name, data in actual.items():
        expected = read(os.path.join(case_dir, name))
        if expected != data:
            ok = False
            show_diff(name, expected, data)
    for name, data in file_results.items():
        expected = read(os.path.join(files_dir, name))
        if data is None:
            ok = False
            print(f"expect.files/{name}: the run left no such file")
        elif expected != data:
            ok = False
            show_diff("expect.files/" + name, expected, data)
    if not ok:
        print(f"command: {program} {shlex.join(args)}  (in a copy of {case_dir})")
    return ok


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True, help="the CMake build directory")
    parser.add_argument("--update", action="store_true", help="rewrite the expected files")
    parser.add_argument("cases", nargs="*", help="case directories (default: all)")
    opts = parser.parse_args()
    cases = opts.cases
    if not cases:
        root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "cases")
        cases = sorted(os.path.join(root, a, c) for a in os.listdir(root)
                       if os.path.isdir(os.path.join(root, a))
                       for c in os.listdir(os.path.join(root, a)))
    results = {c: run_case(c, opts.bin_dir, opts.update) for c in cases}
    failed = [c for c, ok in results.items() if not ok]
    skipped = [c for c, ok in results.items() if ok == SKIPPED]
    print(f"{len(cases) - len(failed) - len(skipped)} passed, {len(failed)} failed, "
          f"{len(skipped)} skipped")
    if failed:
        return 1
    return SKIPPED if skipped and len(skipped) == len(cases) else 0


if __name__ == "__main__":
    sys.exit(main())
