#!/usr/bin/env python3
"""Fails when the program's files include each other in a circle.

A source and its header are one unit (windows/TalkWindow.cpp with windows/TalkWindow.h);
an include of "folder/Name.h" ties the including unit to that one. Any circle of units
is printed with the includes that make it, and the check fails."""

import re
import sys
from pathlib import Path

FOLDERS = ["app", "codepage", "interval", "lists", "placement", "res", "settings", "state", "study",
           "tools/orvela-dict", "ui", "win32", "windows", "words"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.MULTILINE)


def units(root):
    found = {}
    for folder in FOLDERS:
        for path in sorted((root / folder).rglob("*")):
            if path.suffix in (".cpp", ".h"):
                found.setdefault(str(path.relative_to(root).with_suffix("")), []).append(path)
    return found


def ties(root, found):
    edges = {unit: {} for unit in found}
    for unit, paths in found.items():
        for path in paths:
            for included in INCLUDE.findall(path.read_text(encoding="utf-8")):
                other = str(Path(included).with_suffix(""))
                if other in found and other != unit:
                    edges[unit].setdefault(other, f"{path.relative_to(root)} includes \"{included}\"")
    return edges


def circles(edges):
    """Every unit on a circle, found as the strongly connected parts of more than one unit."""
    index, low, stack, on, parts = {}, {}, [], set(), []

    def visit(unit):
        index[unit] = low[unit] = len(index)
        stack.append(unit)
        on.add(unit)
        for other in edges[unit]:
            if other not in index:
                visit(other)
                low[unit] = min(low[unit], low[other])
            elif other in on:
                low[unit] = min(low[unit], index[other])
        if low[unit] == index[unit]:
            part = []
            while True:
                top = stack.pop()
                on.discard(top)
                part.append(top)
                if top == unit:
                    break
            if len(part) > 1:
                parts.append(sorted(part))

    sys.setrecursionlimit(10000)
    for unit in sorted(edges):
        if unit not in index:
            visit(unit)
    return parts


def main():
    root = Path(sys.argv[1]) if len(sys.argv) > 1 else Path(__file__).resolve().parents[2]
    found = units(root)
    edges = ties(root, found)
    parts = circles(edges)
    for part in parts:
        print("a circle of includes: " + ", ".join(part))
        for unit in part:
            for other, how in sorted(edges[unit].items()):
                if other in part:
                    print(f"  {how}")
    if parts:
        return 1
    print(f"{len(found)} units, no circle of includes")
    return 0


if __name__ == "__main__":
    sys.exit(main())
