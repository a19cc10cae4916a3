#!/usr/bin/env python3
"""Checks velk on the HTML5 documentation pages that Debian packages install.

A page is HTML5 when it starts with <!DOCTYPE html> (any case, after an optional byte-order
mark and white space). For each page of the sample:
  exit      velk with its defaults exits 0 or 1 and writes the page;
  tree      the parser's tree of that output is the tree of the page, apart from white space
            where the rendering ignores it, the generator mark and the charset declaration;
  again     velk run over its own output writes the same bytes;
  xhtml     the -asxhtml output is well-formed (xmllint --noout).

    python3 tests/html5_corpus.py --bin-dir build [--sample N | --all] [ROOT...]

The roots default to the documentation folders of the packages below (those present); each
named root counts as a package of its own. The sample takes N pages spread evenly over the
packages and, within each, over its sorted pages. Prints the figures by package and every
failure at its first differing place; exits 1 on a failure, 77 (a skipped test) when there is
no page.
"""
import argparse
import concurrent.futures
import os
import re
import shutil
import subprocess
import sys
import tempfile

PACKAGES = [
    ("python3.11-doc", "/usr/share/doc/python3.11/html"),
    ("nodejs-doc", "/usr/share/doc/nodejs/api"),
    ("sqlite3-doc", "/usr/share/doc/sqlite3"),
    ("rust-doc", "/usr/share/doc/rust-doc/html"),
]
CHECKS = ["exit", "tree", "again", "xhtml"]
SKIPPED = 77
TIMEOUT = 60

DOCTYPE = re.compile(rb"\s*<!doctype\s+html\s*>", re.IGNORECASE)
SANITIZER_MARKS = (b"ERROR: AddressSanitizer", b"ERROR: LeakSanitizer", b"runtime error:")

# Content whose white space is kept as it is: preformatted, and raw and escapable raw text.
# The title is not among them: the document's title is read with its white space collapsed.
PRESERVED = {"pre", "textarea", "listing", "plaintext", "xmp", "script", "style", "iframe",
             "noembed", "noframes"}
# Elements the rendering lays out as blocks (or does not show): white space next to them, and
# at the start and end of their content, is not rendered.
BLOCKS = {
    "html", "head", "body", "address", "article", "aside", "blockquote", "center", "details",
    "dialog", "dir", "div", "dl", "dd", "dt", "fieldset", "figcaption", "figure", "footer",
    "form", "frameset", "frame", "h1", "h2", "h3", "h4", "h5", "h6", "header", "hgroup", "hr",
    "legend", "li", "listing", "main", "menu", "nav", "ol", "optgroup", "option", "p",
    "plaintext", "pre", "search", "section", "summary", "ul", "xmp", "table", "caption",
    "colgroup", "col", "thead", "tbody", "tfoot", "tr", "td", "th",
    "base", "link", "meta", "script", "style", "title", "template", "noscript", "datalist",
    "area", "param", "source", "track",
}


# ---- the parser's tree -------------------------------------------------------------------

class Node:
    __slots__ = ("kind", "name", "attrs", "children", "text")

    def __init__(self, kind, name="", text=""):
        self.kind = kind  # "element", "text", "comment", "doctype", "content"
        self.name = name
        self.text = text
        self.attrs = {}
        self.children = []


def unescape(text):
    return re.sub(r"\\(.)", lambda m: "\n" if m.group(1) == "n" else m.group(1), text)


def read_tree(dump):
    """The document node of an escaped dump ("| <tag>" form, one line a node)."""
    root = Node("document")
    stack = [(-1, root)]
    for line in dump.split("\n"):
        if not line.startswith("| "):
            continue
        body = line[2:].lstrip(" ")
        depth = (len(line) - 2 - len(body)) // 2
        while stack[-1][0] >= depth:
            stack.pop()
        parent = stack[-1][1]
        if body.startswith('"'):
            parent.children.append(Node("text", text=unescape(body[1:-1])))
        elif body.startswith("<!-- "):
            parent.children.append(Node("comment", text=unescape(body[5:-4])))
        elif body.startswith("<!DOCTYPE "):
            parent.children.append(Node("doctype", text=unescape(body[10:-1])))
        elif body.endswith('"'):
            # A name has "=" at most as its first character.
            split = body.index('="', 1)
            parent.attrs[unescape(body[:split])] = unescape(body[split + 2:-1])
        else:
            node = Node("content") if body == "content" else Node("element", unescape(body[1:-1]))
            parent.children.append(node)
            stack.append((depth, node))
    return root


# ---- normalising -------------------------------------------------------------------------

def is_dropped_meta(node):
    """The generator mark and the charset declaration, which velk writes its own way."""
    if node.kind != "element" or node.name != "meta":
        return False
    if "charset" in node.attrs:
        return True
    if node.attrs.get("name", "").lower() == "generator":
        return True
    return node.attrs.get("http-equiv", "").lower() == "content-type"


def is_block(node):
    return node.kind == "element" and (node.name in BLOCKS or " " in node.name)


def is_quiet(node):
    """Nodes the rendering does not show, so they part no white space: comments."""
    return node.kind == "comment"


def normalise(node, preserved=False):
    """Drops the marks velk writes its own way and the white space the rendering ignores."""
    node.children = [c for c in node.children if not is_dropped_meta(c)]
    keep = preserved or (node.kind == "element" and node.name in PRESERVED)
    for child in node.children:
        if child.kind in ("element", "content"):
            normalise(child, keep)
    if keep:
        return
    for child in node.children:
        if child.kind == "text":
            child.text = re.sub(r"[ \t\n\f\r]+", " ", child.text)
    block_parent = node.kind in ("document", "content") or is_block(node)
    children = merge_texts(node.children)
    # Comments part no white space: texts on both sides of one are read as one run, in which
    # a space after a space is not rendered.
    after_space = False
    for i, child in enumerate(children):
        if child.kind == "comment":
            continue
        if child.kind != "text":
            after_space = False
            continue
        before = next((c for c in reversed(children[:i])
                       if not is_quiet(c) and not (c.kind == "text" and not c.text)), None)
        after = next((c for c in children[i + 1:]
                      if not is_quiet(c) and not (c.kind == "text" and not c.text.strip(" "))),
                     None)
        if after_space or (before is None and block_parent) or (before is not None and (
                is_block(before) or (before.kind == "element" and before.name == "br"))):
            child.text = child.text.lstrip(" ")
        if (after is None and block_parent) or (after is not None and (
                is_block(after) or (after.kind == "element" and after.name == "br"))):
            child.text = child.text.rstrip(" ")
        if child.text:
            after_space = child.text.endswith(" ")
    node.children = [c for c in children if c.kind != "text" or c.text]


def merge_texts(children):
    """Texts side by side (where a dropped node stood) as the one text the rendering sees."""
    merged = []
    for child in children:
        if merged and child.kind == "text" and merged[-1].kind == "text":
            merged[-1].text = re.sub(" +", " ", merged[-1].text + child.text)
        else:
            merged.append(child)
    return merged


def lines_of(node, path="", out=None):
    """(path, line) pairs of the tree, one per node and attribute, in document order."""
    if out is None:
        out = []
    counts = {}
    for child in node.children:
        label = child.name if child.kind == "element" else "#" + child.kind
        counts[label] = counts.get(label, 0) + 1
        where = f"{path}/{label}[{counts[label]}]"
        if child.kind == "element":
            out.append((where, f"<{child.name}>"))
            for name in sorted(child.attrs):
                out.append((where, f'{name}="{child.attrs[name]}"'))
            lines_of(child, where, out)
        elif child.kind == "content":
            out.append((where, "content"))
            lines_of(child, where, out)
        else:
            out.append((where, f"{child.kind}: {child.text!r}"))
    return out


def first_tree_difference(before, after):
    """Where the normalised trees first differ, or None when they are the same."""
    for (where, was), (where_now, now) in zip(before, after):
        if was != now:
            at = where if where == where_now else f"{where} (output {where_now})"
            return f"at {at}: page {shorten(was)}, output {shorten(now)}"
    if len(before) == len(after):
        return None
    if len(before) > len(after):
        return f"at {before[len(after)][0]}: page {shorten(before[len(after)][1])}, output ends"
    return f"at {after[len(before)][0]}: page ends, output {shorten(after[len(before)][1])}"


def shorten(text, limit=160):
    return text if len(text) <= limit else text[:limit] + "..."


# ---- running -----------------------------------------------------------------------------

def run(command, path, timeout=TIMEOUT):
    """(status or None on timeout, stdout, stderr)."""
    env = dict(os.environ)
    env.pop("HTML_VELK", None)
    try:
        proc = subprocess.run(command + [path], stdin=subprocess.DEVNULL, capture_output=True,
                              timeout=timeout, env=env)
    except subprocess.TimeoutExpired:
        return None, b"", b""
    return proc.returncode, proc.stdout, proc.stderr


def status_problem(status, out, err):
    """What is wrong with a velk run, or None."""
    if status is None:
        return "timeout"
    if any(mark in err for mark in SANITIZER_MARKS):
        return "sanitizer report: " + first_line(err)
    if status not in (0, 1):
        return f"status {status}: " + first_line(err)
    if not out:
        return f"status {status} and no output"
    return None


def first_line(err):
    lines = err.decode("utf-8", "replace").splitlines()
    return shorten(lines[-1] if lines else "(nothing on stderr)")


def first_byte_difference(a, b):
    for number, (x, y) in enumerate(zip(a.split(b"\n"), b.split(b"\n")), 1):
        if x != y:
            return (f"line {number}: first {shorten(x.decode('utf-8', 'replace'))!r}, "
                    f"again {shorten(y.decode('utf-8', 'replace'))!r}")
    lines = (a.count(b"\n") + 1, b.count(b"\n") + 1)
    return f"the first has {lines[0]} lines, the second {lines[1]}"


def dump(tool, path):
    status, out, err = run([tool, "--escaped"], path)
    if status != 0:
        return None, f"tree dump failed ({status}): {first_line(err)}"
    tree = read_tree(out.decode("utf-8", "replace"))
    normalise(tree)
    return tree, None


def compare_trees(before, after):
    """None, or where the trees first differ."""
    return first_tree_difference(lines_of(before), lines_of(after))


def compare_again(first, second):
    return None if first == second else first_byte_difference(first, second)


def check_page(tools, path):
    """{check: None (passed) or what failed}; a check that cannot run is left out."""
    velk, dumper, xmllint = tools
    results = {}
    status, output, err = run([velk], path)
    problem = status_problem(status, output, err)
    results["exit"] = problem
    if problem:
        return results
    with tempfile.TemporaryDirectory(prefix="velk-html5-corpus-") as tmp:
        written = os.path.join(tmp, "output.html")
        with open(written, "wb") as f:
            f.write(output)
        before, problem = dump(dumper, path)
        after, problem_after = dump(dumper, written)
        problem = problem or problem_after
        results["tree"] = problem or compare_trees(before, after)
        status, again, err = run([velk], written)
        problem = status_problem(status, again, err)
        results["again"] = problem or compare_again(output, again)
        status, xhtml, err = run([velk, "-asxhtml"], path)
        problem = status_problem(status, xhtml, err)
        if not problem:
            xml_path = os.path.join(tmp, "output.xhtml")
            with open(xml_path, "wb") as f:
                f.write(xhtml)
            lint = subprocess.run([xmllint, "--noout", "--nonet", xml_path],
                                  capture_output=True, stdin=subprocess.DEVNULL)
            if lint.returncode != 0:
                message = lint.stderr.decode("utf-8", "replace").splitlines()[0]
                problem = "xmllint: " + shorten(message.replace(xml_path, "output"))
        results["xhtml"] = problem
    return results


# ---- the pages ---------------------------------------------------------------------------

def is_html5(path):
    try:
        with open(path, "rb") as f:
            head = f.read(512)
    except OSError:
        return False
    if head.startswith(b"\xef\xbb\xbf"):
        head = head[3:]
    return DOCTYPE.match(head) is not None


def html5_pages(root):
    found = []
    for dirpath, _dirs, files in os.walk(root, followlinks=True):
        for name in files:
            path = os.path.join(dirpath, name)
            if name.lower().endswith((".html", ".htm")) and is_html5(path):
                found.append(path)
    return sorted(found)


def choose(packages, sample):
    """Up to `sample` pages in all, shared evenly by the packages (a small package's unused
    share goes to the others), each share spread evenly over the package's sorted pages."""
    chosen = {}
    order = sorted(packages, key=lambda item: len(item[1]))
    left = sample
    for index, (name, pages) in enumerate(order):
        share = left // (len(order) - index)
        if len(pages) <= share:
            chosen[name] = pages
        else:
            step = len(pages) / share
            chosen[name] = [pages[int(i * step)] for i in range(share)]
        left -= len(chosen[name])
    return chosen


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--bin-dir", required=True, help="the build folder")
    parser.add_argument("--sample", type=int, default=60, help="pages in all (default 60)")
    parser.add_argument("--all", action="store_true", help="every page")
    parser.add_argument("--jobs", type=int, default=min(8, os.cpu_count() or 1))
    parser.add_argument("roots", nargs="*")
    opts = parser.parse_args()

    velk = os.path.join(opts.bin_dir, "driver", "velk")
    dumper = os.path.join(opts.bin_dir, "tests", "html5_tree_dump")
    xmllint = shutil.which("xmllint")
    if not xmllint:
        print("xmllint is missing (Debian package libxml2-utils)")
        return 1
    roots = [(root, root) for root in opts.roots] or PACKAGES
    packages = [(name, html5_pages(root)) for name, root in roots if os.path.isdir(root)]
    packages = [(name, pages) for name, pages in packages if pages]
    if not packages:
        print("no HTML5 pages under " + ", ".join(root for _, root in roots))
        return SKIPPED
    chosen = dict(packages) if opts.all else choose(packages, opts.sample)

    runs = [(name, path) for name, _ in packages for path in chosen[name]]
    tools = (velk, dumper, xmllint)
    with concurrent.futures.ProcessPoolExecutor(max_workers=opts.jobs) as pool:
        results = list(pool.map(check_page, [tools] * len(runs), [path for _, path in runs]))

    failed = 0
    figures = {name: {"pages": 0, **{check: 0 for check in CHECKS}} for name, _ in packages}
    for (name, path), result in zip(runs, results):
        figures[name]["pages"] += 1
        for check in CHECKS:
            if check not in result:
                continue
            if result[check] is None:
                figures[name][check] += 1
                continue
            failed += 1
            print(f"FAIL    {check:5} {path}: {result[check]}")

    print()
    width = max(len(name) for name, _ in packages + [("package", None)])
    print(f"{'package':{width}} {'pages':>6} " + " ".join(f"{check:>6}" for check in CHECKS))
    for name, _ in packages:
        row = figures[name]
        print(f"{name:{width}} {row['pages']:6} " + " ".join(f"{row[c]:6}" for c in CHECKS))
    print(f"{len(runs)} pages, {failed} failures")
    passed = sum(row[c] for row in figures.values() for c in CHECKS)
    print(f"{passed} passed, {failed} failed")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
