#!/usr/bin/env python3
"""Checks that the folders depend one way.

The order is the one the top CMakeLists.txt builds the libraries in (VELK_SUBSYSTEMS, lowest
first), with driver/ above them all. A library source may include only headers of its own
folder and of folders below it; a test may also reach up, since its fixtures need a whole
context. With --build-dir, the built libraries are checked the same way at the symbol level:
no object of a folder may need a symbol that only a folder above it defines.
"""
import argparse
import collections
import os
import re
import shutil
import subprocess
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s+"lib/([a-z0-9_]+)/[^"]+"', re.M)
TEST_FILE = re.compile(r"(_test\.cc|_test_support\.h|test_document\.h|_fixture\.h)$")


def layer_order(root):
    with open(os.path.join(root, "CMakeLists.txt")) as f:
        match = re.search(r"set\(VELK_SUBSYSTEMS ([a-z0-9_ ]+)\)", f.read())
    if match is None:
        sys.exit("check_layers: VELK_SUBSYSTEMS not found in CMakeLists.txt")
    return match.group(1).split() + ["driver"]


def source_files(root, folder):
    base = os.path.join(root, "driver" if folder == "driver" else os.path.join("lib", folder))
    for name in sorted(os.listdir(base)):
        if name.endswith((".cc", ".h")) and not TEST_FILE.search(name):
            yield os.path.join(base, name)


def include_problems(root, order):
    rank = {name: i for i, name in enumerate(order)}
    problems = []
    for folder in order:
        for path in source_files(root, folder):
            with open(path) as f:
                text = f.read()
            for match in INCLUDE.finditer(text):
                target = match.group(1)
                if target not in rank:
                    problems.append(f"{os.path.relpath(path, root)}: includes lib/{target}/, "
                                    "a folder outside the layer order")
                elif rank[target] > rank[folder]:
                    problems.append(f"{os.path.relpath(path, root)}: includes lib/{target}/, "
                                    f"which lies above {folder}/")
    return problems


def symbol_problems(build_dir, order):
    nm = shutil.which("nm")
    if nm is None:
        return []
    rank = {name: i for i, name in enumerate(order)}
    archives = {}
    for folder in order[:-1]:
        path = os.path.join(build_dir, "lib", folder, f"libvelk_{folder}.a")
        if os.path.isfile(path):
            archives[folder] = path
    defined = {}
    for folder, path in archives.items():
        out = subprocess.run([nm, "--defined-only", path], capture_output=True, text=True).stdout
        for line in out.splitlines():
            parts = line.split()
            if len(parts) == 3 and parts[1] in "TDBRVW":
                defined.setdefault(parts[2], folder)
    needed = collections.defaultdict(set)
    for folder, path in archives.items():
        out = subprocess.run([nm, "-u", path], capture_output=True, text=True).stdout
        for line in out.splitlines():
            parts = line.split()
            if len(parts) == 2 and parts[0] == "U":
                owner = defined.get(parts[1])
                if owner is not None and rank[owner] > rank[folder]:
                    needed[(folder, owner)].add(parts[1])
    problems = []
    for (folder, owner), symbols in sorted(needed.items()):
        demangled = subprocess.run(["c++filt"], input="\n".join(sorted(symbols)),
                                   capture_output=True, text=True).stdout.split()
        shown = ", ".join(demangled[:3]) if demangled else ", ".join(sorted(symbols)[:3])
        problems.append(f"lib/{folder}/ needs {len(symbols)} symbol(s) of lib/{owner}/: {shown}")
    return problems


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("root", help="the project's source folder")
    parser.add_argument("--build-dir", help="a build folder whose libraries are checked too")
    args = parser.parse_args()
    order = layer_order(args.root)
    problems = include_problems(args.root, order)
    if args.build_dir:
        problems += symbol_problems(args.build_dir, order)
    for problem in problems:
        print(problem)
    print(f"layers: {' < '.join(order)}")
    print(f"{0 if problems else 1} passed, {1 if problems else 0} failed")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
