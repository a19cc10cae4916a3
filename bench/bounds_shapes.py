#!/usr/bin/env python3
"""Runs velk on hostile document shapes at two sizes and checks that it stays linear.

Each shape is generated at a base size (x1) and at four times that size (x4). For each run
the script prints wall time, peak resident memory, the size of the document written
(standard output) and of the messages (standard error), and for the shape the ratio of time
per input MB at x4 over x1, memory over input size and output over the bound of 16 times
the input plus 1 MB.

  python3 bench/bounds_shapes.py --velk build/driver/velk
  python3 bench/bounds_shapes.py --velk build/driver/velk --only deep-div-indent --scale 2

A shape is linear when its time per MB at x4 is within 1.5 times that at x1 (runs under
a tenth of a second are too short to tell and count as linear). The status is 1 when a
shape is not linear, exceeds the output bound, or does not finish within --timeout.
"""
import argparse
import os
import subprocess
import sys
import tempfile
import time

MB = 1 << 20


def repeat(unit, n):
    return unit * n


def numbered(template, n):
    return "".join(template.format(i=i) for i in range(n))


def attributes(n):
    return "<p " + " ".join("a%d=%d" % (i, i) for i in range(n)) + ">x</p>\n"


def styles(n):
    return numbered('<p style="margin-left: {i}px; color: #{i:06x}">w{i}</p>\n', n)


def declared_tags(n):
    return numbered("new-inline-tags: tag{i}\n", n)


def declared_tags_listed(n):
    # One value, continued on indented lines.
    return "new-inline-tags: tag0" + "".join(",\n  tag%d" % i for i in range(1, n)) + "\n"


def uses_of_declared_tags(n):
    return numbered("<tag{i}>x</tag{i}>\n", min(n, 1000))


# name: (document of n units, switches, configuration of n units or None, units at x1)
SHAPES = {
    "unclosed-formatting-paragraphs": (
        lambda n: numbered("<p><b><i><u><font size={i}>word{i} ", n), [], None, 20000),
    "fonts-then-paragraphs": (
        lambda n: repeat("<font>", n) + repeat("<p>x", n), [], None, 20000),
    "fonts-then-divs-indent": (
        lambda n: repeat("<font>", n) + repeat("<div>x", n), ["-i"], None, 20000),
    "deep-div-indent": (
        lambda n: repeat("<div>", n) + "x", ["-i"], None, 100000),
    "deep-div-huge-indent-spaces": (
        lambda n: repeat("<div>", n) + "x", ["-i", "--indent-spaces", "100000"], None, 20000),
    "font-div-nesting": (
        lambda n: repeat("<font><div>", n), [], None, 60000),
    "nested-b-i-u": (
        lambda n: repeat("<b><i><u>", n), [], None, 100000),
    "distinct-styles-clean": (styles, ["-c"], None, 25000),
    "declared-tags-config": (uses_of_declared_tags, [], declared_tags, 250000),
    "declared-tags-listed": (uses_of_declared_tags, [], declared_tags_listed, 250000),
    "deep-div": (lambda n: repeat("<div>", n), [], None, 1000000),
    "deep-b": (lambda n: repeat("<b>", n), [], None, 1000000),
    "deep-div-text-indent": (lambda n: repeat("<div>x", n), ["-i"], None, 100000),
    "long-text": (lambda n: "<p>" + repeat("lorem ipsum dolor sit amet, ", n), [], None,
                  1000000),
    "deep-list-items-indent": (
        lambda n: repeat("<ul><li>", n), ["-i"], None, 100000),
    "deep-list-items-text-indent": (
        lambda n: repeat("<ul><li>x", n), ["-i"], None, 100000),
    "deep-tables": (lambda n: repeat("<table><tr><td>x", n), [], None, 20000),
    "deep-tables-indent": (lambda n: repeat("<table><tr><td>x", n), ["-i"], None, 20000),
    "million-attributes": (attributes, [], None, 250000),
    "unclosed-anchors-in-lists": (
        lambda n: numbered('<ul><li><a href="#a{i}">link{i} ', n), [], None, 20000),
    "unclosed-anchors-in-lists-indent": (
        lambda n: numbered('<ul><li><a href="#a{i}">link{i} ', n), ["-i"], None, 20000),
}


def run(velk, doc_path, switches, config_path, timeout):
    env = dict(os.environ)
    env.pop("HTML_VELK", None)
    if config_path:
        env["HTML_VELK"] = config_path
    # /usr/bin/time reports velk's own peak: the rusage of a child forked from this script
    # would count the script's memory from before the exec.
    rss_path = doc_path + ".rss"
    argv = ["/usr/bin/time", "-f", "%M", "-o", rss_path, velk, "-q", "--force-output", "yes"]
    argv += switches + [doc_path]
    start = time.monotonic()
    err_file = tempfile.TemporaryFile()
    proc = subprocess.Popen(argv, stdout=subprocess.PIPE, stderr=err_file, env=env)
    out_bytes = 0
    timed_out = False
    os.set_blocking(proc.stdout.fileno(), True)
    while True:
        if time.monotonic() - start > timeout:
            proc.kill()
            timed_out = True
            break
        chunk = proc.stdout.read1(1 << 20)
        if not chunk:
            break
        out_bytes += len(chunk)
    _, status, _ = os.wait4(proc.pid, 0)
    elapsed = time.monotonic() - start
    proc.stdout.close()
    err_bytes = err_file.seek(0, os.SEEK_END)
    err_file.close()
    with open(rss_path) as f:
        words = f.read().split()
    rss = int(words[-1]) * 1024 if words and words[-1].isdigit() else 0
    return {"time": elapsed, "rss": rss, "out": out_bytes, "err": err_bytes,
            "status": os.waitstatus_to_exitcode(status), "timed_out": timed_out}


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--velk", default="build/driver/velk")
    parser.add_argument("--scale", type=float, default=1.0, help="multiplies every x1 size")
    parser.add_argument("--only", action="append", help="run just this shape (repeatable)")
    parser.add_argument("--timeout", type=float, default=120.0, help="seconds per run")
    args = parser.parse_args()

    failed = False
    print("%-34s %4s %10s %9s %9s %11s %11s %7s" % (
        "shape", "size", "input", "time s", "peak MB", "output", "messages", "status"))
    summary = []
    with tempfile.TemporaryDirectory(prefix="velk-shapes-") as work:
        for name, (make_doc, switches, make_config, units) in SHAPES.items():
            if args.only and name not in args.only:
                continue
            runs = []
            for factor in (1, 4):
                n = max(1, int(units * args.scale * factor))
                doc_path = os.path.join(work, "doc.html")
                with open(doc_path, "w") as f:
                    f.write(make_doc(n))
                config_path = None
                config_size = 0
                if make_config:
                    config_path = os.path.join(work, "config.txt")
                    with open(config_path, "w") as f:
                        f.write(make_config(n))
                    config_size = os.path.getsize(config_path)
                size = os.path.getsize(doc_path) + config_size
                r = run(args.velk, doc_path, switches, config_path, args.timeout)
                r["size"] = size
                runs.append(r)
                print("%-34s %4s %10d %9.3f %9.1f %11d %11d %7s" % (
                    name, "x%d" % factor, size, r["time"], r["rss"] / MB, r["out"], r["err"],
                    "timeout" if r["timed_out"] else r["status"]), flush=True)
            small, large = runs
            per_mb = [r["time"] / (r["size"] / MB) for r in runs]
            time_ratio = per_mb[1] / per_mb[0] if per_mb[0] > 0 else 0.0
            linear = large["time"] < 0.1 or time_ratio <= 1.5
            bound_ok = all(r["out"] <= 16 * r["size"] + MB for r in runs)
            finished = not any(r["timed_out"] for r in runs)
            mem_ratio = large["rss"] / large["size"]
            out_ratio = max(r["out"] / (16 * r["size"] + MB) for r in runs)
            ok = linear and bound_ok and finished
            failed |= not ok
            summary.append((name, time_ratio, mem_ratio, out_ratio, ok))
    print()
    print("%-34s %12s %12s %14s %5s" % ("shape", "s/MB x4/x1", "peak/input", "output/bound",
                                        "ok"))
    for name, time_ratio, mem_ratio, out_ratio, ok in summary:
        print("%-34s %12.2f %12.1f %14.3f %5s" % (name, time_ratio, mem_ratio, out_ratio,
                                                  "yes" if ok else "NO"))
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
