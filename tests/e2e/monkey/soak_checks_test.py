#!/usr/bin/env python3
"""The soak's judgement refuses growing memory, leaking files and a cache past its bound, and lets
pass a run that warms up and then stays flat."""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(sys.argv.pop(1))))
import soak  # noqa: E402  (found through the path given on the command line)

CAPS = {"textures": 50, "texts": 256}


def run(rss=lambda t: 200000, fds=lambda t: 9, textures=lambda t: 30, texts=lambda t: 100, seconds=600):
    """Samples every 5 s of a run whose measures follow these functions of the time."""
    return [{"t": float(t), "rss_kib": rss(t), "fds": fds(t), "textures": textures(t), "texts": texts(t)}
            for t in range(5, seconds + 1, 5)]


class Judgement(unittest.TestCase):
    def test_a_warm_up_then_flat_run_passes_with_its_slopes(self):
        warming = run(rss=lambda t: 150000 + min(t, 120) * 500, textures=lambda t: min(10 + t // 4, 45))
        figures, failures = soak.judge(warming, 240, CAPS)
        self.assertEqual(failures, [])
        self.assertEqual(figures["rss_kib"]["slope_per_min"], 0.0)
        self.assertEqual(figures["textures"]["max"], 45)

    def test_each_growth_is_named(self):
        cases = [
            (run(rss=lambda t: 200000 + t * 100), "rss_kib grows"),    # 6 MiB a minute
            (run(fds=lambda t: 9 + t // 60), "fds grows"),             # a file a minute never closed
            (run(textures=lambda t: 30 + t // 20), "textures reached"),
            (run(texts=lambda t: 100 + t), "texts reached"),
        ]
        for samples, expected in cases:
            _, failures = soak.judge(samples, 240, CAPS)
            self.assertTrue(any(expected in f for f in failures), (expected, failures))

    def test_a_run_too_short_after_its_warm_up_is_reported_but_not_judged(self):
        figures, failures = soak.judge(run(rss=lambda t: 200000 + t * 100, seconds=120), 48, CAPS)
        self.assertFalse(figures["judged"])
        self.assertGreater(figures["rss_kib"]["slope_per_min"], 4096)
        self.assertEqual(failures, [])
        _, failures = soak.judge(run(texts=lambda t: 100 + 2 * t, seconds=120), 48, CAPS)
        self.assertTrue(any("texts reached" in f for f in failures), "a bound holds however short the run")

    def test_slopes_are_per_minute_least_squares(self):
        self.assertAlmostEqual(soak.slope_per_minute([(0, 0), (30, 1), (60, 2)]), 2.0)
        self.assertEqual(soak.slope_per_minute([(0, 5)]), 0.0)
        self.assertEqual(soak.percentile([1, 2, 3, 4, 5], 50), 3)


if __name__ == "__main__":
    unittest.main()
