#!/usr/bin/env python3
"""Line and branch coverage of each parser, reached by its fuzz target's corpus.

Runs every target of the coverage build (make fuzz-coverage builds it: clang's
-fprofile-instr-generate -fcoverage-mapping) once over each input of its corpus folders, merges
the profile with llvm-profdata and reads llvm-cov's summary for the parser's own source files
(PARSERS below), so the figures say how much of the code that reads outside data the corpus
reaches, not how much of the whole game.

    tools/fuzz/parser_coverage.py [--build build/fuzz-coverage] [--corpus DIR]... [--json OUT]

Each --corpus DIR holds one folder per target (DIR/<Target>/); without one the committed corpora
(tests/fuzz/corpus) are used. Prints a table; --json writes the figures for the report.
"""
import argparse
import glob
import json
import os
import shutil
import subprocess
import sys
import tempfile

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))

# The files holding each target's parser, relative to the source root.
PARSERS = {
    "FileUtilsFuzz": ["engine/platform/FileUtils.cpp"],
    "GoldRushCooldownFuzz": ["modes/GoldRushCooldown.cpp"],
    "GunzipFuzz": ["engine/render/Gunzip.cpp"],
    "HostScriptFuzz": ["engine/host/HostScript.cpp"],
    "ImageHeaderFuzz": ["engine/backend/ImageHeader.cpp"],
    "InventoryFuzz": ["items/Inventory.cpp", "items/InventoryCodec.cpp"],
    "JniStringsFuzz": ["bridge/jni/JavaStrings.cpp", "bridge/jni/Utf16.cpp"],
    "MoveFinderFuzz": ["rules/MoveFinder.cpp", "rules/MoveFinderBounds.cpp"],
    "PlistFuzz": ["engine/base/Plist.cpp", "engine/scene/SpriteFrameCache.cpp", "engine/scene/ParticleSystem.cpp"],
    "SavedGameFuzz": ["game/SavedGame.cpp", "game/BoardCodec.cpp", "game/BoardRepair.cpp"],
    "SettingsStoreFuzz": ["engine/platform/SettingsFile.cpp", "engine/platform/SettingsStore.cpp",
                          "engine/platform/SettingsValues.cpp"],
    "StringsFileFuzz": ["bridge/StringsFile.cpp", "bridge/Format.cpp"],
}


def tool(name):
    for candidate in (name + "-14", name):
        if shutil.which(candidate):
            return candidate
    sys.exit("coverage: %s-14 is missing (make tools installs llvm-14)" % name)


def parserFile(filename, parsers):
    """Which of `parsers` (paths from the source root) `filename` is, as llvm-cov names it
    (absolute, or relative to the object's build folder), or None."""
    path = "/" + "/".join(p for p in os.path.normpath(filename).split(os.sep) if p not in ("", ".", ".."))
    return next((p for p in parsers if path.endswith("/" + p)), None)


def measure(binary, corpora, work):
    """The summed line and branch figures of the target's parser files over `corpora`."""
    name = os.path.basename(binary)
    raw = os.path.join(work, name + "-%p.profraw")
    env = dict(os.environ, LLVM_PROFILE_FILE=raw)
    inputs = [c for c in corpora if os.path.isdir(c)]
    count = sum(len(os.listdir(c)) for c in inputs)
    # -runs=0: each input once, nothing new. Slow inputs are allowed their time.
    p = subprocess.run([binary, "-runs=0", "-timeout=60", "-rss_limit_mb=4096"] + inputs, cwd=work, env=env,
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    profiles = glob.glob(os.path.join(work, name + "-*.profraw"))
    if not profiles:
        return {"name": name, "error": "no profile written: " + p.stdout.strip()[-200:]}
    merged = os.path.join(work, name + ".profdata")
    subprocess.run([tool("llvm-profdata"), "merge", "-sparse", "-o", merged] + profiles, check=True)
    # The parser's files are picked from the export by their path from the source root: a build
    # made through ccache records paths relative to its build folder, which llvm-cov's own file
    # filter would not match (it then reports every file of the target).
    parsers = PARSERS.get(name, [])
    out = subprocess.run([tool("llvm-cov"), "export", "-summary-only", "-instr-profile", merged, binary],
                         stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True, check=True).stdout
    lines = [0, 0]
    branches = [0, 0]
    seen = []
    for f in json.loads(out)["data"][0]["files"]:
        source = parserFile(f["filename"], parsers)
        if source is None or source in seen:
            continue
        s = f["summary"]
        lines[0] += s["lines"]["covered"]
        lines[1] += s["lines"]["count"]
        branches[0] += s["branches"]["covered"]
        branches[1] += s["branches"]["count"]
        seen.append(source)
    return {"name": name, "inputs": count, "files": seen, "lines": lines, "branches": branches}


def percent(pair):
    return "%.1f%%" % (100.0 * pair[0] / pair[1]) if pair[1] else "-"


def row(r):
    if "error" in r:
        return "| %s | - | - | - | %s |" % (r["name"], r["error"])
    return "| %s | %s (%d/%d) | %s (%d/%d) | %d | %s |" % (
        r["name"], percent(r["lines"]), r["lines"][0], r["lines"][1], percent(r["branches"]), r["branches"][0],
        r["branches"][1], r["inputs"], ", ".join(r["files"]))


HEADER = ["| Target | Lines | Branches | Inputs | Parser files |", "|---|---|---|---|---|"]


def run(build, corpus_roots, jobs=4):
    binaries = sorted(glob.glob(os.path.join(build, "tests", "fuzz", "*Fuzz")))
    if not binaries:
        sys.exit("coverage: no coverage build of the fuzz targets under %s (run make fuzz-coverage)" % build)
    work = tempfile.mkdtemp(prefix="quonta-coverage.")
    try:
        from concurrent.futures import ThreadPoolExecutor
        with ThreadPoolExecutor(jobs) as pool:
            return list(pool.map(lambda b: measure(
                b, [os.path.join(r, os.path.basename(b)) for r in corpus_roots], work), binaries))
    finally:
        shutil.rmtree(work, ignore_errors=True)


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--build", default=os.path.join(ROOT, "build", "fuzz-coverage"))
    a.add_argument("--corpus", action="append", help="a folder of per-target corpus folders (repeatable)")
    a.add_argument("--jobs", type=int, default=4)
    a.add_argument("--json", help="write the figures here")
    args = a.parse_args()
    results = run(args.build, args.corpus or [os.path.join(ROOT, "tests", "fuzz", "corpus")], args.jobs)
    print("\n".join(HEADER + [row(r) for r in results]))
    if args.json:
        with open(args.json, "w") as f:
            json.dump(results, f, indent=1)
    sys.exit(1 if any("error" in r for r in results) else 0)


if __name__ == "__main__":
    main()
