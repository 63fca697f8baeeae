#!/usr/bin/env python3
"""Checks the interface texts against their table.

Reads src/data/TextKeys.def and verifies that the three language files in content/ hold
exactly its key and list texts, that lists have their required number of entries, that
every format text has the same {n} places in every language, and that the loading-tip
files in assets/Data/ are well formed. Prints every problem and exits with 1 when there
is one. Usage: tools/content/check_texts.py [repository root]
"""

import re
import sys
from pathlib import Path

LANGUAGE_FILES = ["Chinese.txt", "English.txt", "ChineseTraditional.txt"]
TIP_FILES = ["tips", "tips_en", "tips_ct"]
MIN_TIPS, MAX_TIPS = 20, 30

KEY_RE = re.compile(r'^TEXT_KEY\((\w+), "([^"]+)"\)$')
LIST_RE = re.compile(r'^TEXT_LIST\((\w+), "([^"]+)", (-?\d+)\)$')
BUILTIN_RE = re.compile(r'^TEXT_BUILTIN\((\w+), "([^"]*)", "([^"]*)", "([^"]*)"\)$')
PLACE_RE = re.compile(r"\{(\d+)\}")
TAG_RE = re.compile(r"<color=#[0-9A-Fa-f]{6}>|</color>")


class Report:
    def __init__(self):
        self.problems = []

    def add(self, where, what):
        self.problems.append(f"{where}: {what}")


def read_table(path, report):
    """Returns (key texts, list texts with counts, built-in count) from the X-macro table."""
    keys, lists, builtins = {}, {}, 0
    properties = set()
    for number, line in enumerate(path.read_text(encoding="utf-8").split("\n"), 1):
        line = line.strip()
        if not line or line.startswith("//"):
            continue
        where = f"{path.name}:{number}"
        m = KEY_RE.match(line) or LIST_RE.match(line) or BUILTIN_RE.match(line)
        if not m:
            report.add(where, f"not a TEXT_KEY, TEXT_LIST or TEXT_BUILTIN line: {line}")
            continue
        prop = m.group(1)
        if prop in properties:
            report.add(where, f"property {prop} appears twice")
        properties.add(prop)
        if line.startswith("TEXT_BUILTIN"):
            builtins += 1
            for text in m.groups()[1:]:
                if not text:
                    report.add(where, f"built-in {prop} has an empty text")
            continue
        key = m.group(2)
        if key in keys or key in lists:
            report.add(where, f"key {key} appears twice")
        if line.startswith("TEXT_LIST"):
            lists[key] = int(m.group(3))
        else:
            keys[key] = prop
    return keys, lists, builtins


def read_bytes_as_text(path, report):
    data = path.read_bytes()
    if data.startswith(b"\xef\xbb\xbf"):
        report.add(path.name, "starts with a byte-order mark")
        data = data[3:]
    if b"\r" in data:
        report.add(path.name, "holds a carriage return")
    try:
        text = data.decode("utf-8")
    except UnicodeDecodeError as error:
        report.add(path.name, f"is not valid UTF-8 ({error})")
        return None
    if text.endswith("\n"):
        report.add(path.name, "ends with a line feed (the last line would be empty)")
    return text


def read_language(path, report):
    text = read_bytes_as_text(path, report)
    if text is None:
        return {}
    table = {}
    for number, line in enumerate(text.split("\n"), 1):
        where = f"{path.name}:{number}"
        if "=" not in line:
            report.add(where, "line without '='")
            continue
        key, value = line.split("=", 1)
        if key in table:
            report.add(where, f"key {key} appears twice")
        if not value.strip():
            report.add(where, f"key {key} has an empty value")
        table[key] = value
    return table


def check_value(where, key, value, count, report):
    for brace in re.finditer(r"[{}]", PLACE_RE.sub("", value)):
        report.add(where, f"{key}: stray '{brace.group(0)}' outside a {{n}} place")
        break
    depth = 0
    for tag in TAG_RE.findall(value):
        depth += -1 if tag == "</color>" else 1
        if depth < 0:
            break
    if depth != 0 or value.count("<") != len(TAG_RE.findall(value)):
        report.add(where, f"{key}: colour tags are not balanced")
    if count is None:
        places = sorted({int(n) for n in PLACE_RE.findall(value)})
        if places != list(range(len(places))):
            report.add(where, f"{key}: places {places} do not run from {{0}} without gaps")
        return
    entries = value.split(",")
    if count >= 0 and len(entries) != count:
        report.add(where, f"{key}: {len(entries)} entries, {count} required")
    if any(not entry.strip() for entry in entries):
        report.add(where, f"{key}: has an empty entry")


def check_languages(root, keys, lists, report):
    tables = {}
    for name in LANGUAGE_FILES:
        path = root / "content" / name
        if not path.exists():
            report.add(name, "missing")
            continue
        table = read_language(path, report)
        tables[name] = table
        for key in list(keys) + list(lists):
            if key not in table:
                report.add(name, f"lacks key {key}")
        for key in table:
            if key not in keys and key not in lists:
                report.add(name, f"has key {key} that the table lacks")
        for key, value in table.items():
            if key in keys or key in lists:
                check_value(name, key, value, lists.get(key), report)
    for key in keys:
        sets = {name: frozenset(PLACE_RE.findall(t[key])) for name, t in tables.items() if key in t}
        if len(set(sets.values())) > 1:
            shown = ", ".join(f"{n}: {sorted(s)}" for n, s in sets.items())
            report.add(key, f"{{n}} places differ between languages ({shown})")
    return tables


def check_tips(root, report):
    counts = {}
    for name in TIP_FILES:
        path = root / "assets" / "Data" / name
        if not path.exists():
            report.add(name, "missing")
            continue
        text = read_bytes_as_text(path, report)
        if text is None:
            continue
        tips = text.split("\n")
        counts[name] = len(tips)
        if not MIN_TIPS <= len(tips) <= MAX_TIPS:
            report.add(name, f"{len(tips)} tips, {MIN_TIPS} to {MAX_TIPS} wanted")
        for number, tip in enumerate(tips, 1):
            if not tip.strip():
                report.add(f"{name}:{number}", "empty tip")
    if len(set(counts.values())) > 1:
        report.add("tips", f"the languages hold different numbers of tips {counts}")
    return counts


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    report = Report()
    keys, lists, builtins = read_table(root / "src" / "data" / "TextKeys.def", report)
    check_languages(root, keys, lists, report)
    tips = check_tips(root, report)
    for problem in report.problems:
        print(problem)
    if report.problems:
        print(f"texts: {len(report.problems)} problem(s)")
        return 1
    print(f"texts: ok ({len(keys)} key, {len(lists)} list and {builtins} built-in texts; "
          f"{', '.join(f'{n} {c}' for n, c in tips.items())} tips)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
