#!/usr/bin/env python3
"""Times velk's HTML5 parser against its classic parser on the same generated document.

The document is run_bench.py's realistic one (10 MB by default). Both runs read, parse,
repair and diagnose it, with nothing printed (--markup no, --quiet, warnings not shown), so
the difference is the parser's:

  classic  velk --html5 no  --markup no --quiet yes --show-warnings no FILE
  html5    velk --html5 yes --markup no --quiet yes --show-warnings no FILE

It prints the median wall time and peak memory of each and the ratio html5/classic. This
prints figures; it is not a test and nothing runs it automatically.

  python3 bench/html5_parse.py --velk build/driver/velk
  python3 bench/html5_parse.py --velk build/driver/velk --size 10 --runs 7
"""
import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import run_bench  # noqa: E402

QUIET = ["--markup", "no", "--quiet", "yes", "--show-warnings", "no"]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velk", default="build/driver/velk")
    parser.add_argument("--size", type=int, default=10, help="document size in MB")
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--work-dir", default="/tmp/velk-bench")
    args = parser.parse_args()

    os.makedirs(args.work_dir, exist_ok=True)
    path = os.path.join(args.work_dir, f"realistic-{args.size}mb.html")
    if not os.path.exists(path):
        run_bench.generate_realistic(path, args.size * run_bench.MB, seed=args.size)

    results = {}
    for label, mode in (("classic", "no"), ("html5", "yes")):
        argv = [args.velk, "--html5", mode] + QUIET
        seconds, rss = run_bench.measure(argv, path, args.runs)
        if seconds is None:
            print(f"{label}: timed out")
            return 1
        results[label] = seconds
        memory = f"{rss / 1024:.0f} MiB" if rss else "n/a"
        print(f"{label:8} {seconds:7.3f} s  {args.size / seconds:6.1f} MB/s  peak {memory}")
    print(f"html5/classic {results['html5'] / results['classic']:.2f}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
