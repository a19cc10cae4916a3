#!/usr/bin/env python3
"""Runs the batch recipes of the README's "Cleaning many files" section over a generated site.

Each recipe (xargs, GNU parallel, and parallel with --sshlogin, run with this machine as the
only login) gets a fresh tree of a few hundred pages, every one of which has warnings but
no errors. The run must rewrite every page (as velk alone would), give the exit status the
README promises, and leave diagnostics in which every line parses and every page has one
summary that says it was written and changed.

usage: check_batch.py --bin-dir BUILD --readme README.md
Exits 77 (skipped) when GNU parallel is not installed.
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

from check_diagnostics import json_lines, json_lines_problems

PAGES = 300
DIRECTORIES = 12
TIMEOUT_SECONDS = 600


def recipes(readme):
    """The indented code blocks of the section, joined across their continuation lines."""
    with open(readme, encoding="utf-8") as f:
        text = f.read()
    match = re.search(r"^## Cleaning many files\n(.*?)^## ", text, re.MULTILINE | re.DOTALL)
    if not match:
        raise SystemExit("the README has no section 'Cleaning many files'")
    blocks = re.findall(r"((?:^    \S.*\n(?:^      .*\n)*))", match.group(1), re.MULTILINE)
    return [b for b in (block.strip() for block in blocks) if b.startswith("find ")]


def page_text(number):
    # Warnings only (no doctype, unclosed inline markup, a centre element), never an error.
    return (f"<title>page {number}</title>\n<p>text {number} <b>bold\n"
            f"<ul><li>a{number}<li>b</ul>\n<center>c</center>\n").encode()


def make_site(root):
    pages = {}
    for number in range(PAGES):
        folder = os.path.join("site", f"part {number % DIRECTORIES}", f"sub{number % 3}")
        os.makedirs(os.path.join(root, folder), exist_ok=True)
        name = f"caf\u00e9 {number}.html" if number % 10 == 0 else f"page{number}.html"
        path = os.path.join(folder, name)
        with open(os.path.join(root, path), "wb") as f:
            f.write(page_text(number))
        pages[path] = page_text(number)
    return pages


def cleaned(velk, original):
    proc = subprocess.run([velk, "-q"], input=original, capture_output=True,
                          timeout=TIMEOUT_SECONDS)
    return proc.stdout


def check_recipe(recipe, velk, work):
    """Runs one recipe in a fresh tree; returns what went wrong."""
    pages = make_site(work)
    env = dict(os.environ, PATH=os.path.dirname(velk) + os.pathsep + os.environ["PATH"])
    env.pop("HTML_VELK", None)
    proc = subprocess.run(["bash", "-c", recipe], cwd=work, env=env, capture_output=True,
                          timeout=TIMEOUT_SECONDS)
    problems = []
    expected_status = 123 if recipe.count("xargs") else min(PAGES, 101)
    if proc.returncode != expected_status:
        problems.append(f"exit status {proc.returncode}, not {expected_status}: "
                        f"{proc.stderr.decode(errors='replace')[:400]}")
    with open(os.path.join(work, "velk.jsonl"), "rb") as f:
        # Standing in for the remote machines, this one makes parallel warn that --trc has
        # nothing to transfer; its warnings share the file, as the README says.
        log = b"".join(line for line in f.readlines() if not line.startswith(b"parallel: "))
    problems += json_lines_problems(log)
    objects, _ = json_lines(log)
    summaries = {}
    for obj in objects:
        if obj.get("type") == "summary":
            summaries.setdefault(obj["file"], []).append(obj)
    for path, original in sorted(pages.items()):
        with open(os.path.join(work, path), "rb") as f:
            now = f.read()
        found = summaries.get(path, [])
        if len(found) != 1:
            problems.append(f"{path}: {len(found)} summaries")
        elif not (found[0]["written"] and found[0]["differs"] and found[0]["output"] == path
                  and found[0]["status"] == 1):
            problems.append(f"{path}: summary {found[0]}")
        if now == original:
            problems.append(f"{path}: not rewritten")
    # Spot checks: a page rewritten in the batch is what velk writes for it alone.
    for path in sorted(pages)[::25]:
        with open(os.path.join(work, path), "rb") as f:
            if f.read() != cleaned(velk, pages[path]):
                problems.append(f"{path}: rewritten otherwise than velk alone writes it")
    joblog = os.path.join(work, "velk-jobs.log")
    if "--joblog" in recipe:
        with open(joblog, encoding="utf-8") as f:
            statuses = [line.split("\t")[6] for line in f.read().splitlines()[1:]]
        if len(statuses) != PAGES or set(statuses) != {"1"}:
            problems.append(f"job log: {len(statuses)} jobs, exit values {sorted(set(statuses))}")
    return problems


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--bin-dir", required=True)
    parser.add_argument("--readme", required=True)
    opts = parser.parse_args()
    if shutil.which("parallel") is None:
        print("GNU parallel is not installed: skipped")
        return 77
    velk = os.path.join(os.path.abspath(opts.bin_dir), "driver", "velk")
    found = recipes(opts.readme)
    kinds = {"xargs": 0, "parallel": 0, "sshlogin": 0}
    failures = 0
    for recipe in found:
        # The machines of the README are not here: this one stands in for all of them.
        runnable = re.sub(r"--sshlogin \S+", "--sshlogin :", recipe)
        kind = "sshlogin" if "--sshlogin" in recipe else "parallel" if "parallel" in recipe else "xargs"
        kinds[kind] += 1
        with tempfile.TemporaryDirectory() as work:
            problems = check_recipe(runnable, velk, work)
        for p in problems[:20]:
            print(f"{kind}: {p}")
        print(f"{kind}: {PAGES} pages, {len(problems)} problems")
        failures += len(problems)
    if set(kinds.values()) != {1}:
        print(f"the README should hold one recipe of each kind, found {kinds}")
        failures += 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
