#!/usr/bin/env python3
"""Puts the word lists in their teaching order, or checks that they are in it.

    order_words.py data/order.tsv data/n5.tsv data/n4.tsv ...          reorders the lists
    order_words.py --check data/order.tsv data/n5.tsv data/n4.tsv ...  says where one is not

The order of a level, from data/order.tsv:
- "first": the level opens with these words, in the order given there, as a
  first lesson teaches them;
- "later": words of newspaper and office register, which a learner reads long
  before saying them; they are spread, in the order given there, through the
  second half of the level, after the words of everyday use;
- every other word keeps its place relative to the others, so a word moves by
  moving its line in the list.
How a word is written (in kana, or with a kanji outside the jōyō list) plays no
part: each word is placed for its use.
"""
import argparse
import sys

HEADER = "level\theadword\treading\tmeaning"
PLACES = ("first", "later")


def load_order_table(path):
    """{level: {"first": [(headword, reading)], "later": [...]}}; an empty reading matches any."""
    table = {}
    with open(path, encoding="utf-8") as f:
        for n, line in enumerate(f, 1):
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            cols = line.split("\t")
            if len(cols) not in (3, 4) or cols[1] not in PLACES:
                raise SystemExit(f"{path}:{n}: expected level, first or later, headword[, reading]")
            level = table.setdefault(cols[0], {place: [] for place in PLACES})
            level[cols[1]].append((cols[2], cols[3] if len(cols) == 4 else ""))
    return table


def matches(word, key):
    return word[0] == key[0] and key[1] in ("", word[1])


def order(rows, level_order, word):
    """Returns (rows in teaching order, problems); word(row) gives its (headword, reading)."""
    problems, picked = [], set()
    first, later = [], []
    for place, out in (("first", first), ("later", later)):
        for key in level_order.get(place, []):
            found = [i for i, row in enumerate(rows) if matches(word(row), key) and i not in picked]
            if len(found) != 1:
                problems.append(f"{place} {' '.join(filter(None, key))}: "
                                f"{'no card' if not found else 'more than one card'} left to place")
                continue
            picked.add(found[0])
            out.append(rows[found[0]])
    body = [row for i, row in enumerate(rows) if i not in picked]
    half = len(body) // 2
    head, tail = body[:half], body[half:]
    placed = list(head)
    taken = 0
    for k, row in enumerate(later):
        until = (k + 1) * len(tail) // (len(later) + 1)
        placed += tail[taken:until]
        taken = until
        placed.append(row)
    placed += tail[taken:]
    return first + placed, problems


def read_list(path):
    with open(path, encoding="utf-8") as f:
        lines = f.read().split("\n")
    if lines and lines[-1] == "":
        lines.pop()
    if not lines or lines[0] != HEADER:
        raise SystemExit(f"{path}:1: not a word list (no header)")
    return [tuple(line.split("\t")) for line in lines[1:]]


def level_of(rows, path):
    levels = {row[0] for row in rows}
    if len(levels) != 1:
        raise SystemExit(f"{path}: expected one level, found {', '.join(sorted(levels)) or 'none'}")
    return levels.pop()


def main():
    ap = argparse.ArgumentParser()
    ap.add_argument("--check", action="store_true", help="change nothing; fail where a list is out of order")
    ap.add_argument("order_table")
    ap.add_argument("files", nargs="+")
    args = ap.parse_args()
    table = load_order_table(args.order_table)
    failed = False
    for path in args.files:
        rows = read_list(path)
        level = level_of(rows, path)
        ordered, problems = order(rows, table.get(level, {}), lambda row: (row[1], row[2]))
        for p in problems:
            print(f"{args.order_table}: {level}: {p}")
            failed = True
        if ordered == rows:
            continue
        if args.check:
            n = next(i for i, (a, b) in enumerate(zip(rows, ordered)) if a != b)
            print(f"{path}:{n + 2}: holds {rows[n][1]}, the order puts {ordered[n][1]} there")
            failed = True
        else:
            with open(path, "w", encoding="utf-8") as f:
                f.write(HEADER + "\n" + "".join("\t".join(row) + "\n" for row in ordered))
            print(f"{path}: reordered")
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
