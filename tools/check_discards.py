#!/usr/bin/env python3
"""Checks that every call whose result the program throws away with "(void)" says why, in a comment a reader and this
check can find: "// discard: <reason>" at the end of the statement's first or last line, or alone on the line above
it. A cast of a plain name (an unused parameter) is no call and needs none. Usage: check_discards.py <source root>"""

import os
import re
import sys

FOLDERS = ("app", "platform", "streaming", "tools")
SUFFIXES = (".cpp", ".h", ".hpp", ".cc")
# Files whose discards are still to be given reasons; each is checked once it leaves this list.
NOT_YET_CHECKED = ()
VOID_CAST = re.compile(r"\(\s*void\s*\)")
REASON = re.compile(r"//\s*discard:\s*(\S.*\S)")


def statement_end(text, start):
    """The offset of the ';' that ends the expression starting at `start` (outside brackets and literals), and whether
    the expression calls anything on the way."""
    depth, calls, i = 0, False, start
    while i < len(text):
        c = text[i]
        if c in "\"'":
            quote, i = c, i + 1
            while i < len(text) and text[i] != quote:
                i += 2 if text[i] == "\\" else 1
        elif text.startswith("//", i):
            i = text.find("\n", i)
            if i < 0:
                break
        elif c in "([{":
            calls = calls or c == "("
            depth += 1
        elif c in ")]}":
            if depth == 0:
                return i, calls
            depth -= 1
        elif c in ";," and depth == 0:
            return i, calls
        i += 1
    return len(text), calls


def masked(text):
    """The text with the insides of literals and block comments blanked (lengths kept), so that only code is searched."""
    out, i = list(text), 0
    while i < len(text):
        if text.startswith("//", i):
            end = text.find("\n", i)
            i = len(text) if end < 0 else end
        elif text.startswith("/*", i):
            end = text.find("*/", i + 2)
            end = len(text) if end < 0 else end + 2
            for k in range(i, end):
                if out[k] != "\n":
                    out[k] = " "
            i = end
        elif text[i] in "\"'" and not (text[i] == "'" and i > 0 and text[i - 1].isalnum()):
            quote, k = text[i], i + 1
            while k < len(text) and text[k] not in (quote, "\n"):
                k += 2 if text[k] == "\\" else 1
            for j in range(i + 1, min(k, len(text))):
                out[j] = " "
            i = k + 1
        else:
            i += 1
    return "".join(out)


def has_reason(line):
    found = REASON.search(line)
    return bool(found) and len(found.group(1).split()) >= 2


def problems_in(path, shown, text=None):
    if text is None:
        text = open(path, encoding="utf-8", errors="replace").read()
    lines = text.split("\n")
    starts = [0]
    for line in lines:
        starts.append(starts[-1] + len(line) + 1)

    def line_of(offset):
        low, high = 0, len(starts) - 1
        while low < high - 1:
            middle = (low + high) // 2
            if starts[middle] <= offset:
                low = middle
            else:
                high = middle
        return low

    problems = []
    code = masked(text)
    for match in VOID_CAST.finditer(code):
        before = code[:match.start()].rstrip()
        # "f(void)", "typeid(void)", a macro's "(void)," argument: no cast of a result.
        if before and (before[-1].isalnum() or before[-1] in "_,("):
            continue
        first = line_of(match.start())
        if "//" in lines[first][:match.start() - starts[first]]:
            continue
        rest = code[match.end():].lstrip()
        if not rest or not (rest[0].isalpha() or rest[0] in "_:!*("):
            continue
        end, calls = statement_end(code, match.end())
        if not calls:
            continue
        last = line_of(end)
        above = lines[first - 1].strip() if first > 0 else ""
        if has_reason(lines[first]) or has_reason(lines[last]) or (above.startswith("//") and has_reason(above)):
            continue
        problems.append(f"{shown}:{first + 1}: a discarded result gives no reason ('// discard: <reason>'): "
                        f"{lines[first].strip()}")
    return problems


# What the check must tell apart: source text, and how many discards in it lack a reason.
SELF_TEST_CASES = [
    ("(void)save(*look);", 1),
    ("(void)save(*look); // discard: told elsewhere", 0),
    ("(void)save(*look); // discard:", 1),
    ("(void)save(*look); // the save reports it", 1),
    ("// discard: a folder that cannot be made fails the write below\n(void)make(folder);", 0),
    ("(void)write(a,\n    b); // discard: the pipe is already waking", 0),
    ("(void)write(a, // the first\n    b);", 1),
    ("auto work = [] { (void)writePicture(image, name); };", 1),
    ("(void)!::write(fd, &byte, 1);", 1),
    ("(void)unusedParameter;", 0),
    ("int main(void) { return 0; }", 0),
    ("ORV_CALL(void, ERR_clear_error, (void), (), return )", 0),
    ("std::type_index type { typeid(void) };", 0),
    ("// (void)save(*look);", 0),
    ("const char* text = \"(void)save(x);\";", 0),
]


def self_test():
    failures = 0
    for text, expected in SELF_TEST_CASES:
        found = len(problems_in("case", "case", text))
        if found != expected:
            print(f"expected {expected} problem(s), found {found}: {text!r}")
            failures += 1
    return 1 if failures else 0


def main():
    if sys.argv[1:] == ["--self-test"]:
        return self_test()
    root = os.path.realpath(sys.argv[1] if len(sys.argv) > 1 else ".")
    problems = []
    for folder in FOLDERS:
        for directory, _, files in os.walk(os.path.join(root, folder)):
            for name in sorted(files):
                if not name.endswith(SUFFIXES):
                    continue
                path = os.path.join(directory, name)
                shown = os.path.relpath(path, root)
                if shown not in NOT_YET_CHECKED:
                    problems += problems_in(path, shown)
    for problem in problems:
        print(problem)
    if problems:
        print(f"{len(problems)} discarded results without a reason")
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
