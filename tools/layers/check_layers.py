#!/usr/bin/env python3
"""Checks the include graph of the source tree against the layer table the build declares.

Every `#include "folder/..."` in a layer's folder must name the layer itself or a layer it
depends on (directly or through another layer); `..` in an include path, SDL headers outside
engine/backend/ and jni.h outside bridge/jni/ are refused as well. The table comes from the
build (one line per layer: `folder: dep-folder dep-folder ...`), so the CMake dependencies are
the one place the layers are written down.

    check_layers.py --table build/layers.txt --root SOURCE_DIR
    check_layers.py --table ... --root FIXTURE --expect "rules/Score.cpp -> game/HelloWorld.h"

With --expect the run passes only when exactly the listed edges are refused (a planted upward
include proves the check can fail). Exit status 0 on success, 1 on refused edges, 2 on bad use.
"""

import argparse
import os
import re
import sys

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCES = ('.h', '.hpp', '.cpp', '.cc')
# Headers only one folder may include, and that folder.
PRIVATE_HEADERS = (('SDL', 'engine/backend/'), ('jni.h', 'bridge/jni/'))


def read_table(path):
    table = {}
    with open(path, encoding='utf-8') as lines:
        for line in lines:
            line = line.strip()
            if not line or line.startswith('#'):
                continue
            folder, _, deps = line.partition(':')
            table[folder.strip()] = set(deps.split())
    return table


def reachable(table):
    """Each layer with every layer below it, itself included."""
    closed = {}

    def below(layer, seen):
        if layer in closed:
            return closed[layer]
        if layer in seen:
            raise SystemExit(f'layers: the table has a cycle through {layer}')
        found = {layer}
        for dep in table.get(layer, ()):
            found |= below(dep, seen | {layer})
        closed[layer] = found
        return found

    for layer in table:
        below(layer, set())
    return closed


def refused_edges(root, table):
    allowed = reachable(table)
    refused = []
    for layer in sorted(table):
        top = os.path.join(root, layer)
        for folder, _, files in os.walk(top):
            for name in sorted(files):
                if not name.endswith(SOURCES):
                    continue
                path = os.path.join(folder, name)
                rel = os.path.relpath(path, root).replace(os.sep, '/')
                with open(path, encoding='utf-8', errors='replace') as source:
                    for number, line in enumerate(source, 1):
                        match = INCLUDE.match(line)
                        if not match:
                            continue
                        quoted, target = match.group(1) == '"', match.group(2)
                        reason = refusal(rel, layer, quoted, target, table, allowed)
                        if reason:
                            refused.append((rel, number, target, reason))
    return refused


def refusal(rel, layer, quoted, target, table, allowed):
    for header, owner in PRIVATE_HEADERS:
        if target.startswith(header) and not rel.startswith(owner):
            return f'only {owner} may include {header} headers'
    if not quoted:
        return None
    if '..' in target.split('/'):
        return 'an include path may not climb out of its folder; root it at the top folder'
    first = target.split('/')[0]
    if '/' not in target or first not in table:
        return None  # a header beside the file, or outside the layers
    if first not in allowed[layer]:
        below = ', '.join(sorted(allowed[layer] - {layer})) or 'nothing'
        return f'{layer}/ sits below {first}/ (it may include {layer}/ and {below})'
    return None


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument('--table', required=True)
    parser.add_argument('--root', required=True)
    parser.add_argument('--expect', action='append', default=[],
                        help='an edge "file -> include" that must be refused (repeatable)')
    args = parser.parse_args()
    table = read_table(args.table)
    if not table:
        print(f'layers: no layers in {args.table}', file=sys.stderr)
        return 2
    refused = refused_edges(args.root, table)
    for rel, number, target, reason in refused:
        print(f'{rel}:{number}: includes {target}: {reason}')
    if args.expect:
        found = sorted(f'{rel} -> {target}' for rel, _, target, _ in refused)
        wanted = sorted(args.expect)
        if found != wanted:
            print(f'layers: expected exactly {wanted} to be refused, got {found}', file=sys.stderr)
            return 1
        return 0
    if refused:
        print(f'layers: {len(refused)} include(s) break the layer table', file=sys.stderr)
        return 1
    print(f'layers: every include of {len(table)} layers follows the table')
    return 0


if __name__ == '__main__':
    sys.exit(main())
