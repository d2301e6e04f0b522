#!/usr/bin/env python3
"""The balance tool sums the bot's logs as the report says: games and turns per level, the goal
furthest from its target at each game over, coins by level and reason, items, and the game-over
rate by turn; it runs one fresh process per seed and says how many seeds finished the campaign.
Run by CTest as: balance_test.py TOOLS_BALANCE_FOLDER"""
import os
import stat
import sys
import tempfile
import textwrap
import unittest

sys.path.insert(0, os.path.abspath(sys.argv.pop(1)))
import aggregate  # noqa: E402
import balance  # noqa: E402
import report  # noqa: E402
import runs  # noqa: E402

FIXTURES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "fixtures")


def read(name):
    with open(os.path.join(FIXTURES, name)) as f:
        return aggregate.parse_run(f)


def summary():
    return aggregate.summarise([read("bot-1.jsonl"), read("bot-2.jsonl")])


class ReadingALog(unittest.TestCase):
    def test_a_finished_run_reads_its_levels_games_and_end(self):
        run = read("bot-1.jsonl")
        self.assertEqual((run.seed, run.version, run.end_reason), (1, "test-1", "campaign_complete"))
        self.assertTrue(run.finished)
        self.assertEqual(run.levels[2], {"games": 2, "turns": 4, "coins": 11})
        self.assertEqual(run.game_lengths, {(1, 1): 2, (1, 2): 1, (2, 2): 3})
        self.assertEqual(run.bad_lines, 0)

    def test_a_run_cut_off_mid_line_counts_what_came_before_and_is_not_finished(self):
        run = read("bot-2.jsonl")
        self.assertFalse(run.finished)
        self.assertEqual(run.end_reason, "")
        self.assertEqual(run.bad_lines, 1)
        self.assertEqual(run.levels_completed, 1)
        self.assertEqual(len(run.game_overs), 2)

    def test_lines_that_are_not_objects_are_skipped(self):
        run = aggregate.parse_run(['[1, 2]', '"text"', '', '{"event":"end","reason":"stuck","games":3}'])
        self.assertEqual((run.bad_lines, run.end_reason, run.games), (2, "stuck", 3))


class TheGoalThatHoldsAGameBack(unittest.TestCase):
    def test_is_the_one_with_the_smallest_share_done(self):
        def g(name, done, target):
            return {"name": name, "done": done, "target": target}
        cases = [
            ([g("score", 400, 500), g("multiplies", 1, 3)], "multiplies"),
            ([g("score", 0, 500), g("multiplies", 0, 3)], "score"),  # a tie: the first listed
            ([g("score", 500, 500), g("rows", 7, 3)], None),        # all met, one beyond its target
            ([g("rows", 2, 0), g("blocks", 1, 2)], "blocks"),       # no target: met once anything is done
            ([], None),
        ]
        for goals, expected in cases:
            with self.subTest(goals=goals):
                self.assertEqual(aggregate.furthest_goal(goals), expected)


class SummingManyRuns(unittest.TestCase):
    def test_each_level_has_its_games_turns_and_game_overs_over_the_runs_that_completed_it(self):
        levels = summary().levels
        one, two = levels[1], levels[2]
        self.assertEqual((one.reached, one.completed, sorted(one.games), sorted(one.turns)), (2, 2, [1, 3], [2, 4]))
        self.assertEqual(aggregate.spread(one.games),
                         {"n": 2, "median": 2, "q1": 1.5, "q3": 2.5, "min": 1, "max": 3})
        self.assertEqual((two.reached, two.completed, two.game_overs), (2, 1, 1))
        self.assertEqual(one.held_back, {"Make 3 multiplies": 1, "Score 500 points": 1})
        self.assertEqual(two.held_back, {"Make 3 multiplies": 1})
        self.assertEqual((one.hints, two.hints), (1, 1))
        self.assertEqual(two.items, {"Replace all blocks": 1})

    def test_coins_go_to_the_level_they_were_won_or_paid_on_by_kind_and_reason(self):
        s = summary()
        self.assertEqual(s.earned, {("gold", "gold"): 1, ("gold", "level"): 30, ("silver", "other"): 2})
        self.assertEqual(s.spent, {("gold", "gacha"): 10})
        one, two = s.levels[1], s.levels[2]
        self.assertEqual((one.gold_earned, one.gold_spent, one.silver_earned), (21, 0, 0))
        self.assertEqual((two.gold_earned, two.gold_spent, two.silver_earned), (10, 10, 2))
        self.assertEqual(s.gachas, {"rare": 1})
        self.assertEqual(s.items, {"Replace all blocks": 1})

    def test_the_game_over_rate_by_turn_counts_the_games_that_reached_each_turn(self):
        s = summary()
        # Six games: 2 and 3 turns to a completed level (run 1), 1 to a game over; run 2: game
        # overs after 1 and 0 turns, then 3 turns to a completed level.
        self.assertEqual(s.over_by_turn, {0: (6, 1), 1: (5, 2), 2: (3, 0), 3: (2, 0)})
        self.assertEqual(aggregate.over_rate_by_bucket(s.over_by_turn, 2),
                         [(0, 1, 6, 3, 0.5), (2, 3, 3, 0, 0.0)])
        self.assertEqual(aggregate.over_rate_by_bucket({}, 10), [])

    def test_the_level_that_ends_most_games_has_its_own_game_over_rate(self):
        s = summary()
        self.assertEqual(s.busiest_level, 1)
        self.assertEqual(s.over_by_turn_where(lambda lvl: lvl == 1), {0: (4, 1), 1: (3, 1), 2: (2, 0), 3: (1, 0)})
        self.assertEqual(s.over_by_turn_where(lambda lvl: lvl != 1), {0: (2, 0), 1: (2, 1), 2: (1, 0), 3: (1, 0)})
        text = report.render(s, {}, TheReport.FACTS, "/docs")
        self.assertIn("| turns | games reaching them | game overs | rate | rate on level 1 | rate on the other levels |",
                      text)
        self.assertIn("| 0–3 | 6 | 3 | 50% | 50% | 50% |", text)


class TheReport(unittest.TestCase):
    FACTS = {"command": "make balance SEEDS=2 JOBS=2", "date": "2027-01-03", "commit": "abc1234",
             "version": "test-1", "machine": "a test machine", "cores": 15, "jobs": 2, "wall_seconds": 125,
             "games": 1000}

    def test_says_honestly_how_many_seeds_finished_and_where_the_others_stopped(self):
        s = summary()
        s.runs[1].exit_code, s.runs[1].seconds = None, 3600
        text = report.render(s, {}, self.FACTS, "/docs")
        self.assertIn("## The campaign: finished on 1 of 2 seeds", text)
        self.assertIn("- no end line (exit None) — seeds 2 (level 2)", text)
        self.assertIn("make balance SEEDS=2 JOBS=2", text)
        self.assertIn("a test machine (15 cores), 2 at a time, each run given up after 1000 games, took **2.1 min**",
                      text)
        self.assertIn("| 1 | 2 of 2 | 2 (1.5–2.5; 1–3) | 3 (2.5–3.5; 2–4) | 2 | Make 3 multiplies (50%) | 1 | 0 |",
                      text)
        self.assertIn("| gold | gacha | 0 | 10 | 0.0 / 5.0 |", text)
        self.assertIn("| 0–3 | 6 | 3 | 50% |", text)  # the last bucket stops at the longest game
        self.assertIn("1 log lines could not be read", text)
        self.assertIn("- the longest level is 2: a median of 4 turns to complete it", text)
        self.assertIn('- level 1 ends the most games: 2 game overs, 1 of them short of "Make 3 multiplies"', text)
        self.assertIn("- over all runs 31 gold coins were won and 10 spent, 2 silver won and 0 spent", text)

    def test_groups_the_seeds_that_stopped_the_same_way(self):
        stuck = [aggregate.parse_run(['{"event":"start","seed":%d}' % seed,
                                      '{"event":"end","reason":"%s","games":1000}' % reason])
                 for seed, reason in ((4, "stuck"), (5, "stuck"), (6, "stuck"), (7, "games_limit"))]
        for run, message in zip(stuck, ["on the gacha", "on the gacha", "on the title screen", ""]):
            run.message = message
        text = report.render(aggregate.summarise(stuck), {}, self.FACTS, "/docs")
        self.assertIn("finished on 0 of 4 seeds", text)
        self.assertIn("Where the runs stopped:", text)
        self.assertIn("- stuck: on the gacha — seeds 4 (level 1), 5 (level 1)", text)
        self.assertIn("- stuck: on the title screen — seeds 6 (level 1)", text)
        self.assertIn("- gave up after 1000 games — seeds 7 (level 1)", text)

    def test_links_the_pictures_beside_the_page(self):
        text = report.render(summary(), {"games": "/docs/balance/balance-games.png", "turns": None},
                             self.FACTS, "/docs")
        self.assertIn("![games per level](balance/balance-games.png)", text)
        self.assertNotIn("turns per level]", text)


class RunningTheBot(unittest.TestCase):
    def test_seeds_are_a_count_a_range_or_a_list(self):
        for text, expected in [("3", [1, 2, 3]), ("5-7", [5, 6, 7]), ("4,9,2", [4, 9, 2])]:
            with self.subTest(text=text):
                self.assertEqual(runs.parse_seeds(text), expected)
        for bad in ["0", "9-5", "x"]:
            with self.subTest(bad=bad), self.assertRaises(ValueError):
                runs.parse_seeds(bad)

    def test_each_seed_runs_in_its_own_process_from_a_fresh_store(self):
        work = tempfile.mkdtemp(prefix="balance-test.")
        fake = os.path.join(work, "fake-quonta")
        # Stands in for the game: refuses a store it has seen before, writes a log for its seed.
        with open(fake, "w") as f:
            f.write(textwrap.dedent("""\
                #!/bin/sh
                while [ $# -gt 0 ]; do
                  case "$1" in
                    --seed) seed=$2; shift ;;
                    --bot-log) log=$2; shift ;;
                    --data-dir) data=$2; shift ;;
                  esac
                  shift
                done
                [ -z "$(ls -A "$data")" ] || { echo "store not fresh" >&2; exit 5; }
                touch "$data/store"
                echo '{"event":"start","seed":'$seed',"version":"fake"}' > "$log"
                if [ "$seed" = 2 ]; then echo "quonta: bot: no progress" >&2; exit 3; fi
                echo '{"event":"end","reason":"campaign_complete","games":1,"turns":5,"frames":10}' >> "$log"
                """))
        os.chmod(fake, os.stat(fake).st_mode | stat.S_IEXEC)
        for attempt in range(2):  # the second round finds the stores of the first and must start afresh
            results = runs.run_all(fake, [1, 2, 3], work, jobs=2, progress=lambda line: None)
            self.assertEqual([(seed, code) for seed, _, code, _, _ in results], [(1, 0), (2, 3), (3, 0)])
        played = balance.read_logs(results)
        self.assertEqual([r.finished for r in played], [True, False, True])
        self.assertEqual(played[1].message, "no progress")
        self.assertEqual(aggregate.summarise(played).finished, 2)

        # The record keeps exit codes and times for a report made again from the logs.
        balance.record(work, results, 42.0, 2, 1000)
        self.assertEqual(balance.from_record(work), (results, 42.0, 2, 1000))


if __name__ == "__main__":
    unittest.main()
