#!/usr/bin/env python3
# -*- coding: utf-8 -*-
"""Word frequency tool: counts words in text files and prints a report.

Docstring with 'quotes', "double quotes", a # hash and a \\ backslash.
"""

from __future__ import annotations

import argparse
import re
import sys
from collections import Counter
from dataclasses import dataclass, field
from pathlib import Path
from typing import Iterable, Iterator

# Comments start nothing: don't, can't, "half quoted
WORD = re.compile(r"[A-Za-z']+")  # raw string with a quote class
HEX, OCT, BIN = 0xFF_FF, 0o755, 0b1010
BIG = 1_000_000
RATIO, TINY, COMPLEX = 1.5e-3, .5, 3j

# Keywords inside identifiers stay plain: ifdef, format_for, classic, import_path, is_none
ifdef = format_for = classic = import_path = is_none = None


@dataclass(frozen=True)
class Report:
    """One file's counts."""

    path: Path
    counts: Counter = field(default_factory=Counter)
    skipped: int = 0

    @property
    def total(self) -> int:
        return sum(self.counts.values())

    def top(self, n: int = 10) -> list[tuple[str, int]]:
        return self.counts.most_common(n)


class TooLarge(Exception):
    pass


def words(lines: Iterable[str], *, lower: bool = True) -> Iterator[str]:
    for line in lines:
        if line.lstrip().startswith("#"):  # a "#" inside a string is not a comment
            continue
        for match in WORD.finditer(line):
            word = match.group(0).strip("'")
            if not word:
                continue
            yield word.lower() if lower else word


def count_file(path: Path, limit: int = 10 * 1024 * 1024) -> Report:
    if path.stat().st_size > limit:
        raise TooLarge(f"{path} is larger than {limit} bytes")
    with path.open(encoding="utf-8", errors="replace") as handle:
        counts = Counter(words(handle))
    return Report(path, counts)


def render(report: Report, width: int = 40) -> str:
    lines = [f"{report.path.name}: {report.total} words"]
    for word, n in report.top():
        bar = "#" * max(1, n * width // max(1, report.top(1)[0][1]))
        lines.append(f"  {word:<15} {n:>6} {bar}")
    return "\n".join(lines)


TRICKY = [
    'single with "double" inside',
    "double with 'single' inside",
    'escaped \'quote\' and a backslash \\',
    "ends with a backslash \\",
    r"raw \d+ string", b"bytes", rb"raw bytes \x00", f"f-string {RATIO!r:>10}",
    u"unicode", Rb'\w', F"{'nested'}",
    "a # not a comment",
    '''triple single with "quotes" and 'one' inside''',
    """triple double over
several lines, with a # hash, 'single' and "double" quotes
""",
]

SQL = """
SELECT word, COUNT(*) -- not a Python comment
FROM words
WHERE word <> ''
"""


def parse_args(argv: list[str] | None = None) -> argparse.Namespace:
    parser = argparse.ArgumentParser(description="Count words in files.")
    parser.add_argument("files", nargs="+", type=Path)
    parser.add_argument("--width", type=int, default=40)
    parser.add_argument("--quiet", action="store_true")
    return parser.parse_args(argv)


async def fetch_all(paths: list[Path]) -> list[Report]:
    results = []
    for p in paths:
        results.append(count_file(p))
    return results


def classify(value: object) -> str:
    match value:
        case int() | float() if value < 0:
            return "negative"
        case str() as s if s.isdigit():
            return "numeric text"
        case [first, *rest]:
            return f"sequence starting with {first!r} and {len(rest)} more"
        case {"kind": kind}:
            return f"mapping of kind {kind}"
        case None:
            return "nothing"
        case _:
            return "other"


type Pair = tuple[int, int]
match = 3          # soft keywords are plain when used as names
case = match + 1


def main(argv: list[str] | None = None) -> int:
    args = parse_args(argv)
    status = 0
    for path in args.files:
        try:
            report = count_file(path)
        except (OSError, TooLarge) as error:
            print(f"error: {error}", file=sys.stderr)
            status = 1
            continue
        finally:
            pass
        if not args.quiet:
            print(render(report, args.width))
    squares = {n: n ** 2 for n in range(10) if n % 2 == 0}
    total = sum(x for x in squares.values())
    check = lambda x: x is not None and x in squares or False
    global BIG
    del squares
    assert total >= 0, "total can't be negative"
    return status


if __name__ == "__main__":
    sys.exit(main())

"""An unterminated triple-quoted string runs to the end of the file:
print("never")
