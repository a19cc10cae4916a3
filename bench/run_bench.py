#!/usr/bin/env python3
"""Benchmarks velk against two command-line HTML repairers on generated documents.

Generates realistic documents of 1, 10 and 100 MB (paragraphs, misnested inline markup,
tables, lists, entities, attributes, comments, some broken markup) and a few pathological
shapes, then runs every program on the same files, one after another, with standard
output and standard error sent to /dev/null:

  velk --force-output yes    the whole pipeline, printer included even when errors are found
  velk -i -asxhtml ...       indented XHTML (also with --force-output yes)
  velk-before, velk-ix-before  the same two runs of a second binary (--before), side by side
  xmllint --html --format    (Debian package libxml2-utils)
  hxnormalize -e -l 80 -i 2  (Debian package html-xml-utils)
  floor FILE                 bench/floor.cc: a minimal tokenizer and wrapping printer, the
                             least a repairing pretty printer can do; velk/floor is reported
  cat FILE                   reading the file and nothing else

It prints, per document: median wall time, MB/s, peak resident memory (from
/usr/bin/time -v), the ratios velk/xmllint and velk/hxnormalize for time and memory,
velk's time over the floor's and over cat's, peak memory over the input size, and how time
per MB changes from 1 MB to 100 MB (also once warm: more copies of the smallest document in
the same run). Each measurement starts with one untimed run; documents under 5 MB get more
runs, since a busy host disturbs short runs most. Then 1,000 generated pages of 20 KB run one
process per page, as a site build or an editor hook would run them: pages per second.

This prints figures; it is not a test and nothing runs it automatically. Programs run one
at a time, so it uses one core.

  python3 bench/run_bench.py --velk build-bench/driver/velk
  python3 bench/run_bench.py --velk build-bench/driver/velk --sizes 1,10 --runs 3
  python3 bench/run_bench.py --velk NEW/driver/velk --before OLD/driver/velk --sizes 10,100
  python3 bench/run_bench.py --generate-only --work-dir /tmp/velk-bench
"""
import argparse
import os
import random
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import threading
import time

MB = 1024 * 1024
TIMEOUT_SECONDS = 120

WORDS = (
    "the of and to in is that for it as was with be by on not he this are or his from at "
    "which but have an they you were her she there been one all we their has would when "
    "if so no what up out about who them some could him into its then two more these "
    "markup document repair parser element attribute value table list entity comment "
    "structure paragraph heading section caption figure summary quotation reference "
    "naïve café résumé Zürich façade señor").split()

ENTITIES = ("&amp;", "&lt;", "&gt;", "&quot;", "&nbsp;", "&copy;", "&eacute;", "&mdash;",
            "&hellip;", "&#8364;", "&#x263A;", "&bogus;", "& ", "&#xZZ;", "&reg;")


def sentence(rng, lo=6, hi=24):
    words = [rng.choice(WORDS) for _ in range(rng.randint(lo, hi))]
    return " ".join(words)


def inline_text(rng):
    """A run of text with inline markup, entities and some misnesting."""
    parts = []
    for _ in range(rng.randint(3, 9)):
        s = sentence(rng, 3, 12)
        kind = rng.random()
        if kind < 0.15:
            parts.append(f"<b>{s}</b>")
        elif kind < 0.25:
            parts.append(f"<i>{s}</i>")
        elif kind < 0.33:
            parts.append(f'<a href="http://example.org/{rng.randint(1, 9999)}.html" '
                         f'title="{sentence(rng, 2, 4)}">{s}</a>')
        elif kind < 0.38:
            parts.append(f"<b>{s} <i>{sentence(rng, 2, 5)}</b> {sentence(rng, 2, 4)}</i>")
        elif kind < 0.42:
            parts.append(f'<span class="c{rng.randint(1, 20)}" style="color: red">{s}</span>')
        elif kind < 0.46:
            parts.append(f'<font face="Arial" size="{rng.randint(1, 7)}">{s}</font>')
        elif kind < 0.50:
            parts.append(f"<em>{s}<strong>{sentence(rng, 1, 3)}</em></strong>")
        elif kind < 0.58:
            parts.append(f"{s} {rng.choice(ENTITIES)} {sentence(rng, 1, 4)}")
        elif kind < 0.60:
            parts.append(f"<code>{s} a < b && c > d</code>")
        elif kind < 0.62:
            parts.append(f'<img src="p{rng.randint(1, 500)}.png" width=100 height="80">')
        elif kind < 0.63:
            parts.append(f"<br>{s}")
        else:
            parts.append(s)
    return " ".join(parts)


def block(rng):
    kind = rng.random()
    if kind < 0.45:
        close = "</p>" if rng.random() < 0.7 else ""
        attrs = f' align="{rng.choice(["left", "center", "justify"])}"' if rng.random() < 0.2 else ""
        return f"<p{attrs}>{inline_text(rng)}{close}\n"
    if kind < 0.55:
        level = rng.randint(1, 4)
        return f'<h{level} id="h{rng.randint(1, 10 ** 6)}">{sentence(rng, 2, 8)}</h{level}>\n'
    if kind < 0.65:
        tag = rng.choice(["ul", "ol"])
        items = []
        for _ in range(rng.randint(2, 8)):
            close = "</li>" if rng.random() < 0.5 else ""
            items.append(f"<li>{inline_text(rng)}{close}\n")
        return f"<{tag}>\n{''.join(items)}</{tag}>\n"
    if kind < 0.75:
        rows = []
        for r in range(rng.randint(2, 6)):
            cells = "".join(
                f"<td{' align=right' if rng.random() < 0.2 else ''}>{sentence(rng, 1, 6)}"
                + ("</td>" if rng.random() < 0.6 else "")
                for _ in range(rng.randint(2, 5)))
            rows.append(f"<tr>{cells}</tr>\n" if r % 2 else f"<tr>{cells}\n")
        border = f' border="{rng.randint(0, 2)}" cellpadding=2' if rng.random() < 0.5 else ""
        return f"<table{border}>\n{''.join(rows)}</table>\n"
    if kind < 0.80:
        return f"<!-- {sentence(rng, 3, 10)} -->\n"
    if kind < 0.84:
        return f"<div class=\"box\"><p>{inline_text(rng)}</div>\n"
    if kind < 0.87:
        return f"<blockquote>{inline_text(rng)}</blockquote>\n"
    if kind < 0.89:
        return f"<pre>  {sentence(rng)}\n    {sentence(rng)} &lt;tag&gt;\n</pre>\n"
    if kind < 0.91:
        return (f'<form action="/cgi-bin/x" method=post><input type="text" name="q{rng.randint(1, 99)}"'
                f' value="{sentence(rng, 1, 3)}"><select name=s><option>a<option selected>b'
                f"</select></form>\n")
    if kind < 0.93:
        return f"<dl><dt>{sentence(rng, 1, 3)}<dd>{inline_text(rng)}</dl>\n"
    if kind < 0.95:
        # broken markup: stray end tags, unclosed attribute quotes, bad nesting
        return (f"</span><p>{sentence(rng)} <b <i>{sentence(rng, 2, 4)}</i></div> "
                f'<a href=x.html>{sentence(rng, 2, 4)}</a></a></p>\n')
    if kind < 0.97:
        return f"<p>{sentence(rng)} <nobr foo=bar>{sentence(rng, 2, 5)}</nobr><p><p>\n"
    return f"<center><table><tr><td><p>{inline_text(rng)}</td></tr></table></center>\n"


def generate_realistic(path, size, seed):
    rng = random.Random(seed)
    # A pool of distinct blocks, picked at random, keeps generation fast at 100 MB
    # while the document does not repeat in any short period.
    pool = [block(rng) for _ in range(4000)]
    head = ("<html>\n<head>\n<title>Generated benchmark document</title>\n"
            '<meta http-equiv="Content-Type" content="text/html; charset=utf-8">\n'
            "</head>\n<body bgcolor=\"#ffffff\">\n")
    with open(path, "w", encoding="utf-8", newline="\n") as f:
        f.write(head)
        written = len(head)
        chunk = []
        chunk_len = 0
        while written < size:
            b = pool[rng.randrange(len(pool))]
            chunk.append(b)
            n = len(b.encode("utf-8"))
            chunk_len += n
            written += n
            if chunk_len > MB:
                f.write("".join(chunk))
                chunk, chunk_len = [], 0
        f.write("".join(chunk))
        f.write("</body>\n</html>\n")


def generate_shape(path, shape):
    with open(path, "w", encoding="ascii", newline="\n") as f:
        f.write("<html><head><title>shape</title></head><body>\n")
        if shape == "deep-nesting":
            f.write("<div>" * 100000 + "deep" + "</div>" * 100000)
        elif shape == "huge-text":
            rng = random.Random(7)
            words = [w for w in WORDS if w.isascii()]
            text = " ".join(rng.choice(words) for _ in range(2 * 10 ** 6))
            f.write("<p>" + text + "</p>")
        elif shape == "million-attributes":
            f.write("<p " + " ".join(f'a{i}="v{i}"' for i in range(10 ** 6)) + ">x</p>")
        elif shape == "unclosed-elements":
            f.write("".join(f"<span>t{i} " if i % 2 else f"<b>u{i} " for i in range(100000)))
        f.write("\n</body></html>\n")


SHAPES = ("deep-nesting", "huge-text", "million-attributes", "unclosed-elements")


def ensure_tool(name, package):
    if shutil.which(name):
        return True
    apt = shutil.which("apt-get")
    if apt and os.geteuid() == 0:
        print(f"# {name} missing: apt-get install -y {package}", flush=True)
        subprocess.run([apt, "install", "-y", package], stdout=subprocess.DEVNULL,
                       stderr=subprocess.DEVNULL)
    if shutil.which(name):
        return True
    print(f"# {name} not found; install it with: apt-get install {package}", flush=True)
    return False


def run_once(argv, path):
    """Runs one command; returns (seconds, peak RSS in KiB or None, exit status)."""
    with tempfile.NamedTemporaryFile("r", suffix=".time") as tf:
        cmd = ["/usr/bin/time", "-v", "-o", tf.name] + argv + [path]
        start = time.perf_counter()
        # A session of its own, so that a timeout ends the measured program too and not
        # only /usr/bin/time.
        proc = subprocess.Popen(cmd, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        # wait() with a timeout polls with sleeps of up to 50 ms, which rounded every short
        # run up; a timer thread ends an overlong run and the wait itself blocks.
        timed_out = threading.Event()

        def stop():
            timed_out.set()
            try:
                os.killpg(proc.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass

        timer = threading.Timer(TIMEOUT_SECONDS, stop)
        timer.start()
        proc.wait()
        elapsed = time.perf_counter() - start
        timer.cancel()
        if timed_out.is_set():
            return None, None, "timeout"
        rss = None
        for line in open(tf.name, encoding="utf-8", errors="replace"):
            if "Maximum resident set size" in line:
                rss = int(line.rsplit(":", 1)[1])
        return elapsed, rss, proc.returncode


def measure(argv, path, runs):
    # One run first, untimed, so that the program and the document are in the page cache.
    if run_once(argv, path)[0] is None:
        return None, None
    times, rss = [], []
    for _ in range(runs):
        t, r, status = run_once(argv, path)
        if t is None:
            return None, None
        times.append(t)
        if r is not None:
            rss.append(r)
    return statistics.median(times), (max(rss) if rss else None)


PAGE_SIZE = 20 * 1024


def generate_pages(work_dir, count):
    """`count` realistic pages of about 20 KB, each from a seed of its own."""
    pages_dir = os.path.join(work_dir, "pages-20kb")
    os.makedirs(pages_dir, exist_ok=True)
    paths = []
    for i in range(count):
        path = os.path.join(pages_dir, f"page-{i:04d}.html")
        if not os.path.exists(path):
            generate_realistic(path, PAGE_SIZE, seed=100000 + i)
        paths.append(path)
    return paths


def pages_per_second(argv, paths, runs):
    """Runs argv once per page, one process after another; the median of `runs` passes over
    all pages (after one untimed pass), as pages per second."""
    def one_pass():
        start = time.perf_counter()
        for path in paths:
            subprocess.run(argv + [path], stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL)
        return time.perf_counter() - start
    one_pass()
    return len(paths) / statistics.median(one_pass() for _ in range(runs))


def fmt_ratio(a, b):
    if a is None or b is None or b == 0:
        return "-"
    return f"{a / b:.2f}"


def main():
    ap = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    ap.add_argument("--velk", default="build-bench/driver/velk", help="the velk binary")
    ap.add_argument("--work-dir", default=os.path.join(tempfile.gettempdir(), "velk-bench"),
                    help="where the generated documents are kept (reused when present)")
    ap.add_argument("--sizes", default="1,10,100", help="realistic sizes in MB")
    ap.add_argument("--runs", type=int, default=5, help="runs per measurement (median)")
    ap.add_argument("--runs-100", type=int, default=3, help="runs for documents >= 50 MB")
    ap.add_argument("--runs-small", type=int, default=21,
                    help="runs for documents under 5 MB, whose short runs a busy host disturbs most")
    ap.add_argument("--no-shapes", action="store_true", help="skip the pathological shapes")
    ap.add_argument("--no-peers", action="store_true", help="run velk and cat only")
    ap.add_argument("--generate-only", action="store_true")
    ap.add_argument("--before", help="a second velk binary (say, before a change), run beside")
    ap.add_argument("--floor", help="the floor program (default: bench/velk_bench_floor of "
                    "the build that holds --velk)")
    ap.add_argument("--pages", type=int, default=1000, help="20 KB pages run one per process")
    ap.add_argument("--page-runs", type=int, default=3, help="passes over the pages (median)")
    args = ap.parse_args()

    if not os.path.exists("/usr/bin/time"):
        if not ensure_tool("/usr/bin/time", "time"):
            sys.exit(1)
    os.makedirs(args.work_dir, exist_ok=True)
    docs = []
    for s in args.sizes.split(","):
        size = int(float(s) * MB)
        path = os.path.join(args.work_dir, f"realistic-{s}mb.html")
        if not os.path.exists(path) or abs(os.path.getsize(path) - size) > MB:
            print(f"# generating {path}", flush=True)
            generate_realistic(path, size, seed=int(float(s) * 1000))
        docs.append((f"{s} MB", path, True))
    if not args.no_shapes:
        for shape in SHAPES:
            path = os.path.join(args.work_dir, f"shape-{shape}.html")
            if not os.path.exists(path):
                print(f"# generating {path}", flush=True)
                generate_shape(path, shape)
            docs.append((shape, path, False))
    if args.generate_only:
        return

    velk = os.path.abspath(args.velk)
    # The generated documents hold only warnings, but with errors velk would skip printing:
    # --force-output yes keeps the whole pipeline in the timing.
    whole = ["--force-output", "yes"]
    programs = [("velk", [velk] + whole), ("velk-ix", [velk, "-i", "-asxhtml"] + whole)]
    if args.before:
        before = os.path.abspath(args.before)
        programs += [("velk-before", [before] + whole),
                     ("velk-ix-before", [before, "-i", "-asxhtml"] + whole)]
    if not args.no_peers:
        if ensure_tool("xmllint", "libxml2-utils"):
            programs.append(("xmllint", ["xmllint", "--html", "--format"]))
        if ensure_tool("hxnormalize", "html-xml-utils"):
            programs.append(("hxnorm", ["hxnormalize", "-e", "-l", "80", "-i", "2"]))
    floor = args.floor or os.path.join(os.path.dirname(os.path.dirname(velk)), "bench",
                                       "velk_bench_floor")
    if os.path.exists(floor):
        programs.append(("floor", [os.path.abspath(floor)]))
    else:
        print(f"# {floor} not found; build the velk_bench_floor target", flush=True)
    programs.append(("cat", ["cat"]))

    results = {}
    for label, path, _ in docs:
        size_mb = os.path.getsize(path) / MB
        runs = args.runs_100 if size_mb >= 50 else args.runs_small if size_mb < 5 else args.runs
        for name, argv in programs:
            if name == "velk-ix" and label == "deep-nesting":
                # Indented, 100,000 levels make about 20 GB of leading spaces: the output
                # itself is quadratic in the depth, whoever writes it.
                results[(label, name)] = ("skipped", None)
                continue
            results[(label, name)] = measure(argv, path, runs)
            t, r = results[(label, name)]
            shown = "timeout" if t is None else f"{t:.3f} s, {r} KiB"
            print(f"# {label}: {name} {shown}", flush=True)

    names = [n for n, _ in programs]
    print()
    print("Wall time (median, s) / throughput (MB/s) / peak RSS (MiB)")
    header = f"{'document':<20}{'MB':>7}"
    for n in names:
        header += f"{n + ' s':>{max(11, len(n) + 4)}}{'MB/s':>8}{'MiB':>8}"
    print(header)
    for label, path, _ in docs:
        size_mb = os.path.getsize(path) / MB
        line = f"{label:<20}{size_mb:>7.1f}"
        for n in names:
            t, r = results[(label, n)]
            width = max(11, len(n) + 4)
            if t is None or t == "skipped":
                line += f"{t or 'timeout':>{width}}{'-':>8}{'-':>8}"
            else:
                rss = f"{r / 1024:.1f}" if r is not None else "-"
                line += f"{t:>{width}.3f}{size_mb / t:>8.1f}{rss:>8}"
        print(line)

    print()
    print("Ratios (velk --force-output yes; time and peak memory; <= 1.00 means velk is better)")
    print(f"{'document':<20}{'t/xmllint':>11}{'t/hxnorm':>10}{'m/xmllint':>11}{'m/hxnorm':>10}"
          f"{'t/floor':>9}{'t/cat':>9}{'RSS/input':>11}{'ix RSS/in':>11}")
    for label, path, _ in docs:
        size_mb = os.path.getsize(path) / MB
        vt, vr = results[(label, "velk")]
        xt, xr = results.get((label, "xmllint"), (None, None))
        ht, hr = results.get((label, "hxnorm"), (None, None))
        ft, _ = results.get((label, "floor"), (None, None))
        ct, _ = results[(label, "cat")]
        _, ir = results[(label, "velk-ix")]
        rss_ratio = "-" if vr is None else f"{(vr / 1024) / size_mb:.2f}"
        ix_ratio = "-" if ir is None else f"{(ir / 1024) / size_mb:.2f}"
        print(f"{label:<20}{fmt_ratio(vt, xt):>11}{fmt_ratio(vt, ht):>10}"
              f"{fmt_ratio(vr, xr):>11}{fmt_ratio(vr, hr):>10}{fmt_ratio(vt, ft):>9}"
              f"{fmt_ratio(vt, ct):>9}{rss_ratio:>11}{ix_ratio:>11}")
    if args.before:
        print()
        print("After over before (time and peak memory of the same runs)")
        print(f"{'document':<20}{'velk t':>9}{'velk m':>9}{'ix t':>9}{'ix m':>9}")
        for label, path, _ in docs:
            cells = ""
            for after, earlier in (("velk", "velk-before"), ("velk-ix", "velk-ix-before")):
                at, am = results[(label, after)]
                bt, bm = results[(label, earlier)]
                cells += f"{fmt_ratio(at, bt):>9}{fmt_ratio(am, bm):>9}"
            print(f"{label:<20}{cells}")

    real = [(label, path) for label, path, is_real in docs if is_real]
    if len(real) >= 2:
        print()
        print("Scaling: time per MB (ms/MB), and the largest size over the smallest")
        print(f"{'program':<12}" + "".join(f"{label:>12}" for label, _ in real) + f"{'ratio':>9}")
        for n in names:
            per = []
            for label, path in real:
                t, _ = results[(label, n)]
                per.append(None if t is None else 1000 * t / (os.path.getsize(path) / MB))
            cells = "".join(f"{'-' if p is None else f'{p:.1f}':>12}" for p in per)
            ratio = fmt_ratio(per[-1], per[0]) if None not in per else "-"
            print(f"{n:<12}{cells}{ratio:>9}")
        # A short run pays for its first touches (fresh memory, cold caches) in full. The
        # cost of four more copies of the smallest document in the same run gives its time
        # per MB once warm, the figure to set against the largest document's.
        label, path = real[0]
        once, _ = results[(label, "velk")]
        five, _ = measure([velk, path, path, path, path], path, args.runs_small)
        if once is not None and five is not None:
            warm = 1000 * (five - once) / 4 / (os.path.getsize(path) / MB)
            t, _ = results[(real[-1][0], "velk")]
            last = None if t is None else 1000 * t / (os.path.getsize(real[-1][1]) / MB)
            shown = "-" if last is None else fmt_ratio(last, warm)
            print(f"{'velk warm':<12}{warm:>12.1f}{'':>{12 * (len(real) - 1)}}{shown:>9}"
                  f"   (more {label} documents in the same run)")

    if args.pages > 0:
        paths = generate_pages(args.work_dir, args.pages)
        print()
        print(f"{len(paths)} pages of 20 KB, one process per page ({args.page_runs} passes, "
              "median): pages per second")
        rates = {}
        for name, argv in programs:
            if name == "hxnorm":
                continue
            rates[name] = pages_per_second(argv, paths, args.page_runs)
            print(f"{name:<16}{rates[name]:>9.0f}", flush=True)
        if "xmllint" in rates:
            print(f"{'velk/xmllint':<16}{rates['velk'] / rates['xmllint']:>9.2f}")
        if "velk-before" in rates:
            print(f"{'velk/before':<16}{rates['velk'] / rates['velk-before']:>9.2f}")


if __name__ == "__main__":
    main()
