#!/usr/bin/env python3
"""Writes tools/fuzz/by-hand.json from long libFuzzer runs made by hand, for the reliability report.

Each folder RUNS/<Target>/ holds the run's corpus (corpus/), one log per process (log*.txt, the
output of a target run with -print_final_stats=1) and the artifacts it wrote (art/). The figures:
executions summed over the processes, the processes and the longest one's time, the artifacts by
kind, and the coverage of each parser over the grown corpora (parser_coverage.py, from the
coverage build).

    tools/fuzz/by_hand.py RUNS --summary "TEXT" [--coverage-build build/fuzz-coverage] [--out FILE]
"""
import argparse
import glob
import json
import os
import re
import shutil
import tempfile

import parser_coverage

ROOT = parser_coverage.ROOT


def run_figures(folder):
    executions = 0
    longest = 0
    logs = sorted(glob.glob(os.path.join(folder, "log*.txt")))
    for log in logs:
        text = open(log, errors="replace").read()
        done = re.search(r"stat::number_of_executed_units: (\d+)", text)
        if done:
            executions += int(done.group(1))
        else:  # still running or stopped without its stats: the last progress line
            progress = re.findall(r"^#(\d+)\s", text, re.M)
            executions += int(progress[-1]) if progress else 0
        seconds = re.search(r"Done \d+ runs in (\d+) second", text)
        rate = re.findall(r"^#(\d+)\s.*exec/s: (\d+)", text, re.M)
        if seconds:
            longest = max(longest, int(seconds.group(1)))
        elif rate and int(rate[-1][1]) > 0:  # no end yet: executions over the rate
            longest = max(longest, int(rate[-1][0]) // int(rate[-1][1]))
    kinds = {}
    for artifact in glob.glob(os.path.join(folder, "art", "*")):
        kind = os.path.basename(artifact).split("-")[0]
        kinds[kind] = kinds.get(kind, 0) + 1
    crashes = ", ".join("%d %s" % (n, k) for k, n in sorted(kinds.items())) or "none"
    return {"target": os.path.basename(folder), "executions": executions, "processes": len(logs),
            "time": "%d s" % longest if longest < 120 else "%d min" % round(longest / 60.0), "crashes": crashes}


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("runs")
    a.add_argument("--summary", required=True, help="when, where and how the runs were made")
    a.add_argument("--coverage-build", default=os.path.join(ROOT, "build", "fuzz-coverage"))
    a.add_argument("--out", default=os.path.join(ROOT, "tools", "fuzz", "by-hand.json"))
    args = a.parse_args()
    folders = sorted(f for f in glob.glob(os.path.join(args.runs, "*")) if glob.glob(os.path.join(f, "log*.txt")))
    runs = [run_figures(f) for f in folders]
    # One corpus folder per target for the coverage run: every run of that target together.
    merged = tempfile.mkdtemp(prefix="quonta-by-hand.")
    try:
        for f in folders:
            target = os.path.basename(f).split("-")[0]
            into = os.path.join(merged, target)
            os.makedirs(into, exist_ok=True)
            for unit in glob.glob(os.path.join(f, "corpus", "*")):
                try:
                    shutil.copy(unit, into)
                except FileNotFoundError:  # a live run replaced it with a smaller one
                    pass
        coverage = parser_coverage.run(args.coverage_build, [merged])
    finally:
        shutil.rmtree(merged, ignore_errors=True)
    with open(args.out, "w") as out:
        json.dump({"summary": args.summary, "runs": runs, "coverage": coverage}, out, indent=1)
    print("wrote %s" % args.out)


if __name__ == "__main__":
    main()
