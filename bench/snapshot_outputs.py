#!/usr/bin/env python3
"""Records what a velk binary prints on the benchmark documents and on the case inputs.

Used around a speed change: record with the binary before it, record with the binary
after it, and compare the two directories byte for byte (`diff -r`, or --compare).

  python3 bench/snapshot_outputs.py --velk OLD/velk --out /tmp/snap-before
  python3 bench/snapshot_outputs.py --velk NEW/velk --out /tmp/snap-after \
      --compare /tmp/snap-before

Each case of tests/cases/*/* with an input file runs with its `args`, `stdin` and `env`
in a fresh copy of its directory; each generated document runs with no switches and with
-i -asxhtml. Standard output, standard error and the exit status are kept; with
--combined both streams go to one file, as `velk ... >file 2>&1` would write them, which
checks that buffering keeps messages and document in their order.
"""
import argparse
import filecmp
import glob
import os
import shlex
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))


COMBINED = False


def record(out_dir, name, argv, cwd, stdin=b"", env=None):
    base = os.path.join(out_dir, name)
    os.makedirs(os.path.dirname(base), exist_ok=True)
    # Straight to files: some documents make large outputs.
    with open(base + ".out", "wb") as out, open(base + ".err", "wb") as err:
        # argv[0] reads "velk" whichever binary runs, since the usage line prints it.
        proc = subprocess.run(["velk"] + argv[1:], executable=argv[0], cwd=cwd, input=stdin,
                              stdout=out, stderr=subprocess.STDOUT if COMBINED else err,
                              env=env, timeout=900)
    with open(base + ".status", "w") as f:
        f.write(f"{proc.returncode}\n")


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--velk", required=True)
    ap.add_argument("--out", required=True)
    ap.add_argument("--cases", default=os.path.join(ROOT, "tests", "cases"))
    ap.add_argument("--docs", default=os.path.join(tempfile.gettempdir(), "velk-bench"))
    ap.add_argument("--skip-large", action="store_true", help="skip documents over 20 MB")
    ap.add_argument("--compare", help="a directory recorded before; print what differs")
    ap.add_argument("--html5", choices=("auto", "yes", "no"),
                    help="pass --html5 with this value for the documents of --docs")
    ap.add_argument("--no-cases", action="store_true", help="record the documents only")
    ap.add_argument("--combined", action="store_true",
                    help="standard output and standard error into one file")
    args = ap.parse_args()
    global COMBINED
    COMBINED = args.combined
    velk = os.path.abspath(args.velk)
    shutil.rmtree(args.out, ignore_errors=True)
    os.makedirs(args.out)

    cases = [] if args.no_cases else glob.glob(os.path.join(args.cases, "*", "*"))
    for case in sorted(cases):
        if read(os.path.join(case, "program")) not in (None, b"velk\n", b"velk"):
            continue
        inputs = sorted(os.path.basename(p) for p in glob.glob(os.path.join(case, "input.*")))
        raw = read(os.path.join(case, "args"))
        argv = shlex.split(raw.decode()) if raw else []
        if inputs:
            if any("{input}" in a for a in argv):
                argv = [a.replace("{input}", inputs[0]) for a in argv]
            else:
                argv += inputs
        env = dict(os.environ)
        for line in (read(os.path.join(case, "env")) or b"").decode().splitlines():
            if "=" in line:
                key, value = line.split("=", 1)
                env[key] = value
        with tempfile.TemporaryDirectory() as work:
            shutil.copytree(case, work, dirs_exist_ok=True)
            rel = os.path.relpath(case, args.cases)
            record(args.out, "cases/" + rel, [velk] + argv, work,
                   read(os.path.join(case, "stdin")) or b"", env)

    for doc in sorted(glob.glob(os.path.join(args.docs, "*.html"))):
        if args.skip_large and os.path.getsize(doc) > 20 * 1024 * 1024:
            continue
        name = os.path.splitext(os.path.basename(doc))[0]
        mode = ["--html5", args.html5] if args.html5 else []
        record(args.out, "docs/" + name, [velk] + mode + [doc], args.docs)
        if "deep-nesting" not in name:
            # Indented, 100,000 levels make an output of about 20 GB.
            record(args.out, "docs/" + name + "-ix", [velk] + mode + ["-i", "-asxhtml", doc],
                   args.docs)

    if args.compare:
        differ = []
        for dirpath, _, files in os.walk(args.compare):
            for f in files:
                a = os.path.join(dirpath, f)
                b = os.path.join(args.out, os.path.relpath(a, args.compare))
                if not os.path.exists(b) or not filecmp.cmp(a, b, shallow=False):
                    differ.append(os.path.relpath(a, args.compare))
        for d in sorted(differ):
            print("differs:", d)
        print(f"{len(differ)} files differ")
        sys.exit(1 if differ else 0)


if __name__ == "__main__":
    main()
