#!/usr/bin/env python3
"""Writes the fuzz targets' seed corpus: every end-to-end input (tests/cases/*/*/input.*),
each behind a few option headers in the layout read by tests/fuzz/fuzz_pipeline.h, and a
few large documents of the shapes that once took quadratic time or output.

Usage: make_seeds.py OUTPUT_DIR [--config]

With --config the seeds are for config_fuzzer.cc: each starts with a two-byte length and
a configuration text (the case's `config` file, or none).
"""
import glob
import hashlib
import os
import sys

HEADER_SIZE = 16

# Flag bits of bytes 0-7 (see kFlipped in pipeline_fuzzer.cc).
BIT = {
    "input-xml": 0, "output-xml": 1, "output-xhtml": 2, "output-html": 3,
    "add-xml-decl": 4, "uppercase-tags": 5, "bare": 7, "clean": 8,
    "logical-emphasis": 9, "drop-font-tags": 11, "numeric-entities": 15,
    "quote-marks": 16, "hide-endtags": 21, "word-2000": 28, "show-body-only": 29,
    "hide-comments": 30, "force-output": 31, "quiet": 33, "ascii-chars": 39,
    "escape-cdata": 42,
}

# utf8 in and out is low nibble 4, high nibble 4.
UTF8 = 0x44
UTF16_IN_UTF8_OUT = 0x4B


def header(flags=(), encodings=0x13, wrap=68, indent=0, access=0, extra=0, twice=False):
    """One header: `encodings` is byte 8 (the defaults are latin1 in, ascii out)."""
    h = bytearray(HEADER_SIZE)
    for name in flags:
        bit = BIT[name]
        h[bit // 8] |= 1 << (bit % 8)
    h[8] = encodings
    h[9] = wrap
    h[10] = indent | (access << 2) | (2 << 6)  # output-bom auto
    h[11] = 2 | (8 << 4)                       # indent-spaces 2, tab-size 8
    h[12] = extra
    h[14] = 6                                  # show-errors
    h[15] = 1 if twice else 0
    return bytes(h)


# The switch combinations the command line offers most.
VARIANTS = [
    header(),
    header(flags=["output-xhtml"]),
    header(flags=["input-xml"]),
    header(flags=["clean"]),
    header(flags=["word-2000", "clean"]),
    header(access=3),
    header(indent=3, wrap=0),
    header(flags=["bare", "numeric-entities"], encodings=UTF8),
    header(flags=["output-xml", "add-xml-decl", "quote-marks"], encodings=UTF8),
    header(flags=["uppercase-tags", "hide-endtags", "logical-emphasis"], wrap=20),
    header(flags=["force-output", "show-body-only", "hide-comments"], twice=True),
    header(flags=["output-xhtml", "clean", "ascii-chars"], encodings=UTF16_IN_UTF8_OUT),
]


# Documents that multiplied time, memory or output before the bounds on re-opened inline
# formatting and on indentation (a few hundred kilobytes at most).
SHAPES = [
    (header(), b"<p><b><i><u>" + b"".join(b"<font size=%d>w%d " % (i, i) for i in range(3000))),
    (header(), b"<font>" * 2000 + b"<p>x" * 2000),
    (header(indent=3), b"<font>" * 2000 + b"<div>x" * 2000),
    (header(indent=3), b"<div>" * 20000 + b"x"),
    (header(), b"<font><div>" * 6000),
    (header(indent=3), b"<ul><li>" * 10000),
    (header(indent=3), b"<table><tr><td>" * 2000),
    (header(flags=["clean"]), b"".join(b'<p style="color: #%06x">x</p>' % i for i in range(3000))),
]


def main():
    if len(sys.argv) not in (2, 3) or (len(sys.argv) == 3 and sys.argv[2] != "--config"):
        sys.exit(__doc__)
    out = sys.argv[1]
    with_config = len(sys.argv) == 3
    os.makedirs(out, exist_ok=True)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases")
    count = 0
    inputs = []
    for path in sorted(glob.glob(os.path.join(root, "*", "*", "input.*"))):
        with open(path, "rb") as f:
            document = f.read()
        config = b""
        config_path = os.path.join(os.path.dirname(path), "config")
        if with_config and os.path.exists(config_path):
            with open(config_path, "rb") as f:
                config = f.read()[:0xFFFF]
        for h in VARIANTS:
            inputs.append((config, h + document))
    inputs += [(b"", h + document) for h, document in SHAPES]
    if with_config:
        # Declared tags by the thousand, one per line and in one long list.
        tags = b"".join(b"new-inline-tags: t%d\n" % i for i in range(2000))
        listed = b"new-blocklevel-tags: " + b", ".join(b"b%d" % i for i in range(5000)) + b"\n"
        inputs.append((tags, header() + b"<t1999>x</t1999><b42>y"))
        inputs.append((listed[:0xFFFF], header() + b"<b4999>x<b0>y"))
    for config, data in inputs:
        if with_config:
            data = bytes([len(config) & 0xFF, len(config) >> 8]) + config + data
        name = hashlib.sha1(data).hexdigest()
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
        count += 1
    print(f"{count} seeds in {out}")


if __name__ == "__main__":
    main()
