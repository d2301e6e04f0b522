#!/usr/bin/env python3
"""Writes en.lproj/ and fr.lproj/Localizable.strings from tools/assets/strings/texts.tsv.

The game reads these files with a deliberately small parser: a line holding no "=" is skipped;
the key is what stands before the first "=", less the one character before it, trimmed of
blanks and double quotes; the value is what follows, trimmed of leading blanks and quotes and of
trailing blanks, quotes and semicolons; "\\n" becomes a line feed and nothing else is unescaped.
So a text must not hold a double quote, a backslash other than in "\\n", a carriage return or a
tab, nor start or end with a blank; a key must not hold "=". Every text is checked against these
rules, every French format must take the same arguments as its English key (positions may move),
and each written file is parsed back with the same rules and compared with the list.

French punctuation gets its no-break space: a blank before ? ! : ; is written as U+00A0, so the
sign never wraps onto a line of its own.

Usage: tools/assets/strings/make_strings.py [--check]
  --check  write nothing; fail when a committed file differs from what the list gives
"""

import argparse
import os
import re
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.dirname(os.path.dirname(os.path.dirname(HERE)))
SOURCE = os.path.join(HERE, "texts.tsv")
OUTPUTS = {"en": os.path.join(ROOT, "en.lproj", "Localizable.strings"),
           "fr": os.path.join(ROOT, "fr.lproj", "Localizable.strings")}
HEADERS = {
    "en": "English texts of the game. The keys are the English texts the code passes to the lookup.",
    "fr": "French texts of the game, keyed by their English text.",
}
NBSP = "\u00a0"

CONVERSION = re.compile(
    r"%(?:(?P<pos>[1-9]\d*)\$)?[-+ #0]*\d*(?:\.\d*)?(?:hh|h|ll|l|L|q|j|z|t)?(?P<conv>[diouxXeEfFgGaAcs%])")
KIND = {**{c: "int" for c in "diouxXc"}, **{c: "real" for c in "eEfFgGaA"}, "s": "text"}


def fail(message):
    sys.exit(f"make_strings.py: {message}")


def arguments(text, where):
    """The kind of each argument a printf format takes, by position (1-based), or a failure for a
    stray "%" or for positional and sequential conversions mixed."""
    kinds, sequential, positional, i = {}, 0, False, 0
    while True:
        i = text.find("%", i)
        if i < 0:
            break
        m = CONVERSION.match(text, i)
        if not m:
            fail(f"{where}: stray '%' in {text!r} (write %% for a percent sign)")
        i = m.end()
        if m.group("conv") == "%":
            continue
        if m.group("pos"):
            positional = True
            pos = int(m.group("pos"))
        else:
            sequential += 1
            pos = sequential
        if positional and sequential:
            fail(f"{where}: {text!r} mixes %1$d-style and %d-style conversions")
        kind = KIND[m.group("conv")]
        if kinds.get(pos, kind) != kind:
            fail(f"{where}: argument {pos} of {text!r} is used as two kinds")
        kinds[pos] = kind
    if sorted(kinds) != list(range(1, len(kinds) + 1)):
        fail(f"{where}: {text!r} skips an argument position")
    return kinds


def check_text(text, where, is_key):
    unescaped = text.replace("\\n", "")
    for bad, name in (('"', "a double quote"), ("\\", "a backslash not followed by n"),
                      ("\r", "a carriage return"), ("\t", "a tab")):
        if bad in unescaped:
            fail(f"{where}: {text!r} holds {name}, which the game's reader cannot carry")
    if not text or text != text.strip(" "):
        fail(f"{where}: {text!r} is empty or starts or ends with a blank")
    if is_key and "=" in text:
        fail(f"{where}: the key {text!r} holds '=', which ends a key")
    if not is_key and text.endswith(";"):
        fail(f"{where}: {text!r} ends with ';', which the reader trims")


def french_spacing(text):
    return re.sub(r" ([?!:;])", NBSP + r"\1", text)


def read_list():
    entries, section = [], None
    with open(SOURCE, encoding="utf-8") as f:
        for number, line in enumerate(f.read().split("\n"), 1):
            where = f"texts.tsv:{number}"
            if not line or line.startswith("#"):
                continue
            if line.startswith("@"):
                section = line[1:].strip()
                if "=" in section:
                    fail(f"{where}: a section name must not hold '='")
                continue
            fields = line.split("\t")
            if len(fields) != 2:
                fail(f"{where}: expected the English key, a tab and the French text")
            key, french = fields
            check_text(key, where, is_key=True)
            check_text(french, where, is_key=False)
            if arguments(key, where) != arguments(french, where):
                fail(f"{where}: {french!r} does not take the same arguments as {key!r}")
            entries.append((section, key, french_spacing(french)))
    keys = [k for _, k, _ in entries]
    doubles = sorted({k for k in keys if keys.count(k) > 1})
    if doubles:
        fail(f"keys listed twice: {doubles}")
    return entries


def render(language, entries):
    lines = [f"/* {HEADERS[language]} */",
             "/* Made by tools/assets/strings/make_strings.py from texts.tsv: edit the list, then run it. */"]
    section = None
    for where, key, french in entries:
        if where != section:
            section = where
            lines += ["", f"/* {section} */"]
        value = key if language == "en" else french
        lines.append(f'"{key}" = "{value}";')
    return "\n".join(lines) + "\n"


def parse(text):
    """The game's reading of a strings file (first entry of a key wins)."""
    table = {}
    for line in text.split("\n"):
        equals = line.find("=")
        if equals < 0:
            continue
        key = line[:max(equals - 1, 0)].strip(' "')
        if not key:
            continue
        value = line[equals + 1:].lstrip(' "').rstrip(' ";')
        table.setdefault(key.replace("\\n", "\n"), value.replace("\\n", "\n"))
    return table


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--check", action="store_true")
    args = parser.parse_args()
    entries = read_list()
    stale = []
    for language, path in OUTPUTS.items():
        text = render(language, entries)
        expected = {k.replace("\\n", "\n"): (k if language == "en" else f).replace("\\n", "\n")
                    for _, k, f in entries}
        if parse(text) != expected:
            fail(f"{language}: the written file would not read back as the list")
        current = None
        if os.path.exists(path):
            with open(path, encoding="utf-8") as f:
                current = f.read()
        if current == text:
            continue
        if args.check:
            stale.append(os.path.relpath(path, ROOT))
            continue
        os.makedirs(os.path.dirname(path), exist_ok=True)
        with open(path, "w", encoding="utf-8", newline="\n") as f:
            f.write(text)
        print(f"wrote {os.path.relpath(path, ROOT)} ({len(entries)} texts)")
    if stale:
        fail(f"out of date, run tools/assets/strings/make_strings.py: {', '.join(stale)}")


if __name__ == "__main__":
    main()
