"""The balance report's pictures, drawn with matplotlib (Debian's python3-matplotlib) off screen.

Each function takes a `Summary` (aggregate.py) and a file path and writes one PNG of 800 x 500
pixels; it returns the path, or None when there is nothing to draw.
"""
import matplotlib

matplotlib.use("Agg")  # no display: files only
import matplotlib.pyplot as plt  # noqa: E402

from aggregate import over_rate_by_bucket  # noqa: E402

SIZE = (8, 5)  # inches at 100 dpi: 800 x 500
DPI = 100


def _save(fig, path):
    fig.tight_layout()
    fig.savefig(path, dpi=DPI)
    plt.close(fig)
    return path


def _levels(summary):
    return [lvl for lvl, s in summary.levels.items() if s.completed]


def per_level_box(summary, path, what, title, ylabel):
    levels = _levels(summary)
    if not levels:
        return None
    fig, ax = plt.subplots(figsize=SIZE)
    data = [getattr(summary.levels[lvl], what) for lvl in levels]
    ax.boxplot(data, labels=[str(lvl) for lvl in levels], whis=(0, 100))
    ax.set_xlabel("level")
    # One level that needs a hundred times more than the others would flatten them all.
    highest, lowest = max(max(d) for d in data), max(1, min(min(d) for d in data))
    if highest / lowest > 100:
        ax.set_yscale("log")
        ylabel += " (log scale)"
    ax.set_ylabel(ylabel)
    ax.set_title(title)
    ax.grid(axis="y", alpha=0.3)
    return _save(fig, path)


def held_back(summary, path, shown=6):
    levels = [lvl for lvl, s in summary.levels.items() if s.game_overs]
    if not levels:
        return None
    totals = {}
    for lvl in levels:
        for name, count in summary.levels[lvl].held_back.items():
            totals[name] = totals.get(name, 0) + count
    names = [n for n, _ in sorted(totals.items(), key=lambda kv: -kv[1])[:shown]]
    fig, ax = plt.subplots(figsize=SIZE)
    bottom = [0] * len(levels)
    for name in names + ["other goals"]:
        if name == "other goals":
            counts = [sum(c for n, c in summary.levels[lvl].held_back.items() if n not in names) for lvl in levels]
        else:
            counts = [summary.levels[lvl].held_back.get(name, 0) for lvl in levels]
        if not any(counts):
            continue
        ax.bar([str(lvl) for lvl in levels], counts, bottom=bottom, label=name)
        bottom = [b + c for b, c in zip(bottom, counts)]
    ax.set_xlabel("level")
    ax.set_ylabel("game overs (all seeds)")
    ax.set_title("The goal furthest from its target at each game over")
    ax.legend(fontsize=7, loc="upper left")
    ax.grid(axis="y", alpha=0.3)
    return _save(fig, path)


def coins(summary, path):
    levels = list(summary.levels)
    if not levels:
        return None
    runs = max(1, len(summary.runs))
    series = [("gold earned", "gold_earned", 1), ("silver earned", "silver_earned", 1),
              ("gold spent", "gold_spent", -1), ("silver spent", "silver_spent", -1)]
    fig, ax = plt.subplots(figsize=SIZE)
    width = 0.2
    for k, (label, attr, sign) in enumerate(series):
        xs = [i + (k - 1.5) * width for i in range(len(levels))]
        ax.bar(xs, [sign * getattr(summary.levels[lvl], attr) / runs for lvl in levels], width, label=label)
    ax.axhline(0, color="black", linewidth=0.8)
    ax.set_xticks(range(len(levels)), [str(lvl) for lvl in levels])
    ax.set_xlabel("level")
    values = [abs(getattr(summary.levels[lvl], attr)) / runs for lvl in levels for _, attr, _ in series]
    symlog = max(values, default=0) > 1000
    if symlog:
        ax.set_yscale("symlog", linthresh=10)  # one level with thousands of games would hide the rest
    ax.set_ylabel("coins per run (spent below 0)" + (", symmetric log scale" if symlog else ""))
    ax.set_title("Coins earned and spent on each level, mean over the runs")
    ax.legend(fontsize=8)
    ax.grid(axis="y", alpha=0.3)
    return _save(fig, path)


def items(summary, path):
    if not summary.items and not summary.gachas:
        return None
    fig, ax = plt.subplots(figsize=SIZE)
    rows = sorted(summary.items.items(), key=lambda kv: kv[1])
    rows = [(f"gacha pulls: {kind}", n) for kind, n in sorted(summary.gachas.items())] + rows
    ax.barh([name for name, _ in rows], [n for _, n in rows], color=["#999999"] * len(summary.gachas) +
            ["#1f77b4"] * (len(rows) - len(summary.gachas)))
    ax.set_xlabel("count over all runs")
    ax.set_title("Items used (blue) and gacha pulls (grey)")
    ax.tick_params(axis="y", labelsize=8)
    ax.grid(axis="x", alpha=0.3)
    return _save(fig, path)


def game_over_by_turn(summary, path, width=5):
    rows = over_rate_by_bucket(summary.over_by_turn, width)
    if not rows:
        return None
    fig, ax = plt.subplots(figsize=SIZE)
    labels = [f"{first}-{last}" for first, last, *_ in rows]
    ax.bar(labels, [100 * rate for *_, rate in rows], color="#d62728", alpha=0.6, label="all levels")
    busiest = summary.busiest_level
    if busiest is not None and len([s for s in summary.levels.values() if s.game_overs]) > 1:
        for name, keep, colour in ((f"level {busiest}", lambda lvl: lvl == busiest, "#1f77b4"),
                                   ("the other levels", lambda lvl: lvl != busiest, "#2ca02c")):
            part = over_rate_by_bucket(summary.over_by_turn_where(keep), width)
            points = [(labels[k], 100 * part[k][4]) for k in range(min(len(part), len(labels))) if part[k][2]]
            ax.plot([p[0] for p in points], [p[1] for p in points], marker="o", markersize=3, color=colour,
                    label=name)
    ax.set_xlabel(f"turn of the game (buckets of {width})")
    ax.set_ylabel("% of the games reaching it that end there")
    ax.set_title("Game-over rate by turn")
    ax.tick_params(axis="x", labelrotation=60, labelsize=7)
    ax.legend(fontsize=8)
    ax.grid(axis="y", alpha=0.3)
    return _save(fig, path)


def draw_all(summary, folder):
    """Every picture into `folder`; returns {name: path or None}."""
    return {
        "games": per_level_box(summary, f"{folder}/balance-games.png", "games",
                               "Games needed to complete each level", "games"),
        "turns": per_level_box(summary, f"{folder}/balance-turns.png", "turns",
                               "Turns needed to complete each level (over all its games)", "turns"),
        "held_back": held_back(summary, f"{folder}/balance-held-back.png"),
        "coins": coins(summary, f"{folder}/balance-coins.png"),
        "items": items(summary, f"{folder}/balance-items.png"),
        "game_over": game_over_by_turn(summary, f"{folder}/balance-game-over.png"),
    }
