#!/usr/bin/env python3
"""Runs velk over real HTML documents found on this machine and checks what it makes of them.

Not part of CI: a full run takes many minutes. Run it from the repository root after
building velk, preferably under the sanitizers so that memory faults show up as crashes:

    cmake -S . -B build-robust-asan -G Ninja -DCMAKE_BUILD_TYPE=Debug -DVELK_SANITIZE=ON
    ninja -C build-robust-asan velk
    python3 tests/corpus/check_corpus.py --bin build-robust-asan/driver/velk --jobs 4

Options: --limit N caps the number of documents (default 3000), --timeout S the seconds
per run (default 30), --list N how many exceptions to list per property, --report FILE
writes every result as JSON lines, --force-output checks the output of documents with
errors too (which velk does not write by default), and any further paths are checked
instead of the machine's documents.

Documents: every *.html / *.htm / *.xhtml under the documentation folders below (large
bundled sets are sampled evenly), plus the end-to-end inputs tests/cases/*/*/input.*.
Each document runs with the default options, -asxhtml, -c and -access 3. Reported:
  - crashes (a signal, a sanitizer report, or a status other than 0, 1, 2) and timeouts,
    which must be none;
  - the distribution of exit statuses;
  - well-formed: the -asxhtml output is accepted by xmllint --noout once the named
    references that the XHTML DTD declares are resolved ("no DTD": as it stands, without
    the DTD, which xmllint does not fetch);
  - idempotent: velk run again, with the same switches, over its own output prints the
    same bytes;
  - text kept: the document's text (characters outside tags and comments, with script and
    style contents left out and character references resolved) is the same before and
    after, with white space folded ("folded") and with white space ignored ("ignoring ws");
    the listing tells text that was only moved (the same characters) from text that changed.
"""
import argparse
import concurrent.futures
import glob
import html
import html.entities
import html.parser
import json
import os
import re
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SEARCH_ROOTS = [
    "/usr/share/doc",
    "/usr/share/gtk-doc",
    "/usr/share/gettext",
    "/usr/share/javascript",
    "/usr/lib/node_modules",
    "/usr/lib/google-cloud-sdk",
    "/usr/local/share/doc",
    os.path.expanduser("~/.pyenv"),
    os.path.expanduser("~/.rustup"),
]
SUFFIXES = (".html", ".htm", ".xhtml")
MODES = [
    ("default", []),
    ("-asxhtml", ["-asxhtml"]),
    ("-c", ["-c"]),
    ("-access 3", ["-access", "3"]),
]
# The accessibility run prints what the default run prints; its output is not checked again.
CHECKED_OUTPUT = {"default", "-asxhtml", "-c"}
SANITIZER_MARKS = (b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:",
                   b"Panic - tree has lost its integrity", b"Fatal error:")


def find_documents(limit):
    """The documents under SEARCH_ROOTS, sampled evenly per root when there are too many."""
    per_root = []
    for root in SEARCH_ROOTS:
        found = []
        for dirpath, _dirs, files in os.walk(root):
            for name in files:
                if name.lower().endswith(SUFFIXES):
                    found.append(os.path.join(dirpath, name))
        found.sort()
        if found:
            per_root.append(found)
    # Small roots are taken whole; what is left of the cap is shared by the large ones.
    per_root.sort(key=len)
    chosen = []
    for index, found in enumerate(per_root):
        share = (limit - len(chosen)) // (len(per_root) - index)
        if len(found) <= share:
            chosen.extend(found)
        else:
            step = len(found) / share
            chosen.extend(found[int(i * step)] for i in range(share))
    return chosen


def test_inputs():
    return sorted(glob.glob(os.path.join(ROOT, "tests", "cases", "*", "*", "input.*")))


def run_velk(velk, args, path, timeout):
    """(status or None on timeout, stdout, stderr)."""
    env = dict(os.environ)
    env.pop("HTML_VELK", None)
    env.setdefault("ASAN_OPTIONS", "detect_leaks=1")
    env.setdefault("UBSAN_OPTIONS", "halt_on_error=1:print_stacktrace=1")
    try:
        proc = subprocess.run([velk] + args + [path], stdin=subprocess.DEVNULL,
                              capture_output=True, timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return None, b"", b""
    return proc.returncode, proc.stdout, proc.stderr


def report_head(err):
    """The first lines of the sanitizer report (or of whatever was printed)."""
    lines = err.decode("utf-8", "replace").splitlines()
    start = next((i for i, line in enumerate(lines)
                  if any(m.decode() in line for m in SANITIZER_MARKS)), 0)
    return "\n".join(lines[start:start + 14])


def is_crash(status, err):
    return status is not None and (status not in (0, 1, 2) or any(m in err for m in SANITIZER_MARKS))


class TextExtractor(html.parser.HTMLParser):
    """Collects the characters outside tags and comments, leaving out script and style."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.parts = []
        self.skip = 0

    def handle_starttag(self, tag, attrs):
        if tag in ("script", "style"):
            self.skip += 1

    def handle_endtag(self, tag):
        if tag in ("script", "style") and self.skip > 0:
            self.skip -= 1

    def handle_data(self, data):
        if not self.skip:
            self.parts.append(data)

    def unknown_decl(self, data):
        # A CDATA section's text is document text.
        if data.startswith("CDATA[") and not self.skip:
            self.parts.append(data[len("CDATA["):])


def decode(data):
    """Bytes as velk reads them by default: latin1 with the bytes 0x80-0x9F read as their
    Windows-1252 characters, or UTF-8/16 after a byte-order mark."""
    if data.startswith(b"\xef\xbb\xbf"):
        return data[3:].decode("utf-8", "replace")
    if data.startswith((b"\xff\xfe", b"\xfe\xff")):
        return data.decode("utf-16", "replace")
    return "".join(WIN1252_C1.get(c, c) for c in data.decode("latin-1"))


# What the input side makes of the bytes 0x80-0x9F (their Windows-1252 characters; the five
# without one are dropped) and of the control characters it drops (all below 32 but TAB,
# LF, CR and ESC).
WIN1252_C1 = {chr(c): "" for c in range(32) if c not in (9, 10, 13, 27)}
for _byte in range(0x80, 0xA0):
    try:
        WIN1252_C1[chr(_byte)] = bytes([_byte]).decode("cp1252")
    except UnicodeDecodeError:
        WIN1252_C1[chr(_byte)] = ""


def document_text(data):
    parser = TextExtractor()
    parser.feed(decode(data))
    parser.close()
    return html.unescape("".join(parser.parts))


def folded(text):
    return " ".join(text.split())


def no_space(text):
    return "".join(text.split())


def first_difference(a, b):
    n = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return f"at {n}: before {a[max(0, n - 30):n + 30]!r} after {b[max(0, n - 30):n + 30]!r}"


def xmllint(data):
    proc = subprocess.run(["xmllint", "--noout", "--nonet", "-"], input=data, capture_output=True)
    first = proc.stderr.decode("utf-8", "replace").splitlines()[:1]
    return proc.returncode == 0, first[0] if first else ""


XML_ENTITIES = {"amp", "lt", "gt", "quot", "apos"}
ENTITY_REFERENCE = re.compile(rb"&([A-Za-z][A-Za-z0-9]*);")


def dtd_entities_resolved(data):
    """The XHTML DTD declares the HTML entity names; xmllint does not read that DTD
    (--nonet), so its named references are replaced by numeric ones for a second check."""
    def numeric(match):
        name = match.group(1).decode("ascii")
        if name in XML_ENTITIES or name not in html.entities.name2codepoint:
            return match.group(0)
        return b"&#%d;" % html.entities.name2codepoint[name]
    return ENTITY_REFERENCE.sub(numeric, data)


def first_line_difference(first, second):
    a = first.decode("latin-1").splitlines()
    b = second.decode("latin-1").splitlines()
    n = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    line = lambda lines: lines[n][:100] if n < len(lines) else "(end)"
    return f"line {n + 1}: first {line(a)!r} second {line(b)!r}"


def well_formed(out):
    """(well-formed as it stands, well-formed with the DTD's entity names, first error)."""
    strict, error = xmllint(out)
    if strict:
        return True, True, ""
    with_dtd, dtd_error = xmllint(dtd_entities_resolved(out))
    return False, with_dtd, error if with_dtd else dtd_error


def check_document(velk, path, timeout, extra):
    """Every mode's run of one document and the properties of its output; `extra` switches
    go after each mode's own."""
    with open(path, "rb") as f:
        source = f.read()
    source_text = None
    results = []
    for mode, mode_args in MODES:
        args = mode_args + extra
        status, out, err = run_velk(velk, args, path, timeout)
        r = {"path": path, "mode": mode, "status": status, "crash": is_crash(status, err),
             "timeout": status is None, "output": bool(out)}
        if r["crash"]:
            r["detail"] = report_head(err)
        if out and not r["crash"] and mode in CHECKED_OUTPUT:
            if mode == "-asxhtml":
                r["well_formed_strict"], r["well_formed"], r["xml_error"] = well_formed(out)
            with tempfile.NamedTemporaryFile(suffix=".html", delete=False) as tmp:
                tmp.write(out)
            try:
                again_status, again, again_err = run_velk(velk, args, tmp.name, timeout)
            finally:
                os.unlink(tmp.name)
            if again_status is None or is_crash(again_status, again_err):
                r["crash"] = r["crash"] or is_crash(again_status, again_err)
                r["timeout"] = r["timeout"] or again_status is None
                r["detail"] = "second run: " + report_head(again_err)
            r["idempotent"] = again == out
            if again != out:
                r["idempotent_diff"] = first_line_difference(out, again)
            if source_text is None:
                source_text = document_text(source)
            out_text = document_text(out)
            r["text_folded"] = folded(source_text) == folded(out_text)
            r["text_nows"] = no_space(source_text) == no_space(out_text)
            r["text_moved"] = sorted(no_space(source_text)) == sorted(no_space(out_text))
            if not r["text_nows"]:
                r["text_diff"] = first_difference(no_space(source_text), no_space(out_text))
        results.append(r)
    return results


def rate(results, key):
    have = [r for r in results if key in r]
    good = sum(1 for r in have if r[key])
    return f"{good}/{len(have)}" + (f" ({100.0 * good / len(have):.1f}%)" if have else "")


def print_summary(results, documents, listed):
    print(f"documents: {documents}, runs: {len(results)}")
    header = ["mode", "runs", "crash", "timeout", "st 0", "st 1", "st 2", "output",
              "well-formed", "(no DTD)", "idempotent", "text folded", "text ignoring ws"]
    rows = []
    for mode, _ in MODES:
        rs = [r for r in results if r["mode"] == mode]
        statuses = [r["status"] for r in rs]
        rows.append([mode, str(len(rs)), str(sum(r["crash"] for r in rs)),
                     str(sum(r["timeout"] for r in rs)),
                     str(statuses.count(0)), str(statuses.count(1)), str(statuses.count(2)),
                     str(sum(r["output"] for r in rs)),
                     rate(rs, "well_formed") if mode == "-asxhtml" else "-",
                     rate(rs, "well_formed_strict") if mode == "-asxhtml" else "-",
                     rate(rs, "idempotent") if mode in CHECKED_OUTPUT else "-",
                     rate(rs, "text_folded") if mode in CHECKED_OUTPUT else "-",
                     rate(rs, "text_nows") if mode in CHECKED_OUTPUT else "-"])
    widths = [max(len(row[i]) for row in rows + [header]) for i in range(len(header))]
    for row in [header] + rows:
        print("  ".join(cell.ljust(width) for cell, width in zip(row, widths)))

    def listing(title, pick, detail):
        bad = [r for r in results if pick(r)]
        if not bad:
            return
        print(f"\n{title}: {len(bad)}")
        for r in bad[:listed]:
            print(f"  [{r['mode']}] {r['path']}: {detail(r)}")

    listing("crashes", lambda r: r["crash"], lambda r: "\n    " + r.get("detail", "").replace("\n", "\n    "))
    listing("timeouts", lambda r: r["timeout"], lambda r: "")
    listing("not well-formed", lambda r: r.get("well_formed") is False, lambda r: r["xml_error"])
    listing("well-formed only with the XHTML DTD's entity names",
            lambda r: r.get("well_formed") is True and r.get("well_formed_strict") is False,
            lambda r: r["xml_error"])
    listing("not idempotent", lambda r: r.get("idempotent") is False,
            lambda r: r["idempotent_diff"])
    listing("text changed", lambda r: r.get("text_nows") is False and not r.get("text_moved"),
            lambda r: r["text_diff"])
    listing("text moved (the same characters in another order)",
            lambda r: r.get("text_nows") is False and r.get("text_moved"),
            lambda r: r["text_diff"])
    listing("text changed in white space only",
            lambda r: r.get("text_nows") is True and r.get("text_folded") is False, lambda r: "")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", default=os.path.join(ROOT, "build-robust-asan", "driver", "velk"))
    parser.add_argument("--limit", type=int, default=3000)
    parser.add_argument("--timeout", type=float, default=30)
    parser.add_argument("--jobs", type=int, default=4)
    parser.add_argument("--list", type=int, default=15)
    parser.add_argument("--report")
    parser.add_argument("--force-output", action="store_true",
                        help="add --force-output yes, so documents with errors are checked too")
    parser.add_argument("paths", nargs="*")
    opts = parser.parse_args()
    if not os.access(opts.bin, os.X_OK):
        sys.exit(f"no velk at {opts.bin}: build it first (see the top of this script)")

    documents = opts.paths or (find_documents(opts.limit) + test_inputs())
    results = []
    with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
        extra = ["--force-output", "yes"] if opts.force_output else []
        futures = [pool.submit(check_document, opts.bin, p, opts.timeout, extra)
                   for p in documents]
        for n, future in enumerate(concurrent.futures.as_completed(futures), 1):
            results.extend(future.result())
            if n % 200 == 0:
                print(f"... {n}/{len(documents)}", file=sys.stderr, flush=True)
    results.sort(key=lambda r: (r["path"], [m for m, _ in MODES].index(r["mode"])))
    if opts.report:
        with open(opts.report, "w") as f:
            for r in results:
                f.write(json.dumps(r) + "\n")
    print_summary(results, len(documents), opts.list)
    sys.exit(1 if any(r["crash"] or r["timeout"] for r in results) else 0)


if __name__ == "__main__":
    main()
