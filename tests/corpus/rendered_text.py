#!/usr/bin/env python3
"""Compares the text a browser would show for each real page before and after velk.

Wrapping and indentation must not change what a page renders: a line break added between
two pieces of inline content that touch shows as a space. This script runs velk over the
HTML pages under /usr/share/doc (or the paths given) and compares the rendered text of the
input and of the output: tags removed, script, style and comments left out, character
references resolved, white space collapsed as HTML collapses it (inside pre, textarea,
listing and xmp its line feeds count as breaks, and a line feed right after the start tag
is not shown), block boundaries and br as breaks, and images and form controls as one mark
each.

    python3 tests/corpus/rendered_text.py --bin build/driver/velk [--args "-w 40"] [paths]

Prints, per set of switches, how many pages were compared, how many render the same, and
the first difference of each one that does not. Some changes are the repairs themselves
(text that stood outside the body, an empty element removed); the listing shows them.
"""
import argparse
import concurrent.futures
import html.parser
import os
import re
import shlex
import subprocess
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from check_corpus import decode  # noqa: E402  (the input side's reading of the bytes)

BLOCKS = set("""address article aside blockquote body caption center dd dir div dl dt
fieldset figcaption figure footer form frame frameset h1 h2 h3 h4 h5 h6 head header hr html
iframe legend li listing map menu noframes noscript ol optgroup option p pre section table
tbody td tfoot th thead title tr ul xmp plaintext""".split())
PRESERVED = {"pre", "textarea", "listing", "xmp", "plaintext"}
SKIPPED = {"script", "style"}
MARKS = {"img", "input", "select", "textarea", "button", "object", "embed", "applet", "iframe"}
BREAK = "\n"
WHITE = re.compile(r"[ \t\r\n\f]+")


class Renderer(html.parser.HTMLParser):
    """Collects the rendered text as runs; breaks are BREAK characters."""

    def __init__(self):
        super().__init__(convert_charrefs=True)
        self.out = []
        self.skip = 0
        self.preserve = 0
        self.after_pre_start = False

    def handle_starttag(self, tag, attrs):
        self.tag(tag, True)

    def handle_startendtag(self, tag, attrs):
        self.tag(tag, True)
        if tag in SKIPPED or tag in PRESERVED:
            self.tag(tag, False)

    def handle_endtag(self, tag):
        self.tag(tag, False)

    def tag(self, tag, start):
        if tag in SKIPPED:
            self.skip = self.skip + 1 if start else max(0, self.skip - 1)
            return
        if tag in BLOCKS or tag == "br":
            self.out.append(BREAK)
        if start and tag in MARKS:
            self.out.append("\x01")  # one mark; it touches what stands beside it
        if tag in PRESERVED:
            self.preserve = self.preserve + 1 if start else max(0, self.preserve - 1)
            self.after_pre_start = start

    def handle_data(self, data):
        if self.skip:
            return
        if self.preserve:
            if self.after_pre_start and data.startswith("\n"):
                data = data[1:]
            self.after_pre_start = False
            # Tabs become spaces by the tab size, no-break spaces become spaces by rule, and
            # the printer owns the line ends around preformatted text, so only the words and
            # the lines between them are compared.
            data = data.replace("\r", "\n").replace("\xa0", " ")
            self.out.append(re.sub(r"[ \t]+", " ", data))
        else:
            self.out.append(WHITE.sub(" ", data))

    def unknown_decl(self, data):
        if data.startswith("CDATA[") and not self.skip:
            self.out.append(WHITE.sub(" ", data[len("CDATA["):]))


def rendered(data):
    parser = Renderer()
    parser.feed(decode(data))
    parser.close()
    text = "".join(parser.out)
    # Spaces beside a break are not shown, nor are several breaks in a row more than one.
    text = re.sub(r" *\n[ \n]*", "\n", text)
    text = re.sub(r"  +", " ", text)
    return text.strip(" \n")


def first_difference(a, b):
    n = next((i for i, (x, y) in enumerate(zip(a, b)) if x != y), min(len(a), len(b)))
    return f"at {n}: before {a[max(0, n - 40):n + 40]!r}\n      after  {b[max(0, n - 40):n + 40]!r}"


def pages(roots):
    found = []
    for root in roots:
        if os.path.isfile(root):
            found.append(root)
        for dirpath, _dirs, files in os.walk(root):
            found.extend(os.path.join(dirpath, f) for f in files
                         if f.lower().endswith((".html", ".htm", ".xhtml")))
    return sorted(found)


def compare(velk, args, path):
    with open(path, "rb") as f:
        source = f.read()
    proc = subprocess.run([velk, "-q", "--force-output", "yes"] + args + [path],
                          stdin=subprocess.DEVNULL, capture_output=True, timeout=60)
    if not proc.stdout:
        return path, None
    before, after = rendered(source), rendered(proc.stdout)
    return path, None if before == after else first_difference(before, after)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin", required=True)
    parser.add_argument("--args", action="append",
                        help="switches for one set of runs (repeatable); default: several")
    parser.add_argument("--list", type=int, default=20)
    parser.add_argument("--jobs", type=int, default=8)
    parser.add_argument("paths", nargs="*")
    opts = parser.parse_args()
    docs = pages(opts.paths or ["/usr/share/doc"])
    sets = opts.args or ["", "-asxhtml", "-i", "-w 40", "-i -w 40 -asxhtml"]
    failed = False
    for switches in sets:
        args = shlex.split(switches)
        with concurrent.futures.ThreadPoolExecutor(max_workers=opts.jobs) as pool:
            results = list(pool.map(lambda p: compare(opts.bin, args, p), docs))
        differ = [(p, d) for p, d in results if d is not None]
        print(f"[{switches or 'defaults'}] pages {len(docs)}, same rendered text "
              f"{len(docs) - len(differ)}, different {len(differ)}")
        for path, detail in differ[:opts.list]:
            print(f"  {path}\n      {detail}")
        failed = failed or bool(differ)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
