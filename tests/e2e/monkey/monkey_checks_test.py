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


def play(gold=0, silver=0, cells=25, overlays=(), scene="HelloWorld"):
    return {"scene": scene, "overlays": list(overlays), "buttons": [], "gold": gold, "silver": silver, "score": 0,
            "turns": 0, "board": board(cells)}


def fresh():
    args = types.SimpleNamespace(seed=1)
    m = monkey.Monkey.__new__(monkey.Monkey)
    m.args = args
    m.last = m.coins = m.stored_coins = None
    m.paid_since = m.rare_done = False
    m.items_stored = 0
    m.scenes = {}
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
            found = None
            for rows in stores:
                self.store(m, rows)
                found = found or m.check_store(paid)
            if expected is None:
                self.assertIsNone(found, stores)
            else:
                self.assertIn(expected, found or "", stores)

    def test_a_damaged_file_is_refused(self):
        m = fresh()
        with open(os.path.join(m.data, "settings.sqlite"), "wb") as f:
            f.write(b"SQLite format 3\0" + b"\xff" * 200)
        self.assertIn("store", m.check_store(False) or "")


if __name__ == "__main__":
    unittest.main()
