#!/usr/bin/env python3
"""Checks that velk, run again over its own output, prints the same bytes, on real pages.

Part of CI: a sample of the HTML documentation that Debian packages install on a machine
of this kind (the nodejs, valgrind, libxslt1-dev and parallel documentation, and that of
shared-mime-info and time where installed), each page
cleaned with the default switches, with -asxhtml and with -c, then cleaned again with the
same switches. Prints each page whose second output differs, at the first differing line,
and exits 1 if there is one; exits 77 (a skipped test) when none of these pages exist.

    python3 tests/corpus/check_idempotent.py --bin build/driver/velk [--per-package N]
"""
import argparse
import concurrent.futures
import os
import sys
import tempfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_corpus import first_line_difference, is_crash, report_head, run_velk  # noqa: E402

# The first four are there on every machine of this kind; the others are taken when present.
PACKAGES = ["nodejs", "valgrind", "libxslt1-dev", "parallel", "shared-mime-info", "time"]
DOC_ROOT = "/usr/share/doc"
MODES = [[], ["-asxhtml"], ["-c"]]
# The very large single-page manuals take seconds each and add nothing the others lack.
MAX_BYTES = 500_000
SKIPPED = 77


def sample(per_package):
    """Up to `per_package` pages of each package, spread evenly over its sorted pages."""
    chosen = []
    for package in PACKAGES:
        found = []
        for dirpath, _dirs, files in os.walk(os.path.join(DOC_ROOT, package)):
            for name in files:
                path = os.path.join(dirpath, name)
                if name.lower().endswith((".html", ".htm")) and os.path.getsize(path) <= MAX_BYTES:
                    found.append(path)
        found.sort()
        step = max(1.0, len(found) / per_package)
        chosen.extend(found[int(i * step)] for i in range(min(per_package, len(found))))
    return chosen


def check(velk, path, args):
    """None when the page passes, else what went wrong."""
    args = ["-q", "--force-output", "yes"] + args
    status, first, err = run_velk(velk, args, path, 60)
    if status is None or is_crash(status, err):
        return "first run: " + ("timeout" if status is None else report_head(err))
    if not first:
        return None
    with tempfile.NamedTemporaryFile(suffix=".html", delete=False) as tmp:
        tmp.write(first)
    try:
        status, second, err = run_velk(velk, args, tmp.name, 60)
    finally:
        os.unlink(tmp.name)
    if status is None or is_crash(status, err):
        return "second run: " + ("timeout" if status is None else report_head(err))
    return None if second == first else first_line_difference(first, second)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True)
    parser.add_argument("--per-package", type=int, default=40)
    parser.add_argument("--jobs", type=int, default=8)
    opts = parser.parse_args()
    pages = sample(opts.per_package)
    if not pages:
        print(f"no pages of {', '.join(PACKAGES)} under {DOC_ROOT}: nothing to check")
        return SKIPPED
    runs = [(path, args) for path in pages for args in MODES]
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
        results = list(pool.map(lambda run: check(opts.bin, *run), runs))
    failures = [(path, args, detail) for (path, args), detail in zip(runs, results) if detail]
    for path, args, detail in failures:
        print(f"[{' '.join(args) or 'defaults'}] {path}: {detail}")
    print(f"{len(pages)} pages, {len(runs)} runs, {len(failures)} not the same the second time")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
