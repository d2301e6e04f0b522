"""Reads the bot's JSON-lines logs and sums them up for the balance report.

One log is one run of the bot from a fresh store on one seed. `parse_run` turns its lines into a
`Run`; `summarise` turns many runs into a `Summary` per level and over the whole campaign. Both
are plain functions of their input (no files, no clock), so the tool's test feeds them
hand-written lines. A line that is not a JSON object is counted and skipped: a run killed while
it wrote its last line still counts for what came before.
"""
import json
import statistics
from collections import Counter
from dataclasses import dataclass, field

LAST_LEVEL = 13


@dataclass
class Run:
    seed: object = None
    version: str = ""
    end_reason: str = ""          # "" when the log has no end line (the run died or was killed)
    games: int = 0
    turns: int = 0
    frames: int = 0
    levels: dict = field(default_factory=dict)       # level -> {"games", "turns", "coins"}
    game_overs: list = field(default_factory=list)   # {"game", "level", "turns", "score", "goals"}
    game_lengths: dict = field(default_factory=dict)  # (game, level) -> turns played in that game
    coins: list = field(default_factory=list)        # {"delta", "reason", "kind", "level"}
    gachas: list = field(default_factory=list)       # {"kind", "cost", "item", "level"}
    items: list = field(default_factory=list)        # {"item", "level"}
    hints: list = field(default_factory=list)        # levels
    bad_lines: int = 0
    # Filled in by the runner, not read from the log.
    exit_code: object = None
    seconds: float = 0.0
    message: str = ""

    @property
    def finished(self):
        return self.end_reason == "campaign_complete"

    @property
    def levels_completed(self):
        return max(self.levels, default=0)


def parse_run(lines):
    """A Run from the lines of one log (an iterable of strings)."""
    run = Run()
    level = 1  # the level the coins and pulls that follow belong to
    for line in lines:
        line = line.strip()
        if not line:
            continue
        try:
            event = json.loads(line)
        except ValueError:
            run.bad_lines += 1
            continue
        if not isinstance(event, dict):
            run.bad_lines += 1
            continue
        kind = event.get("event")
        if "level" in event and isinstance(event["level"], int):
            level = event["level"]
        if kind == "start":
            run.seed = event.get("seed")
            run.version = str(event.get("version", ""))
        elif kind == "turn":
            key = (event.get("game", 0), event.get("level", level))
            run.game_lengths[key] = max(run.game_lengths.get(key, 0), int(event.get("turn", 0)))
        elif kind == "game_over":
            over = {"game": event.get("game", 0), "level": event.get("level", level),
                    "turns": int(event.get("turns", 0)), "score": event.get("score", 0),
                    "goals": [g for g in event.get("goals", []) if isinstance(g, dict)]}
            run.game_overs.append(over)
            key = (over["game"], over["level"])
            run.game_lengths[key] = max(run.game_lengths.get(key, 0), over["turns"])
        elif kind == "level_complete":
            run.levels[event["level"]] = {"games": int(event.get("games", 0)), "turns": int(event.get("turns", 0)),
                                          "coins": event.get("coins", 0)}
        elif kind == "coins":
            run.coins.append({"delta": int(event.get("delta", 0)), "reason": event.get("reason", "other"),
                              "kind": event.get("kind", "gold"), "level": level})
        elif kind == "gacha":
            run.gachas.append({"kind": event.get("kind", ""), "cost": int(event.get("cost", 0)),
                               "item": event.get("item", ""), "level": level})
        elif kind == "item_used":
            run.items.append({"item": event.get("item", ""), "level": level})
        elif kind == "hint":
            run.hints.append(level)
        elif kind == "end":
            run.end_reason = event.get("reason", "")
            run.games = int(event.get("games", 0))
            run.turns = int(event.get("turns", 0))
            run.frames = int(event.get("frames", 0))
    return run


def furthest_goal(goals):
    """The name of the goal furthest from its target (the smallest share done), or None when
    every goal is met. The first listed wins a tie."""
    best, best_share = None, None
    for goal in goals:
        target = goal.get("target", 1) or 1
        share = min(1.0, max(0.0, goal.get("done", 0) / target))
        if share >= 1.0:
            continue
        if best_share is None or share < best_share:
            best, best_share = goal.get("name", "?"), share
    return best


def spread(values):
    """Median, quartiles, least and most of `values` (None for an empty list)."""
    if not values:
        return None
    ordered = sorted(values)
    if len(ordered) == 1:
        q1 = q3 = ordered[0]
    else:
        q1, _, q3 = statistics.quantiles(ordered, n=4, method="inclusive")
    return {"n": len(ordered), "median": statistics.median(ordered), "q1": q1, "q3": q3,
            "min": ordered[0], "max": ordered[-1]}


@dataclass
class LevelSummary:
    level: int
    reached: int = 0        # runs that played it
    completed: int = 0      # runs that completed it
    games: list = field(default_factory=list)   # per completing run
    turns: list = field(default_factory=list)
    game_overs: int = 0
    held_back: Counter = field(default_factory=Counter)  # goal name -> game overs it was furthest
    gold_earned: int = 0
    silver_earned: int = 0
    gold_spent: int = 0
    silver_spent: int = 0
    items: Counter = field(default_factory=Counter)
    hints: int = 0


@dataclass
class Summary:
    runs: list
    levels: dict                     # level -> LevelSummary
    earned: Counter                  # (kind, reason) -> coins won, over all runs
    spent: Counter                   # (kind, reason) -> coins paid, over all runs
    gachas: Counter                  # kind -> pulls
    items: Counter                   # item -> uses
    over_by_turn: dict               # turn -> (games that played that many turns or more, game overs after exactly that many)
    lengths: list = field(default_factory=list)  # (level, turns, ended by game over) of every game

    def over_by_turn_where(self, keep):
        """over_by_turn of the games whose level passes `keep`."""
        return count_over_by_turn([(t, over) for lvl, t, over in self.lengths if keep(lvl)])

    @property
    def busiest_level(self):
        """The level with the most game overs (None without any)."""
        overs = [(s.game_overs, -lvl) for lvl, s in self.levels.items() if s.game_overs]
        return -max(overs)[1] if overs else None

    @property
    def finished(self):
        return sum(1 for r in self.runs if r.finished)


def summarise(runs):
    levels = {}

    def at(level):
        if level not in levels:
            levels[level] = LevelSummary(level)
        return levels[level]

    earned, spent, gachas, items = Counter(), Counter(), Counter(), Counter()
    lengths = []  # (level, turns, ended by game over)
    for run in runs:
        played = ({lvl for (_, lvl) in run.game_lengths} | set(run.levels) | {o["level"] for o in run.game_overs} |
                  set(run.hints) | {use["level"] for use in run.items})
        for lvl in played:
            at(lvl).reached += 1
        for lvl, done in run.levels.items():
            s = at(lvl)
            s.completed += 1
            s.games.append(done["games"])
            s.turns.append(done["turns"])
        overs = set()
        for over in run.game_overs:
            s = at(over["level"])
            s.game_overs += 1
            name = furthest_goal(over["goals"])
            if name:
                s.held_back[name] += 1
            overs.add((over["game"], over["level"]))
        for key, turns in run.game_lengths.items():
            lengths.append((key[1], turns, key in overs))
        for coin in run.coins:
            s = at(coin["level"])
            gold = coin["kind"] != "silver"
            if coin["delta"] > 0:
                earned[(coin["kind"], coin["reason"])] += coin["delta"]
                if gold:
                    s.gold_earned += coin["delta"]
                else:
                    s.silver_earned += coin["delta"]
            else:
                spent[(coin["kind"], coin["reason"])] += -coin["delta"]
                if gold:
                    s.gold_spent += -coin["delta"]
                else:
                    s.silver_spent += -coin["delta"]
        for pull in run.gachas:
            gachas[pull["kind"]] += 1
        for use in run.items:
            items[use["item"]] += 1
            at(use["level"]).items[use["item"]] += 1
        for lvl in run.hints:
            at(lvl).hints += 1
    return Summary(runs=list(runs), levels=dict(sorted(levels.items())), earned=earned, spent=spent,
                   gachas=gachas, items=items, over_by_turn=count_over_by_turn([(t, o) for _, t, o in lengths]),
                   lengths=lengths)


def count_over_by_turn(lengths):
    """From (turns, ended by game over) of games: turn -> (games that played that many turns or more,
    game overs after exactly that many). Turn 0 is a game over before the first turn."""
    played, ended = Counter(), Counter()
    for turns, over in lengths:
        played[turns] += 1
        if over:
            ended[turns] += 1
    top = max(played, default=-1)
    result, reached = {}, len(lengths)
    for turn in range(0, top + 1):
        result[turn] = (reached, ended[turn])
        reached -= played[turn]
    return result


def over_rate_by_bucket(over_by_turn, width):
    """Game overs per game that reached each bucket of `width` turns: [(first turn, last turn,
    games that reached it, game overs in it, rate)]."""
    rows = []
    top = max(over_by_turn, default=-1)
    for first in range(0, top + 1, width):
        last = min(top, first + width - 1)
        reached = over_by_turn[first][0]
        ended = sum(over_by_turn[t][1] for t in range(first, last + 1))
        rows.append((first, last, reached, ended, ended / reached if reached else 0.0))
    return rows
