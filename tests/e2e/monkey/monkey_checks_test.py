#!/usr/bin/env python3
"""The monkey's checks refuse what they are meant to catch, and let pass what the game may do."""
import os
import sqlite3
import struct
import sys
import tempfile
import types
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv.pop(1))))
import monkey  # noqa: E402  (found through the path given on the command line)


def board(cells=25):
    return [{"index": i, "x": 10.0, "y": 10.0} for i in range(cells)]


def play(gold=0, silver=0, cells=25, overlays=(), scene="HelloWorld", level=1, gold_tiles=0, touch=True,
         animating=False):
    cells = board(cells)
    for c in cells[:gold_tiles]:
        c["gold"] = 1
    return {"scene": scene, "overlays": list(overlays), "buttons": [], "input": True, "animating": animating,
            "touch": touch, "gold": gold, "silver": silver, "score": 0, "turns": 0, "level": level, "board": cells}


def fresh():
    args = types.SimpleNamespace(seed=1)
    m = monkey.Monkey.__new__(monkey.Monkey)
    m.args = args
    m.last = m.coins = m.stored_coins = None
    m.paid_since = m.rare_done = False
    m.items_stored = m.items_now = m.plays = m.gacha_plays = m.gacha_wins = 0
    m.prev_stuck, m.prev_play, m.used_items = False, None, False
    m.rewarded = set()
    m.scenes, m.known, m.known_levers = {}, {}, {}
    m.data = tempfile.mkdtemp(prefix="monkey-check.")
    return m


class DumpChecks(unittest.TestCase):
    def test_each_broken_dump_is_named_and_sound_ones_pass(self):
        cases = [
            ([play(), play(cells=24)], "24 cells"),
            ([play(gold=-1)], "gold is negative"),
            ([play(overlays=["MenuLayer", "MenuLayer"])], "shown 2 times"),
            ([play(overlays=["AlertLayer", "AlertLayer", "AlertLayer"])], "shown 3 times"),
            ([play(overlays=["MenuLayer", "AlertLayer", "AlertLayer"])], None),
            ([play(gold=5), play(gold=4)], "coins went down"),
            ([play(silver=5), {"scene": "TitleScreen", "overlays": []}, play(silver=3)], "coins went down"),
            ([play(gold=10), {"scene": "GachaScene", "overlays": []}, play(gold=0)], None),
            ([play(gold=1), play(gold=2, overlays=["AlertLayer", "MenuLayer"])], None),
            ([play(scene="GoldRushScene", gold=9), play(scene="GoldRushScene", gold=0)], None),
            # A stuck board: touch off, nothing moving, no overlay, twice running. Once is a frame
            # the game may wait; an animation or an overlay is something that will end.
            ([play(touch=False), play(touch=False)], "stuck"),
            ([play(touch=False), play(touch=True)], None),
            ([play(touch=False, animating=True), play(touch=False, animating=True)], None),
            ([play(touch=False, overlays=["AlertLayer"]), play(touch=False, overlays=["AlertLayer"])], None),
            ([{"scene": "TitleScreen", "overlays": [], "input": False, "animating": False}] * 2, "stuck"),
            # Payouts: a coin per gold tile on the board, a level's reward once, a silver a turn.
            ([play(gold=3, gold_tiles=2), play(gold=5)], None),
            ([play(gold=3, gold_tiles=2), play(gold=6)], "payout larger"),
            ([play(gold=3, gold_tiles=1), play(gold=14)], None),
            ([play(gold=3, gold_tiles=1), play(gold=14), play(gold=24)], "payout larger"),
            ([play(gold=3, scene="EndlessGameScene"), play(gold=13, scene="EndlessGameScene")], "payout larger"),
            ([play(silver=1), play(silver=3)], "silver 1 -> 3"),
            ([play(silver=1), play(silver=2)], None),
        ]
        for dumps, expected in cases:
            m = fresh()
            found = None
            for d in dumps:
                found = found or m.check(d, relaunch=False)
            if expected is None:
                self.assertIsNone(found, dumps)
            else:
                self.assertIn(expected, found or "", dumps)


class StoreChecks(unittest.TestCase):
    def store(self, m, rows):
        db = sqlite3.connect(os.path.join(m.data, "settings.sqlite"))
        db.execute("CREATE TABLE IF NOT EXISTS settings(key TEXT PRIMARY KEY NOT NULL, value) WITHOUT ROWID")
        db.execute("DELETE FROM settings")
        db.executemany("INSERT INTO settings VALUES (?, ?)", rows.items())
        db.commit()
        db.close()

    def test_broken_stores_are_named_and_sound_ones_pass(self):
        item = bytes(16)
        cases = [
            ([{"NUM_OF_STARS_KEY": 3}], False, None),
            ([{"NUM_OF_STARS_KEY": 3}, {"NUM_OF_STARS_KEY": 2}], False, "went down"),
            ([{"NUM_OF_SILVERS_KEY": 4}, {"NUM_OF_SILVERS_KEY": 2}], True, None),
            ([{"NUM_OF_SILVERS_KEY": -1}], False, "negative"),
            ([{"USER_ITEMS_KEY": item * 2, "USER_ITEMS_COUNT_KEY": struct.pack("<i", 1)}], False, "disagree"),
            ([{"USER_ITEMS_KEY": item, "USER_ITEMS_COUNT_KEY": struct.pack("<i", 0)}], False, "count 0"),
            ([{"HAS_DONE_RARE_GACHA_KEY": 1}], True, "no item"),
            ([{"HAS_DONE_RARE_GACHA_KEY": 1, "USER_ITEMS_KEY": item, "USER_ITEMS_COUNT_KEY": struct.pack("<i", 1)}],
             True, None),
        ]
        for stores, paid, expected in cases:
            m = fresh()
            m.plays = 1  # the cases with an item won it at the gacha
            found = None
            for rows in stores:
                self.store(m, rows)
                found = found or m.check_store(paid)
            if expected is None:
                self.assertIsNone(found, stores)
            else:
                self.assertIn(expected, found or "", stores)

    def test_items_grow_only_by_a_play_seen_and_shrink_only_by_a_visit_to_the_items(self):
        one = {"USER_ITEMS_KEY": bytes(16), "USER_ITEMS_COUNT_KEY": struct.pack("<i", 1)}
        two = {"USER_ITEMS_KEY": bytes(16), "USER_ITEMS_COUNT_KEY": struct.pack("<i", 2)}
        cases = [  # (stores, gacha plays seen in each launch, items visited in each, expected)
            ([one], [1], [False], None),
            ([one], [0], [False], "an item doubled"),
            ([one, two], [1, 1], [False, False], None),
            ([two], [1], [False], "an item doubled"),
            ([two, one], [2, 0], [False, False], "an item lost"),
            ([two, one], [2, 0], [False, True], None),
        ]
        for stores, plays, visits, expected in cases:
            m = fresh()
            found = None
            for rows, n, visited in zip(stores, plays, visits):
                self.store(m, rows)
                m.plays, m.used_items = n, visited
                found = found or m.check_store(True)
            if expected is None:
                self.assertIsNone(found, stores)
            else:
                self.assertIn(expected, found or "", stores)

    def test_a_seeded_store_holds_the_balance_and_opens_as_the_games_own(self):
        m = fresh()
        m.args.coins = "120,40"
        m.seed_store()
        db = sqlite3.connect(os.path.join(m.data, "settings.sqlite"))
        self.assertEqual(db.execute("PRAGMA user_version").fetchone()[0], 1)
        self.assertEqual(db.execute("SELECT sql FROM sqlite_master").fetchall(), [(monkey.STORE_TABLE,)])
        self.assertEqual(dict(db.execute("SELECT key, value FROM settings")),
                         {"NUM_OF_STARS_KEY": 120, "NUM_OF_SILVERS_KEY": 40})
        db.close()
        self.assertIsNone(m.check_store(False))

    def test_a_damaged_file_is_refused(self):
        m = fresh()
        with open(os.path.join(m.data, "settings.sqlite"), "wb") as f:
            f.write(b"SQLite format 3\0" + b"\xff" * 200)
        self.assertIn("store", m.check_store(False) or "")


if __name__ == "__main__":
    unittest.main()
