#!/usr/bin/env python3
"""Checks the word lists under data/ before they are turned into the shipped dictionary.

Every row must be a well-formed entry that fits the program's slots, every
(headword, reading) pair must be unique across all levels, and every pair must
be a real word: it has to appear in EDICT (used only as a reference to check
against) or stand in data/edict-exceptions.tsv with a reason.
"""
import argparse
import re
import sys
import unicodedata

SLOTS = {"headword": 9, "reading": 19, "meaning": 49}
LEVELS = ("N5", "N4", "N3")
KANJI = re.compile(r"[\u3400-\u4dbf\u4e00-\u9fff\uf900-\ufaff\u3005]")
KANA = re.compile(r"^[\u3041-\u3096\u309d\u309e\u30a1-\u30fa\u30fc\u30fd\u30fe]+$")
HANGUL = re.compile(r"[\uac00-\ud7a3]")


def units(text):
    return len(text.encode("utf-16-le")) // 2


def load_edict(path):
    pairs = set()
    with open(path, "rb") as f:
        for raw in f:
            line = raw.decode("euc-jp", errors="replace")
            head, _, rest = line.partition(" /")
            m = re.match(r"^(\S+)(?: \[(\S+)\])?$", head.strip())
            if not m:
                continue
            word, reading = m.group(1), m.group(2) or m.group(1)
            pairs.add((word, reading))
    return pairs


def load_exceptions(path):
    pairs = {}
    try:
        with open(path, encoding="utf-8") as f:
            for n, line in enumerate(f, 1):
                line = line.rstrip("\n")
                if not line or line.startswith("#"):
                    continue
                cols = line.split("\t")
                if len(cols) != 3 or not cols[2].strip():
                    raise SystemExit(f"{path}:{n}: expected headword, reading, reason")
                pairs[(cols[0], cols[1])] = cols[2]
    except FileNotFoundError:
        pass
    return pairs


def check_row(cols, level):
    """Returns the problems of one data row (level, headword, reading, meaning)."""
    problems = []
    if len(cols) != 4:
        return [f"expected 4 tab-separated columns, found {len(cols)}"]
    row_level, headword, reading, meaning = cols
    if row_level != level:
        problems.append(f"level column is {row_level!r}, file is {level}")
    for name, value in (("headword", headword), ("reading", reading), ("meaning", meaning)):
        if not value or value != value.strip():
            problems.append(f"{name} is empty or has surrounding spaces")
        if units(value) > SLOTS[name]:
            problems.append(f"{name} is {units(value)} UTF-16 units, slot holds {SLOTS[name]}")
        if any(unicodedata.category(c) == "Cc" or c in ";" for c in value):
            problems.append(f"{name} holds a control character or ';'")
    if not KANJI.search(headword):
        problems.append("headword has no kanji")
    if not KANA.match(reading):
        problems.append("reading is not kana only")
    if not HANGUL.search(meaning):
        problems.append("meaning has no Hangul")
    if ",," in meaning or re.search(r",(?! )", meaning) or meaning.endswith(","):
        problems.append("senses must be separated by ', '")
    if len(meaning.split(", ")) > 3:
        problems.append("more than three senses")
    return problems


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--edict", default="/usr/share/edict/edict")
    ap.add_argument("--exceptions", default=None)
    ap.add_argument("--min-entries", type=int, default=0)
    ap.add_argument("files", nargs="+", help="data files, in level order (n5, n4, n3)")
    args = ap.parse_args()

    edict = load_edict(args.edict)
    exceptions = load_exceptions(args.exceptions) if args.exceptions else {}
    seen = {}
    errors = 0
    total = 0
    used_exceptions = 0
    for path in args.files:
        m = re.search(r"(n[1-5])(?:-[a-z0-9]+)?\.tsv$", path)
        level = m.group(1).upper() if m else "?"
        with open(path, encoding="utf-8") as f:
            lines = f.read().split("\n")
        if lines and lines[-1] == "":
            lines.pop()
        if not lines or lines[0] != "level\theadword\treading\tmeaning":
            print(f"{path}:1: first line must be the header 'level<TAB>headword<TAB>reading<TAB>meaning'")
            errors += 1
            continue
        count = 0
        for n, line in enumerate(lines[1:], 2):
            cols = line.split("\t")
            problems = check_row(cols, level)
            if len(cols) == 4:
                pair = (cols[1], cols[2])
                if pair in seen:
                    problems.append(f"pair already at {seen[pair]}")
                else:
                    seen[pair] = f"{path}:{n}"
                if pair not in edict:
                    if pair in exceptions:
                        used_exceptions += 1
                    else:
                        problems.append("pair not found in EDICT and not in the exception list")
            for p in problems:
                print(f"{path}:{n}: {p}: {line}")
            errors += len(problems)
            count += 1
        total += count
        print(f"{path}: {count} entries")
    print(f"total {total} entries, {used_exceptions} from the exception list, {errors} problems")
    if args.min_entries and total < args.min_entries:
        print(f"fewer than {args.min_entries} entries")
        errors += 1
    if total and used_exceptions * 100 >= total:
        print("the exception list covers 1 % of the entries or more")
        errors += 1
    return 1 if errors else 0


if __name__ == "__main__":
    sys.exit(main())
