"""Runs the bot on many seeds at once, one process per seed, each from a fresh store."""
import os
import shutil
import subprocess
import time
from concurrent.futures import ThreadPoolExecutor


def parse_seeds(text):
    """"24" is seeds 1 to 24, "5-9" five to nine, "3,7,11" those three."""
    text = str(text).strip()
    if "," in text:
        return [int(part) for part in text.split(",") if part.strip()]
    if "-" in text:
        first, last = (int(part) for part in text.split("-", 1))
        if last < first:
            raise ValueError(f"the seed range {text} runs backwards")
        return list(range(first, last + 1))
    count = int(text)
    if count < 1:
        raise ValueError("at least one seed")
    return list(range(1, count + 1))


def run_one(program, seed, work, games=0, timeout=3600):
    """Plays seed `seed`; returns (seed, log path, exit code or None on timeout, seconds, last stderr line)."""
    data = os.path.join(work, f"data-{seed}")
    shutil.rmtree(data, ignore_errors=True)  # a fresh store: the first launch, as a new player's
    os.makedirs(data)
    log = os.path.join(work, f"bot-{seed}.jsonl")
    command = [program, "--headless", "--bot", "--seed", str(seed), "--bot-log", log, "--data-dir", data]
    if games:
        command += ["--bot-games", str(games)]
    env = dict(os.environ, SDL_AUDIODRIVER="dummy", SDL_VIDEODRIVER="dummy")
    start = time.monotonic()
    try:
        done = subprocess.run(command, env=env, capture_output=True, text=True, timeout=timeout)
        code, said = done.returncode, (done.stderr.strip() or done.stdout.strip())
    except subprocess.TimeoutExpired:
        code, said = None, f"stopped after {timeout} s"
    seconds = time.monotonic() - start
    last = said.splitlines()[-1] if said else ""
    return seed, log, code, seconds, last


def run_all(program, seeds, work, jobs, games=0, timeout=3600, progress=print):
    """Every seed, `jobs` processes at a time; results in seed order."""
    os.makedirs(work, exist_ok=True)
    results = []
    with ThreadPoolExecutor(max_workers=max(1, jobs)) as pool:
        futures = [pool.submit(run_one, program, s, work, games, timeout) for s in seeds]
        for future in futures:
            seed, log, code, seconds, last = future.result()
            progress(f"seed {seed}: exit {code} after {seconds:.0f} s  {last}")
            results.append((seed, log, code, seconds, last))
    return results
