#!/usr/bin/env python3
"""Writes the fuzz target's seed corpus: every end-to-end input (tests/cases/*/*/input.*),
each behind a few option headers in the layout read by tests/fuzz/pipeline_fuzzer.cc.

Usage: make_seeds.py OUTPUT_DIR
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


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    out = sys.argv[1]
    os.makedirs(out, exist_ok=True)
    root = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cases")
    count = 0
    for path in sorted(glob.glob(os.path.join(root, "*", "*", "input.*"))):
        with open(path, "rb") as f:
            document = f.read()
        for h in VARIANTS:
            data = h + document
            name = hashlib.sha1(data).hexdigest()
            with open(os.path.join(out, name), "wb") as f:
                f.write(data)
            count += 1
    print(f"{count} seeds in {out}")


if __name__ == "__main__":
    main()
