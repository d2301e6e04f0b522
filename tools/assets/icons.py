#!/usr/bin/python3
"""Draws the desktop program's icons: the number-9 board tile at the sizes a desktop's icon theme
looks for (desktop/icons/quonta-N.png, installed as hicolor/NxN/apps/quonta.png).

Usage: /usr/bin/python3 tools/assets/icons.py [--out ROOT]

Output is deterministic: the same tools give the same bytes on every run.
"""

import argparse
import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from art import tiles  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
SIZES = [48, 64, 128, 256]


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=REPO)
    args = parser.parse_args()
    folder = os.path.join(args.out, "desktop", "icons")
    os.makedirs(folder, exist_ok=True)
    for size in SIZES:
        path = os.path.join(folder, "quonta-%d.png" % size)
        tiles.number_tile(size, 9).save(path, optimize=True)
        print(path)


if __name__ == "__main__":
    main()
