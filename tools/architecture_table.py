#!/usr/bin/env python3
"""Writes or checks the library table of docs/ARCHITECTURE.md from the layer map CMake writes (layers.txt).

  architecture_table.py LAYERS              prints the table
  architecture_table.py LAYERS PAGE --check fails when the page's table differs, or a library has no purpose line
  architecture_table.py LAYERS PAGE --write puts the table into the page between its markers
"""

import os
import sys

BEGIN = "<!-- library table: written by tools/architecture_table.py from CMake; do not edit by hand -->"
END = "<!-- end of library table -->"


def read_map(path):
    """(name, folder, kind, linkage, project libraries linked) per library, in the order CMake made them."""
    rows = []
    for line in open(path, encoding="utf-8"):
        parts = line.split()
        if len(parts) >= 4:
            rows.append((parts[0], parts[1], parts[2], parts[3], parts[4:]))
    names = {row[0] for row in rows}
    return [(n, d, k, l, [x for x in deps if x in names]) for n, d, k, l, deps in rows]


def reduced(rows):
    """Each library's links without those already reached through another of its links."""
    deps = {name: set(links) for name, _, _, _, links in rows}

    def reach(name, seen):
        for dep in deps[name]:
            if dep not in seen:
                seen.add(dep)
                reach(dep, seen)
        return seen

    return {name: {d for d in links if not any(d in reach(o, set()) for o in links if o != d)}
            for name, links in deps.items()}


def table(rows, root):
    folder = {name: os.path.relpath(d, root) for name, d, _, _, _ in rows}
    direct = reduced(rows)
    lines = ["| Library | Kind | Built as | Links (beyond what those link) |", "|---|---|---|---|"]
    for name, _, kind, linkage, _ in rows:
        links = ", ".join(sorted(folder[d] for d in direct[name]))
        kind_text = {"data": "data", "view": "view"}.get(kind, "")
        lines.append(f"| {folder[name]} | {kind_text} | {linkage} | {links} |")
    return "\n".join(lines) + "\n"


def split_page(text):
    head, begin, rest = text.partition(BEGIN + "\n")
    body, end, tail = rest.partition(END)
    if not begin or not end:
        raise SystemExit(f"the page has no table markers ({BEGIN} ... {END})")
    return head, body, tail


def main():
    layers = sys.argv[1]
    root = os.path.dirname(os.path.dirname(os.path.realpath(__file__)))
    rows = read_map(layers)
    wanted = table(rows, root)
    if len(sys.argv) < 4:
        sys.stdout.write(wanted)
        return 0
    page, mode = sys.argv[2], sys.argv[3]
    text = open(page, encoding="utf-8").read()
    head, body, tail = split_page(text)
    if mode == "--write":
        open(page, "w", encoding="utf-8").write(head + BEGIN + "\n" + wanted + END + tail)
        return 0
    problems = []
    if body != wanted:
        have, want = set(body.splitlines()), set(wanted.splitlines())
        problems += [f"the page has a row CMake does not: {line}" for line in sorted(have - want)]
        problems += [f"CMake has a row the page does not: {line}" for line in sorted(want - have)]
        if not problems:
            problems.append("the page's rows are in another order than CMake's")
    prose = head + tail
    for name, d, _, _, _ in rows:
        rel = os.path.relpath(d, root)
        if f"`{rel}`" not in prose:
            problems.append(f"{rel} has no purpose line on the page")
    for problem in problems:
        print(problem)
    if problems:
        print(f"refresh the table with: python3 tools/architecture_table.py {layers} {page} --write")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
