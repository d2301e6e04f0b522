#!/usr/bin/env python3
"""Puts the campaign one goal from the end of level 1, so a person can finish a level in a minute.

Usage: tools/campaign/nearly-done-level-1.py [--data-dir DIR]

DIR is the game's data folder (default: $QUONTA_DATA_DIR, else $XDG_DATA_HOME/quonta, else
~/.local/share/quonta). Run the game once first so that it has made its store, and close it
before running this. Afterwards the game opens on the title; CAMPAIGN MODE starts level 1 on a new
board with three of its four goals done. Any nine made without a multiply completes the level:
the level-completed overlay pays 10 gold coins, and NEXT LEVEL starts level 2.
"""

import argparse
import os
import pathlib
import sqlite3
import sys

# Level 1's goals (mission identifiers) and the one left to play: 1, "Make nine without multiply."
LEVEL = 1
DONE = (0, 2, 3)
LEFT = 1


def data_folder(given):
    if given:
        return pathlib.Path(given)
    if os.environ.get("QUONTA_DATA_DIR"):
        return pathlib.Path(os.environ["QUONTA_DATA_DIR"])
    if os.environ.get("XDG_DATA_HOME"):
        return pathlib.Path(os.environ["XDG_DATA_HOME"]) / "quonta"
    return pathlib.Path.home() / ".local" / "share" / "quonta"


def mission_key(mission):
    return f"MISSIONS_COMPLETED_PROGRESS_KEY_{mission}_{LEVEL}_{mission}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--data-dir", help="the game's data folder")
    args = parser.parse_args()
    store = data_folder(args.data_dir) / "settings.sqlite"
    if not store.is_file():
        sys.exit(f"{store}: no store yet; run the game once (make play) so that it makes one")
    db = sqlite3.connect(store)
    if db.execute("SELECT count(*) FROM sqlite_master WHERE type='table' AND name='settings'").fetchone()[0] != 1:
        sys.exit(f"{store}: not the game's store")
    values = {
        "HAS_SEEN_TUTORIAL_KEY": 1,
        "LAST_PAGE_KEY": "TITLE_PAGE_KEY",
        "GAME_LEVEL_KEY": LEVEL,
        "CURRENT_SCORE_KEY": 0,
        "NUM_OF_SUCCESSES_KEY": 0,
        "HAS_SEEN_EARN_COINS_INFO": 1,
        f"HAS_SEEN_LEVEL_GOALS_FIRST_TIME{LEVEL}": 1,
        f"HAS_RECEIVED_PRIZE_FOR_LEVEL_COMPLETED_{LEVEL}": 0,
        mission_key(LEFT): 0,
    }
    values.update({mission_key(m): 1 for m in DONE})
    with db:
        db.executemany("INSERT INTO settings(key, value) VALUES(?, ?) "
                       "ON CONFLICT(key) DO UPDATE SET value = excluded.value", values.items())
        # No saved board: the campaign starts on a new one.
        db.execute("DELETE FROM settings WHERE key IN ('SEQUENCES_KEY_KEY', 'SEQUENCES_VALUE_KEY')")
    db.close()
    print(f"{store}: level 1 is one goal from its end (make nine without multiply)")


if __name__ == "__main__":
    main()
