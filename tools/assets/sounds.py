#!/usr/bin/env python3
"""Makes every sound effect and the music loop of the game, deterministically, with sox and lame.

Each sound is a small score: notes (a few sine or triangle partials with an attack and a
decay) placed at start times, mixed, shaped by a short effect chain and normalised to a fixed
peak. sox runs in repeatable mode without dither, so the same tools give the same bytes.
After writing, every file is decoded again and measured (length, peak, RMS); a file that clips,
is near silent or has the wrong length stops the run with a message.

Usage: tools/assets/sounds.py [--out DIR]   (DIR defaults to the repository's res/ folder)
"""

import argparse
import os
import re
import shutil
import subprocess
import sys
import tempfile

EFFECT_RATE = 44100
MUSIC_RATE = 22050
MP3_BITRATE_KBPS = "96"

# The peak each effect is normalised to, in dBFS: loud enough to hear over the music, with room
# for the small overshoot that MP3 encoding adds. The button pop is dense (little decay), so it
# sits lower to sound as loud as the rest.
EFFECT_PEAK_DB = -3
BUTTON_PEAK_DB = -8
MUSIC_PEAK_DB = -7


def hz(name):
    """Equal-tempered frequency of a note name such as "C5", "F#4" or "Bb3" (A4 = 440 Hz)."""
    m = re.fullmatch(r"([A-G])([#b]?)(-?\d)", name)
    if not m:
        raise ValueError(f"not a note name: {name}")
    semis = {"C": 0, "D": 2, "E": 4, "F": 5, "G": 7, "A": 9, "B": 11}[m.group(1)]
    semis += {"#": 1, "b": -1, "": 0}[m.group(2)]
    midi = 12 * (int(m.group(3)) + 1) + semis
    return 440.0 * 2 ** ((midi - 69) / 12)


class Sox:
    """Runs sox and lame in one scratch folder; every failure or clipped sample is fatal."""

    def __init__(self, work):
        self.work = work
        self.count = 0

    def path(self, stem="t"):
        self.count += 1
        return os.path.join(self.work, f"{stem}{self.count:05d}.wav")

    @staticmethod
    def run(args):
        proc = subprocess.run(args, capture_output=True, text=True)
        if proc.returncode != 0:
            sys.exit(f"{' '.join(args)}\nfailed: {proc.stderr.strip()}")
        if "clipped" in proc.stderr:
            sys.exit(f"{' '.join(args)}\nclipped: {proc.stderr.strip()}")
        return proc

    def sox(self, *args):
        # -D: no dither (dither is random noise); -R: repeatable pseudo-random generators.
        return self.run(["sox", "-D", "-R", "-V1", *map(str, args)])

    def tone(self, rate, seconds, partials, attack=0.004, decay="l", effects=()):
        """One note: partials are (wave, frequency in Hz or a sox sweep such as "520-1040",
        gain); the decay shape is a sox fade type: l (fast, bell-like), q or h (rounder),
        t (linear)."""
        out = self.path("n")
        samples = max(int(round(seconds * rate)), 2)
        attack_samples = min(max(int(round(attack * rate)), 1), samples - 1)
        synth = []
        for wave, freq, _ in partials:
            synth.append(wave)
            if wave.endswith("noise"):
                continue                      # noise has no pitch
            synth.append(freq if isinstance(freq, str) else f"{freq:.3f}")
        mix = ",".join(f"{i + 1}v{g:.4f}" for i, (_, _, g) in enumerate(partials))
        # The rate is given to the null input too, or synth would work at 48 kHz and resample.
        self.sox("-r", rate, "-n", "-r", rate, "-b", "16", out,
                 "synth", f"{samples}s", *synth,
                 "remix", mix,
                 "fade", decay, f"{attack_samples}s", f"{samples}s", f"{samples - attack_samples}s",
                 *effects)
        return out

    def silence(self, rate, samples):
        out = self.path("s")
        self.sox("-r", rate, "-n", "-r", rate, "-c", "1", "-b", "16", out,
                 "trim", "0", f"{samples}s")
        return out

    def concat(self, parts):
        out = self.path("c")
        self.sox(*parts, out)
        return out

    def mix(self, rate, events):
        """Mixes (start seconds, file, gain) events into one file that starts at time 0."""
        padded = []
        for start, path, gain in events:
            if start > 0:
                moved = self.path("p")
                self.sox(path, moved, "pad", f"{int(round(start * rate))}s")
                path = moved
            padded += ["-v", f"{gain:.4f}", path]
        out = self.path("m")
        if len(events) == 1:
            self.sox(*padded, out)
        else:
            self.sox("-m", *padded, out)
        return out


# ---------------------------------------------------------------------------------------------
# Timbres shared by the effects.

def bell(s, note, seconds, gain=1.0, rate=EFFECT_RATE):
    f = hz(note) if isinstance(note, str) else note
    return s.tone(rate, seconds, [("sine", f, 0.70 * gain), ("sine", 2 * f, 0.20 * gain),
                                  ("sine", 3.01 * f, 0.07 * gain)], attack=0.003, decay="l")


def mallet(s, note, seconds, gain=1.0, rate=EFFECT_RATE):
    f = hz(note) if isinstance(note, str) else note
    return s.tone(rate, seconds, [("sine", f, 0.80 * gain), ("sine", 4.0 * f, 0.12 * gain)],
                  attack=0.002, decay="l")


def soft_lead(s, note, seconds, gain=1.0, rate=EFFECT_RATE, decay="h"):
    f = hz(note) if isinstance(note, str) else note
    return s.tone(rate, seconds, [("triangle", f, 0.65 * gain), ("sine", 2 * f, 0.15 * gain)],
                  attack=0.008, decay=decay, effects=("lowpass", "3500"))


# ---------------------------------------------------------------------------------------------
# The effects. Each returns a mixed, unnormalised file and the effect chain to finish it with.

def tap_on_tile(s):
    # A short, soft wooden tock: heard on every tile, so it must never tire the ear.
    body = mallet(s, "G5", 0.085)
    click = s.tone(EFFECT_RATE, 0.006, [("pinknoise", 1, 0.5)], attack=0.001, decay="t",
                   effects=("highpass", "2500"))
    return s.mix(EFFECT_RATE, [(0, body, 0.9), (0, click, 0.25)]), ()


def button(s):
    # A round "pop": a quick upward sweep, shorter and lower than the tile tock.
    pop = s.tone(EFFECT_RATE, 0.07, [("sine", "520-1040", 0.9)], attack=0.002, decay="q")
    return s.mix(EFFECT_RATE, [(0, pop, 1.0)]), ("lowpass", "4000")


def tap_on_nine(s):
    # A bright rising arpeggio: the chain makes nine.
    notes = ["C6", "E6", "G6", "C7"]
    events = [(0.055 * i, bell(s, n, 0.42), 0.5) for i, n in enumerate(notes)]
    return s.mix(EFFECT_RATE, events), ("reverb", "30", "50", "40")


def clock_ticking(s):
    # One second of tick-tock for the countdown: a high tick, a lower tock half a second later.
    tick = s.tone(EFFECT_RATE, 0.03, [("sine", 2400, 0.5), ("pinknoise", 1, 0.4)],
                  attack=0.001, decay="l", effects=("bandpass", "2600", "1.2q"))
    tock = s.tone(EFFECT_RATE, 0.035, [("sine", 1500, 0.5), ("pinknoise", 1, 0.4)],
                  attack=0.001, decay="l", effects=("bandpass", "1600", "1.2q"))
    return s.mix(EFFECT_RATE, [(0, tick, 1.0), (0.5, tock, 1.0)]), ("pad", "0", "0.43")


def coin(s):
    # The classic two-step coin: a short B5, then a ringing E6.
    first = s.tone(EFFECT_RATE, 0.075, [("square", hz("B5"), 0.35), ("sine", hz("B5"), 0.5)],
                   attack=0.002, decay="t", effects=("lowpass", "5000"))
    second = s.tone(EFFECT_RATE, 0.42, [("square", hz("E6"), 0.35), ("sine", hz("E6"), 0.5)],
                    attack=0.002, decay="l", effects=("lowpass", "5000"))
    return s.mix(EFFECT_RATE, [(0, first, 0.8), (0.075, second, 0.8)]), ()


def not_quonta(s):
    # A gentle "no": two falling low notes, soft and muffled, never harsh.
    a = soft_lead(s, "E4", 0.16, decay="t")
    b = s.tone(EFFECT_RATE, 0.34, [("triangle", hz("Bb3"), 0.7), ("sine", hz("Bb3") / 2, 0.3)],
               attack=0.006, decay="h", effects=("lowpass", "1800", "tremolo", "9", "35"))
    return s.mix(EFFECT_RATE, [(0, a, 0.7), (0.15, b, 0.8)]), ("lowpass", "2500")


def level_completed(s):
    # A little fanfare: C major arpeggio up, then the full chord ringing.
    events = []
    for i, n in enumerate(["C5", "E5", "G5"]):
        events.append((0.13 * i, soft_lead(s, n, 0.26, decay="t"), 0.45))
    t = 0.39
    for n, g in [("C5", 0.30), ("E5", 0.26), ("G5", 0.26), ("C6", 0.30)]:
        events.append((t, soft_lead(s, n, 1.25, decay="q"), g))
    events.append((t, bell(s, "C7", 0.9), 0.18))
    return s.mix(EFFECT_RATE, events), ("reverb", "40", "50", "60")


def mission(s):
    # A goal reached: two bells a fifth apart, lighter than the fanfare.
    events = [(0, bell(s, "G5", 0.45), 0.55), (0.11, bell(s, "D6", 0.55), 0.55)]
    return s.mix(EFFECT_RATE, events), ("reverb", "30", "50", "40")


def normal_gacha_get(s):
    # A cheerful jingle: a quick rise and a shimmering third.
    events = [(0.07 * i, mallet(s, n, 0.3), 0.45) for i, n in enumerate(["E5", "G5", "C6"])]
    for n in ["C6", "E6"]:
        shimmer = s.tone(EFFECT_RATE, 0.9, [("sine", hz(n), 0.7), ("sine", 2 * hz(n), 0.12)],
                         attack=0.01, decay="q", effects=("tremolo", "7", "40"))
        events.append((0.21, shimmer, 0.4))
    return s.mix(EFFECT_RATE, events), ("reverb", "35", "50", "50")


def rare_gacha_get(s):
    # The big win: a two-octave run and a wide shimmering chord.
    run_notes = ["C5", "E5", "G5", "C6", "E6", "G6", "C7"]
    events = [(0.05 * i, bell(s, n, 0.35), 0.4) for i, n in enumerate(run_notes)]
    t = 0.05 * len(run_notes)
    for n, g in [("C4", 0.25), ("G4", 0.22), ("C5", 0.22), ("E5", 0.2), ("G5", 0.2)]:
        pad = s.tone(EFFECT_RATE, 1.8, [("triangle", hz(n), 0.6), ("sine", 2 * hz(n), 0.15)],
                     attack=0.02, decay="q", effects=("tremolo", "6", "30", "lowpass", "4000"))
        events.append((t, pad, g))
    events.append((t, bell(s, "C7", 1.4), 0.25))
    events.append((t + 0.2, bell(s, "G7", 1.0), 0.12))
    return s.mix(EFFECT_RATE, events), ("reverb", "50", "50", "70")


def game_over(s):
    # A calm minor descent that lands softly: the game is over, nothing alarming.
    events = []
    for i, n in enumerate(["G4", "Eb4", "D4"]):
        events.append((0.3 * i, soft_lead(s, n, 0.4, decay="h"), 0.5))
    t = 0.9
    for n, g in [("C3", 0.35), ("G3", 0.3), ("C4", 0.35), ("Eb4", 0.25)]:
        events.append((t, soft_lead(s, n, 1.1, decay="q"), g))
    return s.mix(EFFECT_RATE, events), ("lowpass", "2500", "reverb", "40", "60", "60")


# ---------------------------------------------------------------------------------------------
# The music: 12 bars at 90 beats a minute (32 s), pad, bass, arpeggio and, in the second half,
# a simple bell tune. At 22 050 Hz an eighth note is exactly 7 350 samples, so notes are laid
# end to end per voice without drift. Two passes are rendered and the second one is kept: the
# reverb tail of the first pass then runs into its start, and the loop joins without a seam.

EIGHTH = MUSIC_RATE // 3
BAR = 8 * EIGHTH

CHORDS = [  # root for the bass, then three chord tones for pad and arpeggio
    ("C2", ["C4", "E4", "G4"]), ("A1", ["A3", "C4", "E4"]), ("F1", ["F3", "A3", "C4"]),
    ("G1", ["G3", "B3", "D4"]), ("C2", ["C4", "E4", "G4"]), ("E2", ["E3", "G3", "B3"]),
    ("F1", ["F3", "A3", "C4"]), ("G1", ["G3", "B3", "D4"]), ("A1", ["A3", "C4", "E4"]),
    ("F1", ["F3", "A3", "C4"]), ("D2", ["D3", "F3", "A3"]), ("G1", ["G3", "B3", "D4"]),
]

ARP_PATTERN = [0, 2, 1, 2, 3, 2, 1, 2]   # indexes into the chord tones plus the octave (3)

MELODY = {  # bar -> (note or None for a rest, length in eighths)
    4: [("E5", 4), ("G5", 4)], 5: [("B4", 6), ("G4", 2)], 6: [("A4", 4), ("C5", 4)],
    7: [("D5", 8)], 8: [("C5", 4), ("E5", 4)], 9: [("F5", 4), ("A5", 4)],
    10: [("F5", 4), ("D5", 4)], 11: [("D5", 4), ("B4", 4)],
}


def up_octave(note):
    return note[:-1] + str(int(note[-1]) + 1)


def music(s):
    pad, bass, arp, tune = [], [], [], []
    for bar, (root, tones) in enumerate(CHORDS):
        partials = []
        for n in tones:
            partials += [("sine", hz(n), 0.28), ("triangle", hz(n) * 1.003, 0.08)]
        pad.append(s.tone(MUSIC_RATE, BAR / MUSIC_RATE, partials, attack=0.35, decay="q",
                          effects=("lowpass", "2000")))
        for half in range(2):
            bass.append(s.tone(MUSIC_RATE, 4 * EIGHTH / MUSIC_RATE,
                               [("triangle", hz(root), 0.8), ("sine", 2 * hz(root), 0.2)],
                               attack=0.01, decay="h", effects=("lowpass", "600")))
        arp_tones = [up_octave(n) for n in tones] + [up_octave(up_octave(tones[0]))]
        for step in ARP_PATTERN:
            arp.append(mallet(s, arp_tones[step], EIGHTH / MUSIC_RATE, rate=MUSIC_RATE))
        for note, eighths in MELODY.get(bar, [(None, 8)]):
            if note is None:
                tune.append(s.silence(MUSIC_RATE, eighths * EIGHTH))
            else:
                tune.append(bell(s, note, eighths * EIGHTH / MUSIC_RATE, rate=MUSIC_RATE))
    voices = [s.concat(v * 2) for v in (pad, bass, arp, tune)]
    mixed = s.mix(MUSIC_RATE, [(0, voices[0], 0.30), (0, voices[1], 0.30),
                               (0, voices[2], 0.16), (0, voices[3], 0.22)])
    loop = len(CHORDS) * BAR
    return mixed, ("reverb", "45", "60", "70", "trim", f"{loop}s", f"{loop}s")


# name, maker, (shortest, longest) decoded length in seconds
SOUNDS = [
    ("tap-on-tile.wav", tap_on_tile, (0.06, 0.15)),
    ("button.mp3", button, (0.05, 0.20)),
    ("tap-on-nine.mp3", tap_on_nine, (0.4, 1.2)),
    ("clock-ticking.mp3", clock_ticking, (0.9, 1.1)),
    ("coin.mp3", coin, (0.3, 0.8)),
    ("notquonta.mp3", not_quonta, (0.3, 0.8)),
    ("levelcompleted.mp3", level_completed, (1.2, 3.0)),
    ("mission.mp3", mission, (0.5, 1.5)),
    ("normalgachaget.mp3", normal_gacha_get, (0.8, 2.0)),
    ("raregachaget.mp3", rare_gacha_get, (1.8, 3.5)),
    ("gameover.mp3", game_over, (1.5, 3.5)),
    ("backgroundmusic.wav", music, (20.0, 40.0)),
]


def write(s, name, mixed, chain, out_dir):
    # Every file leaves at the mixer's rate (44.1 kHz): the music is composed at 22.05 kHz, but
    # resampling it on the player's side cost every launch 30 ms before the first frame.
    rate = EFFECT_RATE
    peak = {"backgroundmusic.wav": MUSIC_PEAK_DB, "button.mp3": BUTTON_PEAK_DB}.get(name, EFFECT_PEAK_DB)
    finished = s.path("f")
    # Lower first so that reverb and filters have headroom, then normalise the peak.
    s.sox(mixed, "-r", rate, "-c", "1", "-b", "16", finished, "gain", "-6", *chain,
          "gain", "-n", str(peak))
    target = os.path.join(out_dir, name)
    if name.endswith(".mp3"):
        s.run(["lame", "--quiet", "-m", "m", "-b", MP3_BITRATE_KBPS, "--noreplaygain",
               finished, target])
    else:
        shutil.copyfile(finished, target)
    return target


def measure(path):
    """Length in seconds, peak and RMS (full scale 1.0) of a file as sox decodes it."""
    proc = subprocess.run(["sox", path, "-n", "stat"], capture_output=True, text=True)
    if proc.returncode != 0:
        sys.exit(f"{path} does not decode: {proc.stderr.strip()}")
    stats = {}
    for line in proc.stderr.splitlines():
        key, _, value = line.partition(":")
        stats[key.strip()] = value.strip()
    peak = max(abs(float(stats["Maximum amplitude"])), abs(float(stats["Minimum amplitude"])))
    return float(stats["Length (seconds)"]), peak, float(stats["RMS     amplitude"])


def main():
    root = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--out", default=os.path.join(root, "res"))
    args = parser.parse_args()
    for tool in ("sox", "lame"):
        if shutil.which(tool) is None:
            sys.exit(f"{tool} is not installed (scripts/install-deps.sh installs it)")
    os.makedirs(args.out, exist_ok=True)

    failures = []
    print(f"{'file':22} {'seconds':>8} {'peak':>6} {'rms':>6} {'bytes':>8}")
    with tempfile.TemporaryDirectory(prefix="quonta-sounds-") as work:
        s = Sox(work)
        for name, maker, (shortest, longest) in SOUNDS:
            mixed, chain = maker(s)
            path = write(s, name, mixed, chain, args.out)
            seconds, peak, rms = measure(path)
            print(f"{name:22} {seconds:8.3f} {peak:6.3f} {rms:6.3f} {os.path.getsize(path):8d}")
            if not shortest <= seconds <= longest:
                failures.append(f"{name}: {seconds:.3f} s, expected {shortest}..{longest} s")
            if peak >= 0.99:
                failures.append(f"{name}: peak {peak:.3f} is at full scale (clipping)")
            if peak < 0.2 or rms < 0.02:
                failures.append(f"{name}: peak {peak:.3f}, RMS {rms:.4f}: too quiet")
    if failures:
        sys.exit("\n".join(failures))


if __name__ == "__main__":
    main()
