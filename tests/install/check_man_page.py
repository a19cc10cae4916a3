#!/usr/bin/env python3
"""Checks the manual pages: `man -l` renders each without a warning, the generated velk.1
has an entry for every option that `velk -xml-config` lists, and its hand-written SWITCHES
section names every switch that `velk -xml-help` lists.

usage: check_man_page.py <velk.1> <zimmo.1> <velk binary>
Exits with 77 (skipped) when man is not installed.
"""
import os
import re
import shutil
import subprocess
import sys


def render(page):
    env = dict(os.environ, MANPAGER="cat", PAGER="cat", MANWIDTH="80", LC_ALL="C")
    result = subprocess.run(["man", "--warnings=w", "-E", "ascii", "-l", page],
                            capture_output=True, text=True, env=env)
    problems = []
    if result.returncode != 0:
        problems.append(f"{page}: man exited with {result.returncode}")
    if result.stderr.strip():
        problems.append(f"{page}: man warned:\n{result.stderr}")
    if "NAME" not in result.stdout:
        problems.append(f"{page}: rendered without a NAME section")
    return result.stdout, problems


def listed_options(velk):
    result = subprocess.run([velk, "-xml-config"], capture_output=True, text=True)
    return re.findall(r"^  <name>(.*)</name>$", result.stdout, re.MULTILINE)


def listed_switches(velk):
    result = subprocess.run([velk, "-xml-help"], capture_output=True, text=True)
    names = re.findall(r"^  <name>(.*)</name>$", result.stdout, re.MULTILINE)
    return [name.split(" ")[0] for name in names]


def section(text, title):
    """The rendered lines of one section, up to the next section heading."""
    match = re.search(rf"^{title}\n(.*?)(?=^\S)", text, re.MULTILINE | re.DOTALL)
    return match.group(1) if match else ""


def main():
    if len(sys.argv) != 4:
        print(__doc__)
        return 2
    velk_page, zimmo_page, velk = sys.argv[1:]
    if shutil.which("man") is None:
        print("man is not installed: skipped")
        return 77
    problems = []
    velk_text, found = render(velk_page)
    problems += found
    problems += render(zimmo_page)[1]

    options = listed_options(velk)
    if len(options) != 84:
        problems.append(f"velk -xml-config listed {len(options)} options, not 84")
    with open(velk_page, encoding="utf-8") as f:
        source = f.read()
    # An entry is a tagged paragraph whose tag line starts with the bold option name.
    entries = set(re.findall(r"^\.TP\n\\fB(.*?)\\fR", source, re.MULTILINE))
    entries = {name.replace("\\-", "-") for name in entries}
    rendered_tags = set(re.findall(r"^       (\S+) \S", velk_text, re.MULTILINE))
    for name in options:
        if name not in entries:
            problems.append(f"velk.1 has no entry for option {name}")
        elif name not in rendered_tags:
            problems.append(f"velk.1 does not show option {name} when rendered")

    switches = listed_switches(velk)
    if len(switches) < 38:
        problems.append(f"velk -xml-help listed {len(switches)} switch names")
    switch_words = set(re.findall(r"(-[^\s,]+)", section(velk_text, "SWITCHES")))
    for name in switches:
        if name not in switch_words:
            problems.append(f"velk.1 does not describe the switch {name}")

    for p in problems:
        print(p)
    print(f"{len(options)} options and {len(switches)} switches checked, {len(problems)} problems")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
