#!/usr/bin/env python3
"""Runs the reliability suite for a bounded time and writes docs/reliability.md.

Parts: the monkey over every screen (sanitizer build, some launches killed, coins to spend at
the gacha), a kill loop (most launches killed with SIGKILL on whatever screen is writing the
store), the end-to-end kill test of play turns, a soak of one long process headless and in a
window (the release build when there is one; Xvfb when there is no display), and every
libFuzzer target with its committed corpus. Each part's figures go into
one table with the machine it ran on. Exit status 1 when any part found a failure.

    tools/monkey/reliability.py [--seconds 60] [--jobs N] [--no-kill-test] [--no-soak]
"""
import argparse
import datetime
import glob
import json
import os
import platform
import re
import shutil
import subprocess
import sys
import tempfile
from concurrent.futures import ThreadPoolExecutor

ROOT = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
MONKEY = os.path.join(ROOT, "tools", "monkey", "monkey.py")
SOAK = os.path.join(ROOT, "tools", "monkey", "soak.py")

# What the parsers' fuzz targets read, for the table.
FUZZ_INPUTS = {
    "FileUtilsFuzz": "resource paths",
    "GoldRushCooldownFuzz": "the gold rush's stored closing time",
    "GunzipFuzz": "the compressed pictures embedded in particle files",
    "HostScriptFuzz": "replay scripts given to --script",
    "ImageHeaderFuzz": "picture headers, and the decoders behind them",
    "InventoryFuzz": "the two stored inventory blobs",
    "JniStringsFuzz": "Java strings both ways, in a real JVM",
    "MoveFinderFuzz": "boards given to the move finder",
    "PlistFuzz": "plists: particles, sheets, embedded pictures",
    "SavedGameFuzz": "saved boards",
    "SettingsStoreFuzz": "the store file on disk and its values",
    "StringsFileFuzz": "strings files in UTF-8 and UTF-16, with or without BOM",
}

# Fuzz runs made by hand and the coverage their corpora reached (tools/fuzz/by-hand.json).
FUZZ_BY_HAND = os.path.join(ROOT, "tools", "fuzz", "by-hand.json")
sys.path.insert(0, os.path.join(ROOT, "tools", "fuzz"))
import parser_coverage as coverage  # noqa: E402  (tools/fuzz/parser_coverage.py)

# Failures these runs found, with the test that now guards each (newest first).
FOUND = [
    ("monkey", "Two inventories at once over the endless game: on a board with no chain left the end of the "
     "game comes 0.1 s after the board settles; ITEMS tapped in that moment opened the inventory, the "
     "game-over overlay then stood over it, and its USE ITEM opened a second inventory over the first "
     "(found by the 1,000,000-event run, seed 5007). The inventory now holds the pending end back until "
     "it closes, and leaving it ends the game.",
     "tests/items/ItemsInPlayTest.cpp (TheInventoryOpenedAsTheGameEndsKeepsTheEndFromStackingOverIt)"),
    ("monkey", "Two alerts at once flagged as a doubled overlay: the options panel (key O, the host's "
     "options control) stands over the gold rush's start alert or the menu's question. Not a game "
     "fault: the panel is never opened twice; the check now allows the panel over one alert.",
     "tests/e2e/monkey/monkey_checks_test.py (overlay cases)"),
    ("fuzz", "A store file whose keys were out of their order (a key's bytes changed in place) passed SQLite's "
     "quick check; every later write of such a key added a second row, and the next launch read the old value: "
     "a save reported done and lost. Stores are now judged at open by the full integrity check, so such a file "
     "is moved aside untouched like any damaged one.",
     "SettingsStoreFolder.ADamagedStoreIsMovedAsideAndAFreshOneStarts (keys out of their order)"),
    ("fuzz", "A GIF with no width made SDL_image's decoder free memory it never allocated (heap corruption), and "
     "a GIMP picture's header asked for terabytes: SDL_image reads many formats by their content whatever the "
     "file's name. Pictures are now decoded only as PNG, JPEG or TIFF (what the game ships or embeds), after "
     "their header declares 1 to 16384 pixels on a side; a TIFF width written twice counts at its larger value "
     "(the smaller had let a 12 GB picture through).", "ImageHeader.OnlyTheFormatsTheGameShipsAreDecoded; "
     "ImageHeader.APictureDeclaringNoPixelsIsRefusedBeforeDecoding"),
    ("fuzz", "A GIF whose first frame follows stray bytes (the decoder skips them) was judged by its screen "
     "size, and its decoded frame was converted to four bytes a pixel before any size check: 10 GB asked for. "
     "The header reader now finds the frame as the decoder does, and no decoded picture beyond 16384 on a side "
     "is converted.", "tests/engine/backend/ImageHeaderTest.cpp (GIF cases); corpus "
     "tests/fuzz/corpus/ImageHeaderFuzz/gif-frame-after-stray-bytes"),
    ("edges", "A picture whose header claims 200000 x 200000 pixels aborted the game: the decoder allocated "
     "160 GB before finding the data missing. Headers are now read first and such a picture is refused with "
     "its reason; the game plays on without it.",
     "ImageHeader.APictureClaimingMorePixelsThanASurfaceMayHoldIsRefusedBeforeDecoding; "
     "ResourceEdges.MissingOrDamagedPicturesSoundsAndFontsGiveAPlainFallbackAndAMessage"),
    ("edges", "A strings file saved with a byte-order mark lost its first entry, and one saved as UTF-16 (with or "
     "without a mark) gave no translation at all; both now read as their UTF-8 text.",
     "StringsFile.AFileSavedInAnyUsualEncodingGivesTheSameEntries; "
     "StringsFile.DamagedUtf16BecomesReplacementCharactersNotLostLines"),
    ("edges", "A replay script's error was cut short at a NUL byte and showed damaged bytes as nothing readable; "
     "a byte-order mark made the first command unknown. Errors now show such bytes as \\xNN and cut long "
     "words; a leading mark is skipped.", "HostScript.StopsAtTheFirstBadLineAndSaysWhich; "
     "ProgramEdges.AScriptWithDamagedBytesIsRefusedAtItsLineWithTheBytesShown"),
    ("fuzz", "The store target asked a reopened store for a value whose flush had failed: a file SQLite may only "
     "read (write version 17) keeps values in memory by design. Not a game fault: the target now asks only "
     "after a flush that saved.", "tests/fuzz/corpus/SettingsStoreFuzz/write-version-17"),
    ("fuzz", "Slow units of the move-finder target (up to 12 s under ASan on a loaded machine): the test's literal "
     "reference search on 16 cells takes 0.1-0.2 s unsanitized; the game's finder answers the same boards in "
     "under a millisecond. Not a game fault.", "tests/fuzz/MoveFinderFuzz.cpp"),
    ("fuzz", "A closing time before the year 1000 is written with fewer than four year digits, which "
     "the reader refuses. No clock the game runs under is there; the target asks the round trip of "
     "four-digit years and keeps such a time in its corpus.", "tests/fuzz/GoldRushCooldownFuzz.cpp"),
]

# Longer runs made by hand, kept here so every regeneration shows them (update after a new one).
BY_HAND = [
    "Monkey, 1,000,106 events under ASan+UBSan: 8 processes (8 of 15 cores) x 125,000 events, 20% of "
    "launches killed, coins 500/500, 2% errands to the gacha: 77,313 launches, 8,183 SIGKILLs, 93,005 lever "
    "pulls, 3,301 gacha plays, 2,579 items won; 72 min (4,315 s) on a machine loaded by other work "
    "(load 35-45). 3 failures, all one fault: two inventories at once over the endless game (found and "
    "fixed, see above; the run used the build before the fix).",
    "Kill loop over every screen, 2 processes x 500 kills (90% of launches killed, coins 200/200, errands "
    "to the gacha): 1,000 SIGKILLs in 3,071 launches and 18,680 events, 217 items won in 298 gacha plays; "
    "kills landed on the endless game 416 (74 under the items, 56 under the end-game question), the gacha "
    "351 (131 under an alert, 29 on the won item's panel), the campaign 212 (31 under the items, 28 under "
    "the goals, 9 under the menu), the title 11, the credits 5, the tutorial 4, the gold rush 1; no "
    "failure; 5.5 min (2027-01-03, 2 of 15 cores, the machine loaded by other work).",
    "Soak, 10 min each, release build, 320x480, both at once: headless 195,834 frames, RSS 195 -> 215 MiB "
    "(flat after warm-up: +75 KiB/min), open files 9 (0/min), textures 28 -> 55 (0/min), cached texts "
    "21 -> 164 (+2.2/min, a cache bounded at 256), frame time p50 2.3 ms, p90 6.8, p99 32.1, max 105; in "
    "a window under Xvfb 34,120 frames, RSS 181 -> 202 MiB (+120 KiB/min), open files 11 (0/min), "
    "textures 25 -> 42 (0/min), cached texts 10 -> 116 (+0.8/min), frame time p50 16.8 ms, p90 20.0, p99 "
    "61.9, max 121; slopes least squares over the last 60% of the run (2027-01-03, 15 cores, load 35-40 "
    "from other work).",
    "Monkey, 11 processes x 15 min, 20% of launches killed: 165,650 events, 14,044 launches, 2,171 "
    "SIGKILLs, no failure (2026-12-24, 15 cores, other builds running).",
]


def run_monkeys(program, seconds, jobs, seed0, kill, chunk, work, coins, errands):
    def one(i):
        summary = os.path.join(work, "monkey-%d-%d.json" % (seed0, i))
        subprocess.run([sys.executable, MONKEY, "--program", program, "--seed", str(seed0 + i), "--events",
                        "1000000000", "--seconds", str(seconds), "--kill", str(kill), "--chunk", str(chunk),
                        "--coins", coins, "--errands", str(errands),
                        "--max-failures", "10", "--failures", os.path.join(work, "failures"),
                        "--summary", summary], stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
        return json.load(open(summary))
    with ThreadPoolExecutor(jobs) as pool:
        runs = list(pool.map(one, range(jobs)))
    total = {"events": 0, "launches": 0, "kills": 0, "lever_pulls": 0, "gacha_plays": 0, "gacha_wins": 0,
             "failures": [], "screens": {}, "kills_on": {}}
    for r in runs:
        for k in ("events", "launches", "kills", "lever_pulls", "gacha_plays", "gacha_wins"):
            total[k] += r[k]
        total["failures"] += r["failures"]
        for part in ("screens", "kills_on"):
            for s, n in r[part].items():
                total[part][s] = total[part].get(s, 0) + n
    total["seconds"] = max(r["seconds"] for r in runs)
    return total


def run_fuzzer(path, seconds, work):
    name = os.path.basename(path)
    corpus = os.path.join(work, "corpus", name)
    os.makedirs(corpus, exist_ok=True)
    shipped = os.path.join(ROOT, "tests", "fuzz", "corpus", name)
    if os.path.isdir(shipped):
        for f in os.listdir(shipped):
            shutil.copy(os.path.join(shipped, f), corpus)
    p = subprocess.run([path, "-max_total_time=%d" % seconds, "-print_final_stats=1", "-rss_limit_mb=4096",
                        "-artifact_prefix=" + work + "/" + name + "-", corpus],
                       stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace", cwd=work)
    m = re.search(r"stat::number_of_executed_units: (\d+)", p.stdout)
    cov = re.findall(r"cov: (\d+)", p.stdout)
    return {"name": name, "executions": int(m.group(1)) if m else 0, "ok": p.returncode == 0,
            "edges": int(cov[-1]) if cov else 0, "corpus": len(os.listdir(corpus)),
            "why": "" if p.returncode == 0 else p.stdout.strip().splitlines()[-1][:200]}


def fuzz_by_hand():
    """The section of fuzz runs made by hand, from tools/fuzz/by-hand.json."""
    try:
        with open(FUZZ_BY_HAND) as f:
            hand = json.load(f)
    except (OSError, ValueError):
        return []
    out = ["", "## Fuzzing by hand", "", hand["summary"], "",
           "| Target | Executions | Processes x time | Crashes |", "|---|---|---|---|"]
    for r in hand["runs"]:
        out.append("| %s | %s | %d x %s | %s |" % (r["target"], format(r["executions"], ","), r["processes"],
                                                  r["time"], r["crashes"]))
    if hand.get("coverage"):
        out += ["", "Coverage of each parser over the corpora those runs grew:", ""]
        out += coverage.HEADER + [coverage.row(r) for r in hand["coverage"]]
    return out


def run_soak(program, seconds, window, work):
    """One long process under random play; its figures, or None when it could not run."""
    out = os.path.join(work, "soak-%s.json" % ("window" if window else "headless"))
    p = subprocess.run([sys.executable, SOAK, "--program", program, "--seconds", str(seconds), "--out", out] +
                       (["--window"] if window else []), stdout=subprocess.PIPE, stderr=subprocess.PIPE, text=True,
                       errors="replace")
    try:
        with open(out) as f:
            return json.load(f)
    except (OSError, ValueError):
        return {"mode": "window" if window else "headless", "failures": [p.stderr.strip()[-300:] or "did not run"]}


def soak_row(r, program):
    if "rss_kib" not in r:
        return ("Soak, %s" % r["mode"], "not run", "", "; ".join(r["failures"]))
    build = "ASan+UBSan" if "/test/" in program else "release"
    what = ("%s frames, %d samples: RSS %.0f -> %.0f MiB (slope %+.0f KiB/min after warm-up), files %d -> %d "
            "(%+.2f/min), textures %d -> %d (%+.2f/min), cached texts %d -> %d (%+.2f/min); frame time p50 %.1f ms, "
            "p90 %.1f, p99 %.1f%s" % (format(r["frames"], ","), r["samples"], r["rss_kib"]["first"] / 1024.0,
                                    r["rss_kib"]["last"] / 1024.0, r["rss_kib"]["slope_per_min"], r["fds"]["first"],
                                    r["fds"]["last"], r["fds"]["slope_per_min"], r["textures"]["first"],
                                    r["textures"]["last"], r["textures"]["slope_per_min"], r["texts"]["first"],
                                    r["texts"]["last"], r["texts"]["slope_per_min"], r["frame_ms"]["p50"],
                                    r["frame_ms"]["p90"], r["frame_ms"]["p99"],
                                    "" if r.get("judged", True) else
                                    " (slopes not judged: under four minutes after the warm-up; see the "
                                    "10-minute runs by hand)"))
    return ("Soak, %s (%s build)" % (r["mode"], build), what, "%.0f s" % r["seconds"],
            "; ".join(r["failures"]) or "none")


def run_kill_test(test_build):
    p = subprocess.run(["ctest", "--test-dir", test_build, "-R", "KillRelaunch.EveryRelaunch", "--output-on-failure",
                        "-V"], stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, errors="replace")
    m = re.search(r"(\d+) of (\d+) runs killed mid-play", p.stdout)
    t = re.search(r"Passed\s+([\d.]+) sec|Failed\s+([\d.]+) sec", p.stdout)
    return {"ok": p.returncode == 0, "killed": int(m.group(1)) if m else 0, "runs": int(m.group(2)) if m else 0,
            "seconds": float(next(g for g in t.groups() if g)) if t else 0.0}


def machine():
    model = ""
    try:
        for line in open("/proc/cpuinfo"):
            if line.startswith("model name"):
                model = line.split(":", 1)[1].strip()
                break
    except OSError:
        pass
    return "%d cores%s, %s %s" % (os.cpu_count(), " (" + model + ")" if model else "", platform.system(),
                                  platform.release())


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--seconds", type=int, default=60, help="time for each part (each fuzzer gets it too)")
    a.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) - 1))
    a.add_argument("--test-build", default=os.path.join(ROOT, "build", "test"))
    a.add_argument("--fuzz-build", default=os.path.join(ROOT, "build", "fuzz"))
    a.add_argument("--coverage-build", default=os.path.join(ROOT, "build", "fuzz-coverage"),
                   help="the fuzz targets built for llvm-cov (make fuzz-coverage); skipped when missing")
    a.add_argument("--no-kill-test", action="store_true", help="skip the end-to-end kill test of play turns")
    a.add_argument("--release-build", default=os.path.join(ROOT, "build", "release"),
                   help="the soak plays its program when built (else the sanitizer build's)")
    a.add_argument("--no-soak", action="store_true", help="skip the soak")
    a.add_argument("--soak-seconds", type=int, default=0, help="the soak's length (default: --seconds, at least 120)")
    a.add_argument("--out", default=os.path.join(ROOT, "docs", "reliability.md"))
    args = a.parse_args()

    program = os.path.join(args.test_build, "desktop", "quonta")
    fuzzers = sorted(glob.glob(os.path.join(args.fuzz_build, "tests", "fuzz", "*Fuzz")))
    if not os.access(program, os.X_OK):
        sys.exit("reliability: no sanitizer build of the program at %s (run make reliability)" % program)
    if not fuzzers:
        sys.exit("reliability: no fuzz targets under %s (run make reliability)" % args.fuzz_build)
    work = tempfile.mkdtemp(prefix="quonta-reliability.")
    started = datetime.datetime.now(datetime.timezone.utc)

    print("monkey: %d runs for %d s" % (args.jobs, args.seconds), flush=True)
    monkey = run_monkeys(program, args.seconds, args.jobs, 1000, 0.2, 30, work, "500,500", 0.04)
    print("kill loop: %d runs for %d s" % (args.jobs, args.seconds), flush=True)
    kills = run_monkeys(program, args.seconds, args.jobs, 2000, 0.9, 12, work, "200,200", 0.08)
    soaks = []
    if not args.no_soak:
        soaked = os.path.join(args.release_build, "desktop", "quonta")
        soaked = soaked if os.access(soaked, os.X_OK) else program
        soak_seconds = args.soak_seconds or max(args.seconds, 120)
        print("soak: headless and in a window for %d s" % soak_seconds, flush=True)
        with ThreadPoolExecutor(2) as pool:
            soaks = list(pool.map(lambda w: run_soak(soaked, soak_seconds, w, work), (False, True)))
    kill_test = None
    if not args.no_kill_test:
        print("kill test of play turns", flush=True)
        kill_test = run_kill_test(args.test_build)
    print("fuzzers: %d for %d s each" % (len(fuzzers), args.seconds), flush=True)
    with ThreadPoolExecutor(args.jobs) as pool:
        fuzz = list(pool.map(lambda f: run_fuzzer(f, args.seconds, work), fuzzers))
    covered = None
    if glob.glob(os.path.join(args.coverage_build, "tests", "fuzz", "*Fuzz")):
        print("coverage of each parser over the corpora just grown", flush=True)
        covered = coverage.run(args.coverage_build, [os.path.join(work, "corpus")], args.jobs)

    failed = bool(monkey["failures"] or kills["failures"] or (kill_test and not kill_test["ok"]) or
                  not all(f["ok"] for f in fuzz) or any(s["failures"] for s in soaks))
    rows = [
        ("Monkey over every screen (ASan+UBSan)", "%d events, %d launches (%d killed), %d lever pulls, %d gacha "
         "plays, %d items won" % (monkey["events"], monkey["launches"], monkey["kills"], monkey["lever_pulls"],
                                  monkey["gacha_plays"], monkey["gacha_wins"]),
         "%d runs x %.0f s" % (args.jobs, monkey["seconds"]), "; ".join(sorted(set(monkey["failures"]))) or "none"),
        ("Kill loop over every screen (ASan+UBSan)", "%d kills on %d screens, %d launches, %d events, %d items won" %
         (kills["kills"], len(kills["kills_on"]), kills["launches"], kills["events"], kills["gacha_wins"]),
         "%d runs x %.0f s" % (args.jobs, kills["seconds"]), "; ".join(sorted(set(kills["failures"]))) or "none"),
    ]
    rows += [soak_row(s, soaked) for s in soaks]
    if kill_test:
        rows.append(("Kill test of play turns (e2e_kill_tests)", "%d kills mid-play of %d runs" %
                     (kill_test["killed"], kill_test["runs"]), "%.0f s" % kill_test["seconds"],
                     "none" if kill_test["ok"] else "FAILED (ctest -R KillRelaunch)"))
    for f in fuzz:
        rows.append(("Fuzz: %s (%s)" % (f["name"], FUZZ_INPUTS.get(f["name"], "")),
                     "%s executions, %d edges, corpus %d" % (format(f["executions"], ","), f["edges"], f["corpus"]),
                     "%d s" % args.seconds, "none" if f["ok"] else "FAILED: " + f["why"]))

    out = ["# Reliability", "",
           "Generated by `make reliability` (tools/monkey/reliability.py); do not edit by hand. Last run: %s, "
           "%d s per part, on %s." % (started.strftime("%Y-%m-%d %H:%M UTC"), args.seconds, machine()), "",
           "The monkey (tools/monkey/monkey.py) plays the sanitizer build of the desktop program headless in "
           "short launches on one data folder: taps biased toward the buttons and tiles of the last dump, drags, "
           "long presses, cancelled touches, keys (Escape ends a play screen by design: the next launch is its "
           "relaunch), background and foreground, French launches, and SIGKILL at random moments. After every "
           "event it checks the dump (25 cells on a play screen, no negative count, no overlay twice, the "
           "campaign's coins down only across a payment, no payout above the gold tiles on the board plus a "
           "level's reward once ever and a silver coin a turn, no stuck screen: input or the board's touch off "
           "with no overlay and nothing animating in two dumps running) and after every launch the store (it "
           "opens and passes SQLite's integrity check, the inventory blobs agree, no count below 1, stored coins "
           "down only across a payment, items up by at most one per gacha play seen and down only across a visit "
           "to the items, the free rare play never marked used without a stored item), and that the process "
           "ended by itself with no sanitizer report. Its data folder starts with coins, and now and then it "
           "runs an errand to the gacha as a player who knows the way (ITEMS, GET MORE ITEMS, the lever pulled "
           "from the knob the dump lists, the wait for the ball, OK), so items are won and kept for real.", "",
           "The soak (tools/monkey/soak.py) plays one process for the whole part, headless and in a window, "
           "sampling resident memory and open files (/proc) and the picture and text caches (the dump) every "
           "5 s; the slopes are least squares over the run after its first 40% (warm-up), judged only with "
           "four minutes or more after it, and frame times "
           "are the mean of the frames run between two polls of the dump, 20 ms apart.", "",
           "| Test | Events / kills / executions | Time | Failures |", "|---|---|---|---|"]
    out += ["| %s | %s | %s | %s |" % r for r in rows]
    out += ["", "## Failures found, and what became of each", "", "| Where | What | Guarded by |", "|---|---|---|"]
    out += ["| %s | %s | %s |" % f for f in FOUND]
    out += ["", "## Coverage of each parser", ""]
    if covered:
        out += ["Lines and branches of each target's parser files (llvm-cov) reached by the corpus this run "
                "grew from the committed seeds (`make fuzz-coverage` measures the committed corpora alone):", ""]
        out += coverage.HEADER + [coverage.row(r) for r in covered]
    else:
        out += ["Not measured in this run: no coverage build (`make fuzz-coverage` makes one)."]
    out += fuzz_by_hand()
    out += ["", "## Longer runs by hand", ""] + ["- " + r for r in BY_HAND]
    out += ["", "## Screens the monkey saw", "", "Dumps per screen (and per screen under an overlay), both monkey "
            "parts together:", ""]
    seen = dict(monkey["screens"])
    for s, n in kills["screens"].items():
        seen[s] = seen.get(s, 0) + n
    out += ["- %s: %d" % (s, n) for s, n in sorted(seen.items())]
    out += ["", "Where the kill loop's kills landed (the screen and top overlay of the last dump before each):", ""]
    out += ["- %s: %d" % (s or "(before the first dump)", n) for s, n in sorted(kills["kills_on"].items())]
    out += ["", "## Not covered yet", "",
            "- The kill loop judges the store by its invariants (it opens whole, coins and items neither lost nor "
            "doubled, the free rare play never marked used without its item); only the campaign's play turns are "
            "also replayed and compared with each whole saved turn (the kill test of play turns). Endless and gold "
            "rush saves are judged by the invariants alone.",
            "- The payout check bounds a play screen's gold by the gold tiles on the board before the event; it "
            "does not follow which tiles the chain took, so a tile paid twice on a board with other gold tiles "
            "passes.",
            "- The gold rush is seldom killed (1 of the 1,000 kills by hand): it opens once an hour of wall clock "
            "on a data folder, and the monkey's taps seldom make its chains, so its closing payout is mostly met "
            "unkilled.", ""]
    os.makedirs(os.path.dirname(args.out), exist_ok=True)
    with open(args.out, "w") as f:
        f.write("\n".join(out))
    print("\n".join(out[6:8 + len(rows)]))
    print("wrote %s" % args.out)
    if os.path.isdir(os.path.join(work, "failures")):
        print("failing launches kept in %s" % os.path.join(work, "failures"))
    else:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
