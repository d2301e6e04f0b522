#!/usr/bin/env python3
"""Seeded random play of the headless desktop program over every screen, checked after each event.

The program reads a whole script before it starts, so the monkey plays in launches: each launch
gets a short random script (taps biased toward the buttons and tiles of the last dump it saw,
drags, long presses, cancelled touches, keys, background/foreground) with a dump after every
event, and the next launch is a relaunch on the same data folder. Some launches run in French,
and with --kill some are killed with SIGKILL at a random moment. After each launch it checks:

  - the process ended by itself with exit 0 (a kill aside), with no sanitizer report;
  - every dump was written, unless Escape on a play screen ended the game (by design);
  - a play screen has its 25 cells; no coin, score or turn count is negative;
  - no modal overlay is shown twice at once (but the options panel may stand over an alert);
  - the campaign's coins never go down except across a visit to the items or the gacha (a
    payment), and never across a relaunch or a kill (nothing saved is lost);
  - no payout larger than the event justifies: from one dump to the next of a play screen the
    gold grows by at most the gold tiles that were on the board, plus a level's reward once per
    level ever; the silver by at most the one coin a turn may pay;
  - no stuck screen: input (or a play screen's board touch) off, with no overlay and nothing
    animating, in two dumps running (the first may be the frame before a timer's start);
  - the stored items grow by at most one per gacha play seen, and shrink only across a visit to
    the items (where they are used); the free rare play is never marked used without an item;
  - a relaunch opens the store: the program starts and dumps its first screen.

With --coins the data folder starts with that balance, so the gacha's plays are affordable;
on the gacha the monkey pulls the lever the dump shows, all the way or part of it, as a finger
does. A failing launch's script and output are kept in the failure folder with the seed, so the run
can be repeated with `--seed N`. Exit status 1 when any check failed.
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

PLAY_SCENES = {"HelloWorld", "EndlessGameScene", "GoldRushScene"}
PAYING_SCENES = {"ItemsScene", "GachaScene"}
# The options panel is an alert of its own that the host's options control opens over anything,
# another alert included (it is never opened twice), so two alerts may be up at once.
MOST_SHOWN = {"AlertLayer": 2}
LEVEL_REWARD = 10        # gold for a campaign level completed the first time
PAYING_OUT = {"HelloWorld", "EndlessGameScene"}  # play screens whose dumps show the balance
STORE_TABLE = "CREATE TABLE settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID"
KEYS = ["back", "enter", "space", "tab", "backspace", "left", "right", "up", "down", "menu", "o", "a", "z", "0", "5", "9"]
SANITIZER_MARKS = ("ERROR: AddressSanitizer", "ERROR: LeakSanitizer", "runtime error:", "UndefinedBehaviorSanitizer")
WIDTH, HEIGHT = 320.0, 480.0  # the design area; points outside it are tried too


class Monkey:
    def __init__(self, args):
        self.args = args
        self.rng = random.Random(args.seed)
        self.work = tempfile.mkdtemp(prefix="quonta-monkey.")
        self.data = os.path.join(self.work, "data")
        os.makedirs(self.data)
        self.failures = []
        self.events = self.launches = self.kills = self.relaunches_after_back = 0
        self.last = None           # the last dump seen
        self.coins = None          # (gold, silver) on the campaign screen, last seen
        self.paid_since = False    # a paying screen was seen since those coins
        self.rare_done = False
        self.stored_coins = None
        self.items_stored = 0
        self.scenes = {}           # dumps seen per screen (and per screen under an overlay)
        self.rewarded = set()      # campaign levels whose reward was seen paid
        self.prev_stuck = False    # the last dump of this launch showed a stuck screen
        self.plays = 0             # gacha plays seen begun in this launch
        self.items_now = 0         # items stored after the last launch
        self.gacha_plays = self.gacha_wins = self.lever_pulls = 0
        self.known, self.known_levers = {}, {}
        self.kills_on = {}         # kills per screen (and top overlay) they landed on
        self.seed_store()

    def seed_store(self):
        """A data folder whose store already holds the balance given with --coins."""
        coins = getattr(self.args, "coins", None)
        if not coins:
            return
        gold, silver = (int(v) for v in coins.split(","))
        db = sqlite3.connect(os.path.join(self.data, "settings.sqlite"))
        db.execute(STORE_TABLE)
        db.execute("PRAGMA user_version=1")
        db.executemany("INSERT INTO settings VALUES (?, ?)", [("NUM_OF_STARS_KEY", gold), ("NUM_OF_SILVERS_KEY", silver)])
        db.commit()
        db.close()
        self.stored_coins = (gold, silver)

    # ---- events -------------------------------------------------------------------------------
    def point(self):
        """A point to touch: a listed button or tile of the last dump, or anywhere."""
        d = self.last or {}
        buttons = [b for b in d.get("buttons", []) if b.get("enabled", True)]
        cells = d.get("board", [])
        r = self.rng.random()
        if buttons and r < 0.55:
            b = self.rng.choice(buttons)
            return b["x"] + self.rng.uniform(-4, 4), b["y"] + self.rng.uniform(-4, 4)
        if cells and r < 0.85:
            c = self.rng.choice(cells)
            return c["x"], c["y"]
        return self.rng.uniform(-20, WIDTH + 20), self.rng.uniform(-20, HEIGHT + 20)

    @staticmethod
    def live_lever(d):
        """The gacha's lever of the dump when it takes a pull now, else None."""
        lever = d.get("lever")
        return lever if lever and lever.get("live") else None

    def learn(self, d):
        """Where things were: the buttons of each screen, and each gacha lever."""
        for b in d.get("buttons", []):
            self.known[(d.get("scene"), b["title"])] = (b["x"], b["y"])
        lever = self.live_lever(d)
        if lever:
            self.known_levers["rare" if lever.get("rare") else "normal"] = lever

    def pull(self, lever):
        # Mostly all the way down; sometimes short of it, which must spring back and play nothing.
        share = 1.0 if self.rng.random() < 0.8 else self.rng.uniform(0.2, 0.8)
        x, y = lever["x"], lever["y"]
        to_x, to_y = x + (lever["pullTo"]["x"] - x) * share, y + (lever["pullTo"]["y"] - y) * share
        return "drag %.1f %.1f %.1f %.1f %.2f" % (x, y, to_x, to_y, self.rng.uniform(0.2, 0.8))

    def errand(self):
        """A player who knows the way from a play screen to the gacha: ITEMS, GET MORE ITEMS,
        perhaps RARE GACHA, the lever, the wait for the ball, OK. Steps whose place was never
        seen are left out (the random taps find them first)."""
        steps = []
        for scene in ("HelloWorld", "EndlessGameScene"):
            if (scene, "ITEMS") in self.known:
                steps.append(("tap %.1f %.1f\nframes 40" % self.known[(scene, "ITEMS")], "tap ITEMS"))
                break
        for scene in ("HelloWorld", "EndlessGameScene"):
            if (scene, "GET MORE ITEMS") in self.known:
                steps.append(("tap %.1f %.1f\nframes 70" % self.known[(scene, "GET MORE ITEMS")], "tap GET MORE ITEMS"))
                break
        kind = "normal"
        if "rare" in self.known_levers and ("GachaScene", "RARE GACHA") in self.known and self.rng.random() < 0.4:
            steps.append(("tap %.1f %.1f\nframes 70" % self.known[("GachaScene", "RARE GACHA")], "tap RARE GACHA"))
            kind = "rare"
        if kind in self.known_levers:
            steps.append((self.pull(self.known_levers[kind]) + "\nframes 20", "lever pull"))
            steps.append(("frames 400", "wait"))
            if ("GachaScene", "OK") in self.known:
                steps.append(("tap %.1f %.1f\nframes 40" % self.known[("GachaScene", "OK")], "tap OK"))
        return steps

    def next_steps(self):
        """The next event, or the steps of an errand to the gacha, as (script text, kind)."""
        if self.rng.random() < self.args.errands:
            steps = self.errand()
            if steps:
                return steps
        return [self.event()]

    def event(self):
        lever = self.live_lever(self.last or {})
        if lever and self.rng.random() < 0.5:
            return self.pull(lever), "lever pull"
        r = self.rng.random()
        if r < 0.62:
            x, y = self.point()
            return "tap %.1f %.1f" % (x, y), "tap"
        if r < 0.72:
            (x1, y1), (x2, y2) = self.point(), self.point()
            return "drag %.1f %.1f %.1f %.1f %.2f" % (x1, y1, x2, y2, self.rng.uniform(0.05, 0.6)), "drag"
        if r < 0.77:
            x, y = self.point()
            return "down %.1f %.1f\nwait %.2f\nup %.1f %.1f" % (x, y, self.rng.uniform(0.6, 1.5), x, y), "long press"
        if r < 0.81:
            x, y = self.point()
            # Pressed, slid off far outside, released there: a cancelled touch.
            return "down %.1f %.1f\nmove %.1f %.1f\nup %.1f %.1f" % (x, y, -200, -200, -200, -200), "cancelled touch"
        if r < 0.91:
            key = "back" if self.rng.random() < 0.25 else self.rng.choice(KEYS)
            return "key " + key, "key " + key
        if r < 0.95:
            return "background\nframes %d\nforeground" % self.rng.randint(1, 30), "background"
        return "wait %.2f" % self.rng.uniform(0.5, 4.0), "wait"

    # ---- one launch ---------------------------------------------------------------------------
    def launch(self, count, kill):
        folder = os.path.join(self.work, "run")
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(folder)
        steps = []
        while len(steps) < count:
            steps += self.next_steps()
        dumps = [os.path.join(folder, "d%03d.json" % i) for i in range(len(steps) + 1)]
        lines, kinds = ["frames 2", "dump " + dumps[0]], []
        for i, (text, kind) in enumerate(steps):
            kinds.append(kind)
            lines += [text, "frames %d" % self.rng.randint(1, 25), "dump " + dumps[i + 1]]
        script = os.path.join(folder, "script.txt")
        with open(script, "w") as f:
            f.write("\n".join(lines) + "\n")
        lang = ["--lang", "fr"] if self.rng.random() < self.args.french else []
        cmd = [self.args.program, "--headless", "--size", "90x160", "--seed", str(self.rng.randint(1, 1 << 30)),
               "--data-dir", self.data, "--script", script] + lang
        out, err = os.path.join(folder, "stdout.txt"), os.path.join(folder, "stderr.txt")
        with open(out, "w") as o, open(err, "w") as e:
            p = subprocess.Popen(cmd, stdout=o, stderr=e)
            killed = False
            try:
                if kill is not None:
                    try:
                        p.wait(timeout=kill)
                    except subprocess.TimeoutExpired:
                        p.send_signal(signal.SIGKILL)
                        killed = True
                p.wait(timeout=self.args.launch_timeout)
            except subprocess.TimeoutExpired:
                p.kill()
                p.wait()
                return self.fail("the program hung (more than %ds)" % self.args.launch_timeout, folder, cmd)
        self.launches += 1
        stderr = open(err, errors="replace").read()
        for mark in SANITIZER_MARKS:
            if mark in stderr:
                return self.fail("sanitizer report: " + mark, folder, cmd)
        if killed:
            self.kills += 1
        elif p.returncode != 0:
            return self.fail("exit code %d: %s" % (p.returncode, stderr.strip()[-400:]), folder, cmd)

        written, paid = 0, False
        self.prev_stuck, self.prev_play, self.plays, self.used_items = False, None, 0, False
        self.lever_pulls += kinds.count("lever pull")
        for i, path in enumerate(dumps):
            if not os.path.exists(path):
                break
            try:
                d = json.load(open(path))
            except ValueError:
                if killed:
                    break  # cut by the kill mid-write
                return self.fail("dump %d is not JSON" % i, folder, cmd)
            why = self.check(d, relaunch=(i == 0))
            if why:
                return self.fail("after event %d (%s): %s" % (i, kinds[i - 1] if i else "launch", why), folder, cmd)
            written += 1
            paid = paid or d.get("scene") in PAYING_SCENES
            if i:
                self.events += 1
        if killed and self.last:
            # Where the kill landed: the screen (and the top overlay) of the last dump it let out.
            top = self.last.get("overlays") or []
            where = self.last.get("scene", "") + (" + " + top[-1] if top else "")
            self.kills_on[where] = self.kills_on.get(where, 0) + 1
        why = self.check_store(paid)
        if why:
            return self.fail(("after a kill: " if killed else "") + why, folder, cmd)
        if written == 0 and not killed:
            return self.fail("the relaunch wrote no dump (the store did not open?)", folder, cmd)
        if written < len(dumps) and not killed:
            # Only Escape on a play screen ends the program early; the next launch is its relaunch.
            ended_by = kinds[written - 1] if written >= 1 else "launch"
            if ended_by != "key back":
                return self.fail("the program stopped after event %d (%s) without a dump" % (written - 1, ended_by),
                                 folder, cmd)
            self.relaunches_after_back += 1
        return True

    def check(self, d, relaunch):
        scene = d.get("scene")
        overlays = d.get("overlays", [])
        for kind in set(overlays):
            if overlays.count(kind) > MOST_SHOWN.get(kind, 1):
                return "%s is shown %d times at once: %s on %s" % (kind, overlays.count(kind), overlays, scene)
        for field in ("gold", "silver", "score", "turns"):
            if field in d and d[field] < 0:
                return "%s is negative (%s) on %s" % (field, d[field], scene)
        if "board" in d and len(d["board"]) != 25:
            return "%d cells on %s's board, not 25" % (len(d["board"]), scene)
        stuck = self.is_stuck(d)
        if stuck and self.prev_stuck and not relaunch:
            return "a stuck screen: %s takes no touch (%s), with no overlay and nothing animating" % (
                scene, "input off" if d.get("input") is False else "the board's touch off")
        self.prev_stuck = stuck
        why = self.check_payout(d, relaunch)
        if why:
            return why
        if scene == "GachaScene" and d.get("playing") and not (self.last or {}).get("playing"):
            self.plays += 1
            self.gacha_plays += 1
        if scene == "ItemsScene" or "ItemsScene" in overlays:
            self.used_items = True
        if scene in PAYING_SCENES:
            self.paid_since = True
        if scene == "HelloWorld" and "gold" in d:
            now = (d["gold"], d["silver"])
            if self.coins and (now[0] < self.coins[0] or now[1] < self.coins[1]) and not self.paid_since:
                return "coins went down from %s to %s%s with no payment" % (
                    self.coins, now, " across a relaunch" if relaunch else "")
            self.coins, self.paid_since = now, False
        self.learn(d)
        self.scenes[scene] = self.scenes.get(scene, 0) + 1
        for o in overlays:
            self.scenes[scene + " + " + o] = self.scenes.get(scene + " + " + o, 0) + 1
        self.last = d
        return None

    @staticmethod
    def is_stuck(d):
        """Nothing can change this screen but input, and it takes none: no overlay waits for a
        tap, nothing animates or waits on a timer, and input (or the board's touch) is off."""
        if not d.get("scene") or d.get("overlays") or d.get("animating", True):
            return False
        return d.get("input") is False or d.get("touch") is False

    def check_payout(self, d, relaunch):
        """From one dump of a play screen to the next in a launch, the coins grow by what the
        event could pay: a gold coin per gold tile on the board, a level's reward once ever, a
        silver coin for the turn."""
        scene, prev = d.get("scene"), self.prev_play
        self.prev_play = d if scene in PAYING_OUT and "gold" in d and not d.get("overlays") else None
        if relaunch or not prev or self.prev_play is None or prev.get("scene") != scene:
            return None
        gold_tiles = sum(1 for c in prev.get("board", []) if c.get("gold", 0) > 0)
        gained = d["gold"] - prev["gold"]
        reward = scene == "HelloWorld" and prev.get("level") not in self.rewarded
        # The tiles' coins, or the tiles' coins and the whole reward.
        if gained > gold_tiles and not (reward and LEVEL_REWARD <= gained <= LEVEL_REWARD + gold_tiles):
            return "a payout larger than the turn justifies: gold %d -> %d on %s level %s, with %d gold tiles%s" % (
                prev["gold"], d["gold"], scene, prev.get("level"), gold_tiles,
                " and its reward not yet paid" if reward else " and its reward paid before")
        if gained > gold_tiles:
            self.rewarded.add(prev.get("level"))
        if d["silver"] - prev["silver"] > 1:
            return "a payout larger than the turn justifies: silver %d -> %d on %s" % (prev["silver"], d["silver"], scene)
        return None

    def check_store(self, paid):
        """The saved store reads whole, its inventory blobs agree, and the free first rare play is
        marked used only together with a stored item."""
        path = os.path.join(self.data, "settings.sqlite")
        if not os.path.exists(path):
            return None  # nothing written yet
        try:
            db = sqlite3.connect("file:%s?mode=ro" % path, uri=True)
            status = db.execute("PRAGMA integrity_check").fetchone()[0]
            rows = dict(db.execute("SELECT key, value FROM settings").fetchall())
            db.close()
        except sqlite3.Error as e:
            return "the store does not open: %s" % e
        if status != "ok":
            return "the store is damaged: %s" % status
        items, counts = rows.get("USER_ITEMS_KEY") or b"", rows.get("USER_ITEMS_COUNT_KEY") or b""
        if len(items) % 16 or len(counts) % 4 or len(items) // 16 != len(counts) // 4:
            return "the inventory blobs disagree: %d item bytes, %d count bytes" % (len(items), len(counts))
        values = [int.from_bytes(counts[i:i + 4], "little", signed=True) for i in range(0, len(counts), 4)]
        if any(v < 1 for v in values):
            return "an item is stored with count %d" % min(values)
        coins = tuple(rows.get(k) if isinstance(rows.get(k), int) else 0 for k in ("NUM_OF_STARS_KEY", "NUM_OF_SILVERS_KEY"))
        if min(coins) < 0:
            return "a stored coin balance is negative: gold %d, silver %d" % coins
        if self.stored_coins and not paid and (coins[0] < self.stored_coins[0] or coins[1] < self.stored_coins[1]):
            return "the stored coins went down from %s to %s with no payment" % (self.stored_coins, coins)
        self.stored_coins = coins
        rare = bool(rows.get("HAS_DONE_RARE_GACHA_KEY"))
        if rare and not self.rare_done and sum(values) == 0:
            return "the free rare play is marked used, but no item was stored with it"
        self.rare_done = rare
        now = sum(values)
        if now > self.items_now + self.plays:
            return "the stored items grew from %d to %d with %d gacha play(s) seen (an item doubled)" % (
                self.items_now, now, self.plays)
        if now < self.items_now and not self.used_items:
            return "the stored items fell from %d to %d with no visit to the items (an item lost)" % (self.items_now, now)
        self.gacha_wins += max(0, now - self.items_now)
        self.items_now = now
        self.items_stored = max(self.items_stored, now)
        return None

    def fail(self, why, folder, cmd):
        keep = os.path.join(self.args.failures, "seed-%d-launch-%d" % (self.args.seed, self.launches))
        shutil.rmtree(keep, ignore_errors=True)
        shutil.copytree(folder, keep)
        shutil.copytree(self.data, os.path.join(keep, "data-after"))
        self.failures.append(why)
        print("FAILURE: %s\n  kept in %s\n  command: %s" % (why, keep, " ".join(cmd)), file=sys.stderr)
        self.launches += 1
        return False

    def run(self):
        started = time.monotonic()
        while (self.events < self.args.events and self.kills < self.args.kills and
               time.monotonic() - started < self.args.seconds):
            kill = None
            if self.rng.random() < self.args.kill:
                kill = self.rng.uniform(0.02, 0.6)
            ok = self.launch(self.rng.randint(5, self.args.chunk), kill)
            if not ok and len(self.failures) >= self.args.max_failures:
                break
            if not ok:
                self.last, self.coins, self.stored_coins, self.rare_done = None, None, None, False  # a new data folder
                self.items_now, self.rewarded = 0, set()
                shutil.rmtree(self.data, ignore_errors=True)
                os.makedirs(self.data)
                self.seed_store()
        elapsed = time.monotonic() - started
        summary = {"seed": self.args.seed, "events": self.events, "launches": self.launches, "kills": self.kills,
                   "relaunches_after_back": self.relaunches_after_back, "seconds": round(elapsed, 1),
                   "failures": self.failures, "most_items_stored": self.items_stored, "lever_pulls": self.lever_pulls,
                   "gacha_plays": self.gacha_plays, "gacha_wins": self.gacha_wins,
                   "kills_on": dict(sorted(self.kills_on.items())), "screens": dict(sorted(self.scenes.items()))}
        print(json.dumps(summary))
        if self.args.summary:
            with open(self.args.summary, "w") as f:
                json.dump(summary, f)
        shutil.rmtree(self.work, ignore_errors=True)
        if self.gacha_wins < self.args.expect_wins:
            print("FAILURE: %d item(s) won at the gacha, fewer than the %d expected" % (self.gacha_wins, self.args.expect_wins),
                  file=sys.stderr)
            return 1
        return 1 if self.failures else 0


def main():
    a = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    a.add_argument("--program", required=True, help="the desktop program (quonta)")
    a.add_argument("--seed", type=int, default=1)
    a.add_argument("--events", type=int, default=200, help="stop after this many events")
    a.add_argument("--seconds", type=float, default=1e9, help="or after this long")
    a.add_argument("--kills", type=int, default=1 << 40, help="or after this many kills")
    a.add_argument("--chunk", type=int, default=30, help="most events in one launch")
    a.add_argument("--french", type=float, default=0.2, help="share of launches with --lang fr")
    a.add_argument("--kill", type=float, default=0.0, help="share of launches killed with SIGKILL")
    a.add_argument("--errands", type=float, default=0.04, help="share of events that are errands to the gacha")
    a.add_argument("--expect-wins", type=int, default=0, help="fail unless this many items were won at the gacha")
    a.add_argument("--coins", help="GOLD,SILVER: the balance the data folder starts with")
    a.add_argument("--launch-timeout", type=int, default=120)
    a.add_argument("--max-failures", type=int, default=5)
    a.add_argument("--failures", default="monkey-failures", help="where failing launches are kept")
    a.add_argument("--summary", help="write the run's figures as JSON here")
    sys.exit(Monkey(a.parse_args()).run())


if __name__ == "__main__":
    main()
