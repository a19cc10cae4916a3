#!/usr/bin/env python3
"""Checks that velk's output is valid against the DTD of the doctype velk wrote.

For each document, velk writes it twice: as it chooses (HTML, checked with onsgmls against
the SGML catalog of w3c-sgml-lib, or XHTML when the input is XHTML) and as XHTML with
-asxhtml (checked with xmllint --valid against the same library's XML catalog). Nothing is
fetched over the network.

  python3 tests/validate_doctypes.py --velk build/driver/velk FILE...

Prints one line per document and output kind: "ok", "no doctype", or the first errors.
Needs the Debian packages opensp and w3c-sgml-lib, and xmllint.
"""
import argparse
import os
import subprocess
import sys
import tempfile

DTD_DIR = "/usr/share/xml/w3c-sgml-lib/schema/dtd"
SGML_CATALOG = os.path.join(DTD_DIR, "sgml.soc")
XML_CATALOG = os.path.join(DTD_DIR, "catalog.xml")


def run_velk(velk, args, path):
    proc = subprocess.run([velk, "-q", "--force-output", "yes"] + args + [path],
                          capture_output=True, timeout=60)
    return proc.stdout


def first_lines(text, count=3):
    lines = [line for line in text.splitlines() if line.strip()]
    return " | ".join(lines[:count])


def check_html(out):
    if b"<!DOCTYPE" not in out[:2000]:
        return "no doctype"
    with tempfile.NamedTemporaryFile(suffix=".html", delete=False) as f:
        f.write(out)
        name = f.name
    try:
        env = dict(os.environ, SP_CHARSET_FIXED="YES", SP_ENCODING="utf-8")
        proc = subprocess.run(["onsgmls", "-s", "-c", SGML_CATALOG, name],
                              capture_output=True, text=True, env=env, timeout=60)
    finally:
        os.unlink(name)
    if proc.returncode == 0 and not proc.stderr.strip():
        return "ok"
    return "invalid: " + first_lines(proc.stderr.replace(name, "out"))


def check_xhtml(out):
    if b"<!DOCTYPE" not in out[:2000]:
        return "no doctype"
    env = dict(os.environ, XML_CATALOG_FILES=XML_CATALOG)
    proc = subprocess.run(["xmllint", "--noout", "--valid", "--nonet", "-"], input=out,
                          capture_output=True, env=env, timeout=60)
    if proc.returncode == 0:
        return "ok"
    return "invalid: " + first_lines(proc.stderr.decode("utf-8", "replace"))


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--velk", required=True)
    parser.add_argument("files", nargs="+")
    opts = parser.parse_args()
    failures = 0
    for path in opts.files:
        # Without a switch an XHTML input stays XHTML: the doctype written picks the check.
        out = run_velk(opts.velk, ["-utf8"], path)
        html = check_xhtml(out) if b"DTD XHTML" in out[:2000] else check_html(out)
        xhtml = check_xhtml(run_velk(opts.velk, ["-utf8", "-asxhtml"], path))
        for kind, result in (("html", html), ("xhtml", xhtml)):
            print(f"{path}: {kind}: {result}")
            failures += result.startswith("invalid")
    print(f"{failures} invalid")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
