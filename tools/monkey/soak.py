#!/usr/bin/env python3
"""A long run of one process of the desktop program under random play, sampled as it goes.

One launch plays a long seeded script of monkey events (taps over the screen and its board,
drags, long presses, keys other than Escape, background and foreground) on a data folder whose
store starts with coins, headless or in a window (under Xvfb when there is no display), for
--seconds; then SIGTERM ends it, which saves and exits as the window's close button does. Every
--sample seconds it reads the process's resident memory and open files from /proc, and from the
program's latest dump the picture and text cache sizes and the frame count. After a warm-up
(--warmup, a share of the run) memory and open files must stay flat: the least-squares slope
over the rest of the run, per minute, is reported, and checked against a bound when at least
four minutes of play follow the warm-up (a shorter run is still meeting screens for the first
time). The two caches
are bounded by design (the text cache keeps at most 256 rendered texts, the picture cache one
texture per picture file): their slopes are reported, and they must never pass their bound. Frame times come from the
frame counts seen between polls of the dump (20 ms apart): each poll gives the mean time of the
frames run since the last, and the run's percentiles are taken over those.

    tools/monkey/soak.py --program build/release/desktop/quonta --seconds 600 [--window]

Prints one JSON object with the figures; exit status 1 when the program failed or a measure grew.
"""
import argparse
import json
import os
import random
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time

WIDTH, HEIGHT = 320.0, 480.0
KEYS = ["enter", "space", "tab", "backspace", "left", "right", "up", "down", "o", "t", "a", "0", "5", "9"]
STORE_TABLE = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"
# Growth allowed after the warm-up, per minute of play: a leak of a picture or a label a turn
# shows well above these; noise of the allocator does not.
MOST_GROWTH = {"rss_kib": 4096.0, "fds": 0.5}
MEASURES = ("rss_kib", "fds", "textures", "texts")
MOST_TEXTS = 256  # the text renderer's cache: it drops its older half past this
# Memory grows while new screens are first met (two to four minutes of play): a slope over less
# play after the warm-up than this is reported but not judged.
LEAST_JUDGED_SECONDS = 240


def most_textures():
    """One texture per picture the game ships, and a few made in code."""
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    count = 0
    for _, _, files in os.walk(os.path.join(root, "res")):
        count += sum(1 for f in files if f.lower().endswith((".png", ".jpg", ".jpeg")))
    return count + 16


def script_lines(rng, events, dump):
    """`events` random events with a few frames and a dump after each."""
    lines = ["frames 2"]
    for _ in range(events):
        r = rng.random()
        # Where the buttons and the board mostly are: the lower third, the middle and the top bar.
        x, y = rng.uniform(0, WIDTH), rng.choice([rng.uniform(0, 60), rng.uniform(60, 330), rng.uniform(330, 480)])
        if r < 0.6:
            lines.append("tap %.1f %.1f" % (x, y))
        elif r < 0.72:
            lines.append("drag %.1f %.1f %.1f %.1f %.2f" % (x, y, rng.uniform(0, WIDTH), rng.uniform(0, HEIGHT),
                                                            rng.uniform(0.1, 0.6)))
        elif r < 0.77:
            lines.append("down %.1f %.1f\nwait %.2f\nup %.1f %.1f" % (x, y, rng.uniform(0.6, 1.2), x, y))
        elif r < 0.9:
            lines.append("key " + rng.choice(KEYS))
        elif r < 0.93:
            lines.append("background\nframes %d\nforeground" % rng.randint(1, 20))
        else:
            lines.append("wait %.2f" % rng.uniform(0.3, 2.0))
        lines += ["frames %d" % rng.randint(2, 20), "dump " + dump]
    return lines


def seed_store(data, gold, silver):
    db = sqlite3.connect(os.path.join(data, "settings.sqlite"))
    db.execute(STORE_TABLE)
    db.execute("PRAGMA user_version=1")
    db.executemany("INSERT INTO settings VALUES (?, ?)", [("NUM_OF_STARS_KEY", gold), ("NUM_OF_SILVERS_KEY", silver)])
    db.commit()
    db.close()


def read_dump(path):
    try:
        with open(path) as f:
            return json.load(f)
    except (OSError, ValueError):
        return None  # not there yet, or being rewritten


def proc_figures(pid):
    rss = 0
    try:
        for line in open("/proc/%d/status" % pid):
            if line.startswith("VmRSS:"):
                rss = int(line.split()[1])
        fds = len(os.listdir("/proc/%d/fd" % pid))
    except OSError:
        return None
    return rss, fds


def slope_per_minute(points):
    """Least-squares slope of (seconds, value) points, per minute."""
    n = len(points)
    if n < 2:
        return 0.0
    mt = sum(t for t, _ in points) / n
    mv = sum(v for _, v in points) / n
    var = sum((t - mt) ** 2 for t, _ in points)
    return 60.0 * sum((t - mt) * (v - mv) for t, v in points) / var if var else 0.0


def percentile(values, p):
    if not values:
        return 0.0
    s = sorted(values)
    return s[min(len(s) - 1, int(round(p / 100.0 * (len(s) - 1))))]


def judge(samples, warmup_seconds, caps):
    """Each measure's first, after-warm-up, last and highest value and its slope per minute after
    the warm-up, and why the run fails: memory or files growing, or a cache past its bound."""
    warm = [s for s in samples if s["t"] >= warmup_seconds]
    judged = len(warm) > 1 and warm[-1]["t"] - warm[0]["t"] >= LEAST_JUDGED_SECONDS
    figures, failures = {"judged": judged}, []
    for key in MEASURES:
        slope = slope_per_minute([(s["t"], s[key]) for s in warm])
        figures[key] = {"first": samples[0][key] if samples else 0, "after_warmup": warm[0][key] if warm else 0,
                        "last": samples[-1][key] if samples else 0, "max": max((s[key] for s in samples), default=0),
                        "slope_per_min": round(slope, 3)}
        if judged and key in MOST_GROWTH and slope > MOST_GROWTH[key]:
            failures.append("%s grows by %.2f a minute after the warm-up (at most %.2f)" % (key, slope, MOST_GROWTH[key]))
        if key in caps and figures[key]["max"] > caps[key]:
            failures.append("%s reached %d, past its bound of %d" % (key, figures[key]["max"], caps[key]))
    return figures, failures


def start_display(work):
    """A virtual display for the window when there is none: Xvfb on a free number."""
    if shutil.which("Xvfb") is None:
        sys.exit("soak: --window needs a display or Xvfb (scripts/install-deps.sh --tools installs it)")
    for number in range(90, 140):
        if os.path.exists("/tmp/.X11-unix/X%d" % number) or os.path.exists("/tmp/.X%d-lock" % number):
            continue
        xvfb = subprocess.Popen(["Xvfb", ":%d" % number, "-screen", "0", "640x960x24", "-nolisten", "tcp"],
                                stdout=subprocess.DEVNULL, stderr=open(os.path.join(work, "xvfb.txt"), "w"))
        for _ in range(50):
            if os.path.exists("/tmp/.X11-unix/X%d" % number):
                return xvfb, ":%d" % number
            if xvfb.poll() is not None:
                break
            time.sleep(0.1)
        xvfb.kill()
        xvfb.wait()
    sys.exit("soak: Xvfb would not start")


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--program", required=True)
    a.add_argument("--seconds", type=float, default=600)
    a.add_argument("--sample", type=float, default=5, help="seconds between samples of memory, files and caches")
    a.add_argument("--warmup", type=float, default=0.4, help="share of the run left out of the slopes")
    a.add_argument("--window", action="store_true", help="in a window (Xvfb when there is no display), not headless")
    a.add_argument("--seed", type=int, default=1)
    a.add_argument("--events", type=int, default=0, help="events in the script (default: enough for the run)")
    a.add_argument("--out", help="write the figures as JSON here too")
    args = a.parse_args()

    work = tempfile.mkdtemp(prefix="quonta-soak.")
    data = os.path.join(work, "data")
    os.makedirs(data)
    seed_store(data, 500, 500)
    dump = os.path.join(work, "now.json")
    # Headless frames run as fast as the machine allows, a window's at the display's pace: a
    # script too long for the run is cut by SIGTERM at its end.
    events = args.events or int(args.seconds * (40 if args.window else 400)) + 100
    script = os.path.join(work, "script.txt")
    with open(script, "w") as f:
        f.write("\n".join(script_lines(random.Random(args.seed), events, dump)) + "\n")
    env = dict(os.environ)
    xvfb = None
    cmd = [args.program, "--data-dir", data, "--script", script, "--seed", str(args.seed)]
    if args.window:
        if not env.get("DISPLAY"):
            xvfb, env["DISPLAY"] = start_display(work)
        env.setdefault("SDL_AUDIODRIVER", "dummy")
        cmd += ["--size", "320x480"]
    else:
        cmd += ["--headless", "--size", "320x480"]
    err = open(os.path.join(work, "stderr.txt"), "w")
    started = time.monotonic()
    p = subprocess.Popen(cmd, stdout=subprocess.DEVNULL, stderr=err, env=env)
    samples, frame_times, last_frame, last_poll, next_sample = [], [], None, started, started + args.sample
    while p.poll() is None and time.monotonic() - started < args.seconds:
        time.sleep(0.02)
        now = time.monotonic()
        d = read_dump(dump)
        if d and "frame" in d:
            if last_frame is not None and d["frame"] > last_frame:
                frame_times.append((now - last_poll) / (d["frame"] - last_frame))
            if last_frame is None or d["frame"] != last_frame:
                last_frame, last_poll = d["frame"], now
        if now >= next_sample:
            next_sample += args.sample
            figures = proc_figures(p.pid)
            if figures and d:
                samples.append({"t": round(now - started, 2), "rss_kib": figures[0], "fds": figures[1],
                                "textures": d.get("textures", 0), "texts": d.get("texts", 0),
                                "frame": d.get("frame", 0), "scene": d.get("scene", "")})
    ran = time.monotonic() - started
    ended_early = p.poll() is not None
    if not ended_early:
        p.send_signal(signal.SIGTERM)
    try:
        code = p.wait(timeout=60)
    except subprocess.TimeoutExpired:
        p.kill()
        code = p.wait()
    err.close()
    if xvfb:
        xvfb.terminate()
        xvfb.wait()

    failures = []
    if code != 0:
        failures.append("the program ended with %d: %s" % (code, open(os.path.join(work, "stderr.txt"),
                                                                       errors="replace").read().strip()[-300:]))
    if ended_early:
        failures.append("the program stopped after %.0f s of the %.0f asked (the script ran out?)" % (ran, args.seconds))
    result = {"mode": "window" if args.window else "headless", "seconds": round(ran, 1), "samples": len(samples),
              "frames": last_frame or 0, "scenes": sorted({s["scene"] for s in samples}), "failures": failures}
    figures, grew = judge(samples, args.warmup * ran, {"textures": most_textures(), "texts": MOST_TEXTS})
    result.update(figures)
    failures += grew
    result["frame_ms"] = {"p50": round(1000 * percentile(frame_times, 50), 2),
                          "p90": round(1000 * percentile(frame_times, 90), 2),
                          "p99": round(1000 * percentile(frame_times, 99), 2),
                          "max": round(1000 * max(frame_times, default=0), 2), "polls": len(frame_times)}
    print(json.dumps(result))
    if args.out:
        with open(args.out, "w") as f:
            json.dump(dict(result, series=samples), f)
    if failures:
        print("soak: " + "; ".join(failures), file=sys.stderr)
        print("soak: the run is kept in %s" % work, file=sys.stderr)
    else:
        shutil.rmtree(work, ignore_errors=True)
    sys.exit(1 if failures else 0)


if __name__ == "__main__":
    main()
