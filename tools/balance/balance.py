#!/usr/bin/env python3
"""The balance report: the bot over many seeds in parallel processes, then docs/balance.md with
its pictures.

  python3 tools/balance/balance.py --program build/release/desktop/quonta --seeds 24 --jobs 8
  python3 tools/balance/balance.py --logs DIR      (the report again from logs kept in DIR)

The logs stay in --work (build/balance by default) for a second look.
"""
import argparse
import datetime
import glob
import json
import os
import platform
import subprocess
import sys
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import aggregate  # noqa: E402
import report  # noqa: E402
import runs  # noqa: E402

ROOT = os.path.abspath(os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", ".."))


def machine():
    name = platform.processor() or platform.machine()
    try:
        with open("/proc/cpuinfo") as cpuinfo:
            for line in cpuinfo:
                if line.startswith("model name"):
                    name = line.split(":", 1)[1].strip()
                    break
    except OSError:
        pass
    return name


def commit():
    try:
        return subprocess.run(["git", "-C", ROOT, "rev-parse", "--short", "HEAD"], capture_output=True, text=True,
                              check=True).stdout.strip()
    except (OSError, subprocess.CalledProcessError):
        return "unknown"


def read_logs(results):
    read = []
    for seed, log, code, seconds, last in results:
        try:
            with open(log, encoding="utf-8", errors="replace") as f:
                run = aggregate.parse_run(f)
        except OSError:
            run = aggregate.Run()
        if run.seed is None:
            run.seed = seed
        said = last[len("quonta: bot: "):] if last.startswith("quonta: bot: ") else last
        run.exit_code, run.seconds, run.message = code, seconds, ("" if run.finished else said)
        read.append(run)
    return read


RECORD = "runs.json"


def record(work, results, wall, jobs, games):
    """Keeps what the logs do not hold (exit codes, times), so --logs can report again."""
    rows = [{"seed": seed, "log": os.path.basename(log), "exit": code, "seconds": seconds, "said": last}
            for seed, log, code, seconds, last in results]
    with open(os.path.join(work, RECORD), "w") as f:
        json.dump({"wall_seconds": wall, "jobs": jobs, "games": games, "runs": rows}, f, indent=1)


def from_record(folder):
    """The results of a run kept in `folder`: from its record, else from its logs alone."""
    try:
        with open(os.path.join(folder, RECORD)) as f:
            kept = json.load(f)
        results = [(r["seed"], os.path.join(folder, r["log"]), r["exit"], r["seconds"], r["said"])
                   for r in kept["runs"]]
        return results, kept["wall_seconds"], kept["jobs"], kept.get("games", 0)
    except (OSError, ValueError, KeyError, TypeError):
        logs = sorted(glob.glob(os.path.join(folder, "bot-*.jsonl")))
        return [(None, path, None, 0.0, "") for path in logs], 0.0, 0, 0


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program", default=os.path.join(ROOT, "build/release/desktop/quonta"))
    parser.add_argument("--seeds", default="24", help="a count from 1, a range A-B or a list A,B,C")
    parser.add_argument("--jobs", type=int, default=8, help="processes at once")
    # A bot that cannot get past a level plays on for ever; a run stops after this many games.
    parser.add_argument("--games", type=int, default=20000, help="--bot-games for each run (0: no limit)")
    parser.add_argument("--timeout", type=int, default=1200, help="seconds one run may take")
    parser.add_argument("--work", default=os.path.join(ROOT, "build/balance"), help="where logs and stores go")
    parser.add_argument("--logs", help="only report, from the bot-*.jsonl files in this folder")
    parser.add_argument("--out", default=os.path.join(ROOT, "docs/balance.md"))
    parser.add_argument("--command", default=None, help="the command the report says regenerates it")
    args = parser.parse_args(argv)

    start = time.monotonic()
    if args.logs:
        results, wall, jobs, games = from_record(args.logs)
        if not results:
            parser.error(f"no bot-*.jsonl in {args.logs}")
    else:
        if not os.access(args.program, os.X_OK):
            parser.error(f"{args.program} is not a program; build it first (make game)")
        seeds = runs.parse_seeds(args.seeds)
        print(f"balance: {len(seeds)} seeds, {args.jobs} at a time, logs in {args.work}", flush=True)
        results = runs.run_all(args.program, seeds, args.work, args.jobs, args.games, args.timeout,
                               progress=lambda line: print(line, flush=True))
        wall, jobs, games = time.monotonic() - start, args.jobs, args.games
        record(args.work, results, wall, jobs, games)
    played = read_logs(results)
    summary = aggregate.summarise(played)

    doc_dir = os.path.dirname(os.path.abspath(args.out))
    pictures_dir = os.path.join(doc_dir, "balance")
    os.makedirs(pictures_dir, exist_ok=True)
    import plots  # matplotlib only here, so the report's text is testable without it
    pictures = plots.draw_all(summary, pictures_dir)

    version = next((r.version for r in played if r.version), "unknown")
    facts = {"command": args.command or f"python3 tools/balance/balance.py --seeds {args.seeds} --jobs {args.jobs}",
             "date": datetime.date.today().isoformat(), "commit": commit(), "version": version,
             "machine": machine(), "cores": os.cpu_count(), "jobs": jobs, "wall_seconds": wall,
             "games": games}
    with open(args.out, "w", encoding="utf-8") as f:
        f.write(report.render(summary, pictures, facts, doc_dir))
    print(f"balance: finished on {summary.finished} of {len(played)} seeds in {wall:.0f} s; wrote {args.out}")
    return 0


if __name__ == "__main__":
    sys.exit(main())
