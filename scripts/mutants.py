#!/usr/bin/env python3
"""One-token mutants of C++ sources, for scripts/mutate.sh.

  mutants.py list [--sample N --seed S] FILE...
                                          every mutant (or N of them drawn at random with seed S),
                                          one a line: FILE LINE COLUMN FROM TO
  mutants.py apply FILE LINE COLUMN FROM TO   writes FILE with that one token changed

A mutant swaps a comparison (< <=, > >=, == !=), a logical operator (&& ||), an additive
operator (+ -), a truth value (true false), or adds one to an integer literal. Comments,
string and character literals, preprocessor lines, the "= 0" of a pure virtual function and
the size of a std::array (one more place is only room) are left alone, and so are the angle brackets of templates: a comparison is written with a
blank before its operator, a template argument list without.
"""

import random
import re
import sys

SWAPS = {
    "<": "<=", "<=": "<", ">": ">=", ">=": ">",
    "==": "!=", "!=": "==", "&&": "||", "||": "&&",
    "+": "-", "-": "+", "true": "false", "false": "true",
}

# Longest first, so that "<<", "->", "++" and the like are taken whole and never mutated.
TOKEN = re.compile(r"""
    (?P<skip>//[^\n]*|/\*.*?\*/|"(?:\\.|[^"\\\n])*"|'(?:\\.|[^'\\\n])*'|^[ \t]*\#[^\n]*)
  | (?P<number>(?<![\w.'])(?:0[xX][0-9a-fA-F']+|\d[\d']*)(?:\.\d*)?(?:[eE][+-]?\d+)?[a-zA-Z]*)
  | (?P<word>[A-Za-z_]\w*)
  | (?P<op><<=|>>=|<=>|<<|>>|->|\+\+|--|\+=|-=|::|<=|>=|==|!=|&&|\|\||[<>+\-])
""", re.VERBOSE | re.DOTALL | re.MULTILINE)


def integer_plus_one(text):
    """The literal plus one, or None for anything but a plain decimal integer."""
    match = re.fullmatch(r"(\d[\d']*)([uUlLzZ]*)", text)
    if not match:
        return None
    return str(int(match.group(1).replace("'", "")) + 1) + match.group(2)


def mutants(path):
    source = open(path, encoding="utf-8").read()
    for match in TOKEN.finditer(source):
        kind, text = match.lastgroup, match.group()
        if kind == "number" and re.match(r"\s*;", source[match.end():]) and re.search(r"\)[\s\w]*=\s*$", source[:match.start()]):
            to = None  # "= 0;" after a declaration: a pure virtual function
        elif kind == "number" and re.search(r"std::array<[^<>;]*,\s*$", source[:match.start()]):
            to = None  # a buffer's size: one more place is only room, never a fault
        elif kind == "number":
            to = integer_plus_one(text)
        elif kind == "op" and text in ("<", ">") and not source[match.start() - 1].isspace():
            to = None
        elif kind in ("word", "op"):
            to = SWAPS.get(text)
        else:
            to = None
        if to is None:
            continue
        line = source.count("\n", 0, match.start()) + 1
        column = match.start() - (source.rfind("\n", 0, match.start()) + 1) + 1
        yield line, column, text, to


def apply(path, line, column, old, new):
    lines = open(path, encoding="utf-8").read().split("\n")
    text = lines[line - 1]
    start = column - 1
    if text[start:start + len(old)] != old:
        sys.exit(f"{path}:{line}:{column}: expected {old!r}, found {text[start:start + len(old)]!r}")
    lines[line - 1] = text[:start] + new + text[start + len(old):]
    open(path, "w", encoding="utf-8").write("\n".join(lines))


def main():
    arguments = sys.argv[1:]
    if arguments[:1] == ["list"]:
        sample, seed, paths = None, None, arguments[1:]
        if arguments[1:2] == ["--sample"] and arguments[3:4] == ["--seed"]:
            sample, seed, paths = int(arguments[2]), arguments[4], arguments[5:]
        found = [(path, *mutant) for path in paths for mutant in mutants(path)]
        if sample:
            found = sorted(random.Random(seed).sample(found, min(sample, len(found))))
        for mutant in found:
            print(*mutant)
    elif len(arguments) == 6 and arguments[0] == "apply":
        apply(arguments[1], int(arguments[2]), int(arguments[3]), arguments[4], arguments[5])
    else:
        sys.exit(__doc__)


if __name__ == "__main__":
    main()
