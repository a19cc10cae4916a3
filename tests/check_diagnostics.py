#!/usr/bin/env python3
"""Checks velk's machine-readable diagnostics: json (JSON Lines) and sarif (a SARIF 2.1.0 log).

Used by run_cases.py (the check words "json-lines" and "sarif") and by the batch test; run
alone it checks a file:  check_diagnostics.py json|sarif FILE
"""
import json
import sys

LEVELS = {"info", "warning", "config", "access", "error"}
MESSAGE_MEMBERS = {"type", "file", "line", "column", "level", "code", "message"}
SUMMARY_MEMBERS = {"type", "file", "status", "counts", "doctype_found", "doctype_written",
                   "written", "output", "not_written_because", "differs"}


def json_lines(data):
    """Parses every line; returns (objects, problems)."""
    objects, problems = [], []
    text = data.decode("ascii", "replace")
    for number, line in enumerate(text.splitlines(), 1):
        try:
            objects.append(json.loads(line))
        except ValueError as e:
            problems.append(f"line {number} is not JSON ({e}): {line[:120]!r}")
    return objects, problems


def json_lines_problems(data):
    objects, problems = json_lines(data)
    for obj in objects:
        kind = obj.get("type") if isinstance(obj, dict) else None
        if kind == "message":
            missing = MESSAGE_MEMBERS - obj.keys()
            if missing:
                problems.append(f"message without {sorted(missing)}: {obj}")
            if obj.get("level") not in LEVELS:
                problems.append(f"message with level {obj.get('level')!r}")
            if obj.get("level") == "access" and "checkpoint" not in obj:
                problems.append(f"access message without checkpoint: {obj}")
        elif kind == "summary":
            missing = SUMMARY_MEMBERS - obj.keys()
            if missing:
                problems.append(f"summary without {sorted(missing)}: {obj}")
            elif set(obj["counts"]) != LEVELS:
                problems.append(f"summary counts {sorted(obj['counts'])}")
        else:
            problems.append(f"object of no known type: {obj}")
    return problems


def need(obj, path, problems):
    """The member at the dotted path, or None after noting that it is missing."""
    for key in path.split("."):
        if not isinstance(obj, dict) or key not in obj:
            problems.append(f"SARIF log lacks {path}")
            return None
        obj = obj[key]
    return obj


def sarif_problems(data):
    try:
        log = json.loads(data.decode("ascii"))
    except ValueError as e:
        return [f"not one JSON document: {e}"]
    problems = []
    if need(log, "version", problems) != "2.1.0":
        problems.append("SARIF version is not 2.1.0")
    need(log, "$schema", problems)
    runs = need(log, "runs", problems) or [{}]
    if len(runs) != 1:
        problems.append(f"{len(runs)} runs, not one")
    run = runs[0]
    need(run, "tool.driver.name", problems)
    need(run, "tool.driver.version", problems)
    rules = need(run, "tool.driver.rules", problems) or []
    ids = [need(rule, "id", problems) for rule in rules]
    for rule in rules:
        need(rule, "shortDescription.text", problems)
    if len(set(ids)) != len(ids):
        problems.append("two rules with one id")
    for result in need(run, "results", problems) or []:
        index = need(result, "ruleIndex", problems)
        if index is None or not 0 <= index < len(ids) or ids[index] != result.get("ruleId"):
            problems.append(f"result whose rule is not in the rules: {result}")
        if result.get("level") not in ("error", "warning", "note"):
            problems.append(f"result level {result.get('level')!r}")
        need(result, "message.text", problems)
        for location in result.get("locations", []):
            need(location, "physicalLocation.artifactLocation.uri", problems)
            region = location["physicalLocation"].get("region")
            if region is not None and not (region.get("startLine", 0) > 0 and
                                           region.get("startColumn", 0) > 0):
                problems.append(f"region without a position: {region}")
    return problems


def main():
    if len(sys.argv) != 3 or sys.argv[1] not in ("json", "sarif"):
        print(__doc__)
        return 2
    with open(sys.argv[2], "rb") as f:
        data = f.read()
    problems = json_lines_problems(data) if sys.argv[1] == "json" else sarif_problems(data)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
