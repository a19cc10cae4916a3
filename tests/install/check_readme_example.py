#!/usr/bin/env python3
"""Checks that the README's before/after example is what velk really does: runs
`velk -i notes.html` on the page of the first html block and compares standard output with
the second html block, the start of standard error with the plain block after it, and the
exit status with 1.

usage: check_readme_example.py <README.md> <velk binary>
"""
import os
import subprocess
import sys
import tempfile


def fenced_blocks(text):
    """The fenced code blocks of a Markdown text, as (language, content) in order."""
    blocks = []
    kind = None
    for line in text.splitlines(keepends=True):
        if line.startswith("```"):
            if kind is None:
                kind, content = line[3:].strip(), ""
            else:
                blocks.append((kind, content))
                kind = None
        elif kind is not None:
            content += line
    return blocks


def main():
    if len(sys.argv) != 3:
        print(__doc__)
        return 2
    readme_path, velk = sys.argv[1], os.path.abspath(sys.argv[2])
    with open(readme_path, encoding="utf-8") as f:
        readme = f.read()
    blocks = fenced_blocks(readme)
    html = [text for kind, text in blocks if kind == "html"]
    plain = [text for kind, text in blocks if kind == ""]
    if len(html) < 2 or not plain:
        print("README.md: the before/after example is missing")
        return 1
    before, after, messages = html[0], html[1], plain[0]
    with tempfile.TemporaryDirectory() as folder:
        with open(os.path.join(folder, "notes.html"), "w", encoding="utf-8") as f:
            f.write(before)
        env = {k: v for k, v in os.environ.items() if k != "HTML_VELK"}
        run = subprocess.run([velk, "-i", "notes.html"], cwd=folder, capture_output=True,
                             text=True, env=env)
    problems = []
    if run.stdout != after:
        problems.append(f"standard output differs from the README:\n{run.stdout}")
    if not run.stderr.startswith(messages):
        problems.append(f"standard error does not start as in the README:\n{run.stderr}")
    if run.returncode != 1:
        problems.append(f"exit status {run.returncode}, the README says 1")
    for p in problems:
        print(p)
    print(f"{len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
