"""The balance report as Markdown, from a Summary (aggregate.py), the pictures drawn and the facts
of the run (when, where, how long). Plain text in, plain text out, so it is tested without plots."""
import os

from aggregate import LAST_LEVEL, over_rate_by_bucket, spread


def _range(s):
    if not s:
        return "–"
    return f"{s['median']:g} ({s['q1']:g}–{s['q3']:g}; {s['min']:g}–{s['max']:g})"


def _minutes(seconds):
    return f"{seconds / 60:.1f} min" if seconds >= 60 else f"{seconds:.0f} s"


def _picture(pictures, name, alt, doc_dir):
    path = pictures.get(name)
    if not path:
        return ""
    return f"![{alt}]({os.path.relpath(path, doc_dir)})\n\n"


def _end(run):
    if run.finished:
        return "closing scene"
    if not run.end_reason:
        return f"no end line (exit {run.exit_code})"
    if run.end_reason == "games_limit":
        return f"gave up after {run.games} games"
    return run.end_reason


def _at_a_glance(summary):
    lines = []
    done = [(lvl, spread(s.turns)) for lvl, s in summary.levels.items() if s.turns]
    if done:
        lvl, most = max(done, key=lambda pair: pair[1]["median"])
        lines.append(f"the longest level is {lvl}: a median of {most['median']:g} turns to complete it")
    overs = [(s.game_overs, lvl, s) for lvl, s in summary.levels.items() if s.game_overs]
    if overs:
        count, lvl, s = max(overs, key=lambda t: (t[0], -t[1]))
        name, held = s.held_back.most_common(1)[0] if s.held_back else ("no goal", 0)
        lines.append(f"level {lvl} ends the most games: {count} game overs, {held} of them short of \"{name}\"")
    gold_in = sum(v for (kind, _), v in summary.earned.items() if kind == "gold")
    gold_out = sum(v for (kind, _), v in summary.spent.items() if kind == "gold")
    silver_in = sum(v for (kind, _), v in summary.earned.items() if kind == "silver")
    silver_out = sum(v for (kind, _), v in summary.spent.items() if kind == "silver")
    if gold_in or silver_in:
        lines.append(f"over all runs {gold_in} gold coins were won and {gold_out} spent, {silver_in} silver won and "
                     f"{silver_out} spent")
    return lines


def render(summary, pictures, facts, doc_dir):
    """The report's text. `facts`: command, date, commit, version, machine, cores, jobs, wall_seconds."""
    runs = summary.runs
    total, done = len(runs), summary.finished
    out = []
    out.append("# Balance: the bot plays the campaign\n")
    out.append(
        "The bot (`quonta --headless --bot`) plays from a fresh store on each seed, through the same touches a "
        "player makes, until the closing scene after level 13 or until it stops. This page sums up its logs "
        "(`--bot-log`, one JSON object a line). Regenerate it with one command:\n\n"
        f"    {facts['command']}\n\n"
        "(`SEEDS` is a count from 1, a range `A-B` or a list `A,B,C`; `JOBS` the processes run at once.)\n")
    out.append(
        f"This run: {facts['date']}, commit `{facts['commit']}`, program version `{facts['version']}`; {total} seeds on "
        f"{facts['machine']} ({facts['cores']} cores), {facts['jobs']} at a time, "
        + (f"each run given up after {facts['games']} games, " if facts.get("games") else "") + "took "
        f"**{_minutes(facts['wall_seconds'])}** of wall time "
        f"({_minutes(sum(r.seconds for r in runs))} summed over the runs; seconds a run: "
        f"{_range(spread([round(r.seconds) for r in runs]))}).\n")

    out.append(f"## The campaign: finished on {done} of {total} seeds\n")
    if done < total:
        # Seeds that stopped the same way share one line.
        ways = {}
        for r in runs:
            if not r.finished:
                ways.setdefault((_end(r), r.message), []).append(r)
        out.append("Where the others stopped:\n" if done else "Where the runs stopped:\n")
        for (end, message), stopped in ways.items():
            seeds = ", ".join(f"{r.seed} (level {r.levels_completed + 1})" for r in stopped)
            out.append(f"- {end}" + (f": {message}" if message else "") + f" — seeds {seeds}")
        out.append("")
    out.append("| seed | end | levels completed | games | turns | wall time |\n|---|---|---|---|---|---|")
    for r in sorted(runs, key=lambda r: (not isinstance(r.seed, int), r.seed if isinstance(r.seed, int) else 0)):
        out.append(f"| {r.seed} | {_end(r)} | {r.levels_completed} of {LAST_LEVEL} | {r.games} | {r.turns} | "
                   f"{_minutes(r.seconds)} |")
    out.append("")

    glance = _at_a_glance(summary)
    if glance:
        out.append("At a glance:\n")
        out.extend(f"- {line}" for line in glance)
        out.append("")

    out.append("## Per level\n")
    out.append("Median (quartiles; least–most) over the seeds that completed the level. Games count the "
               "game overs on the level plus the game that completed it; turns are summed over those games.\n")
    out.append("| level | completed | games | turns | game overs | held back most by | hints | items used |\n"
               "|---|---|---|---|---|---|---|---|")
    for lvl, s in summary.levels.items():
        held = ""
        if s.held_back:
            name, count = s.held_back.most_common(1)[0]
            held = f"{name} ({100 * count / s.game_overs:.0f}%)"
        out.append(f"| {lvl} | {s.completed} of {s.reached} | {_range(spread(s.games))} | {_range(spread(s.turns))} | "
                   f"{s.game_overs} | {held or '–'} | {s.hints} | {sum(s.items.values())} |")
    out.append("")
    out.append(_picture(pictures, "games", "games per level", doc_dir) +
               _picture(pictures, "turns", "turns per level", doc_dir))

    out.append("## The goal that holds a level back\n")
    out.append("At each game over, the goal furthest from its target (the smallest share done) is the one that "
               "held the game back; the chart counts them per level over all seeds.\n")
    out.append(_picture(pictures, "held_back", "goal furthest from its target at game over", doc_dir))

    out.append("## Coins\n")
    per_run = max(1, total)
    out.append("| coin | how | earned | spent | per run (earned / spent) |\n|---|---|---|---|---|")
    keys = sorted(set(summary.earned) | set(summary.spent))
    for kind, reason in keys:
        e, p = summary.earned.get((kind, reason), 0), summary.spent.get((kind, reason), 0)
        out.append(f"| {kind} | {reason} | {e} | {p} | {e / per_run:.1f} / {p / per_run:.1f} |")
    out.append("")
    out.append(_picture(pictures, "coins", "coins earned and spent per level", doc_dir))

    out.append("## Items\n")
    pulls = ", ".join(f"{n} {kind}" for kind, n in sorted(summary.gachas.items())) or "none"
    out.append(f"Gacha pulls: {pulls}. Items used: {sum(summary.items.values())} in all.\n")
    if summary.items:
        out.append("| item | used |\n|---|---|")
        for name, n in summary.items.most_common():
            out.append(f"| {name} | {n} |")
        out.append("")
    out.append(_picture(pictures, "items", "items used and gacha pulls", doc_dir))

    out.append("## Game overs by turn\n")
    out.append("Of the games that reached a turn, the share that ended in a game over within the next ten.\n")
    busiest = summary.busiest_level
    split = busiest is not None and len([s for s in summary.levels.values() if s.game_overs]) > 1
    header = "| turns | games reaching them | game overs | rate |"
    if split:
        header += f" rate on level {busiest} | rate on the other levels |"
        on = over_rate_by_bucket(summary.over_by_turn_where(lambda lvl: lvl == busiest), 10)
        off = over_rate_by_bucket(summary.over_by_turn_where(lambda lvl: lvl != busiest), 10)
    out.append(header + "\n|" + "---|" * header.count(" |"))
    for k, (first, last, reached, ended, rate) in enumerate(over_rate_by_bucket(summary.over_by_turn, 10)):
        row = f"| {first}–{last} | {reached} | {ended} | {100 * rate:.0f}% |"
        if split:
            row += "".join(f" {100 * part[k][4]:.0f}% |" if k < len(part) and part[k][2] else " – |"
                           for part in (on, off))
        out.append(row)
    out.append("")
    out.append(_picture(pictures, "game_over", "game-over rate by turn", doc_dir))
    bad = sum(r.bad_lines for r in runs)
    if bad:
        out.append(f"{bad} log lines could not be read and were skipped.\n")
    return "\n".join(out).rstrip() + "\n"
