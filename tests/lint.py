#!/usr/bin/env python3
"""Checks what .editorconfig promises: LF line ends, a final newline, no trailing white space."""
import os
import subprocess
import sys

TEXT_SUFFIXES = (".cc", ".h", ".py", ".txt", ".cmake", ".md", ".sh", ".def")


def main():
    root = sys.argv[1]
    files = subprocess.run(["git", "ls-files"], cwd=root, capture_output=True, text=True).stdout
    problems = []
    for name in files.splitlines():
        if not name.endswith(TEXT_SUFFIXES) or "/cases/" in name:
            continue
        path = os.path.join(root, name)
        if not os.path.isfile(path):
            continue
        with open(path, "rb") as f:
            data = f.read()
        if not data:
            continue
        if b"\r" in data:
            problems.append(f"{name}: carriage return")
        if not data.endswith(b"\n"):
            problems.append(f"{name}: no final newline")
        for number, line in enumerate(data.split(b"\n"), 1):
            if line.endswith((b" ", b"\t")):
                problems.append(f"{name}:{number}: trailing white space")
    for p in problems:
        print(p)
    print(f"{0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
