"""Short interface and game sounds made from the synthesis blocks: pops, clicks, whooshes, dings,
sparkles, fanfares, impacts, engines. Each takes a few numbers and a seed and answers a sound."""

import math
import random

from pemlo_content import instruments
from pemlo_content import sound as s


def pop(up=True, pitch=600.0, seconds=0.12):
    f1 = pitch * (2.2 if up else 0.45)
    return s.mix(s.chirp(pitch, f1, seconds, "sine", 0.8), (s.decay(s.noise(0.01, 0.3, seed=3), 300), 0))


def click(pitch=2200.0, seconds=0.05, seed=1):
    return s.fade(s.mix(s.decay(s.tone(pitch, seconds, "sine", 0.6), 80),
                        s.decay(s.highpass(s.noise(seconds, 0.4, seed=seed), 2000), 150)), 0.0005, 0.01)


def blip(pitch=880.0, seconds=0.09, wave="triangle"):
    return s.envelope(s.tone(pitch, seconds, wave, 0.6), attack=0.003, release=0.05)


def boop(down=True, pitch=520.0, seconds=0.16):
    return s.chirp(pitch, pitch * (0.6 if down else 1.6), seconds, "triangle", 0.7)


def whoosh(seconds=0.35, f0=400.0, f1=2500.0, seed=1, amp=0.8):
    body = s.sweep_filter(s.noise(seconds, amp, "white", seed), f0, f1, "band", 1.2)
    return s.envelope(body, attack=seconds * 0.4, release=seconds * 0.55)


def ding(pitch=1320.0, seconds=0.9, bright=True):
    ratios = (1, 2.0, 3.0, 4.2) if bright else (1, 2.4, 5.1)
    return s.fade(s.partials(pitch, seconds, ratios, (1, 0.4, 0.2, 0.1), (4, 7, 10, 14), 0.6), 0.001, 0.2)


def chime(notes=(72, 76, 79, 84), step=0.09, instrument="GLOCKENSPIEL", tail=0.8):
    parts = [(instruments.note(instrument, instruments.midi_freq(n), tail, 0.55), i * step) for i, n in enumerate(notes)]
    return s.mix(*parts)


def sparkle(seconds=0.8, count=14, low=1800.0, high=4200.0, seed=1):
    rng = random.Random(seed)
    parts = []
    for _ in range(count):
        f = rng.uniform(low, high)
        parts.append((s.partials(f, 0.25, (1, 2.7), (1, 0.3), (18, 30), rng.uniform(0.15, 0.35)),
                      rng.uniform(0, seconds * 0.75)))
    return s.mix(*parts)


def fanfare(root=60, seed=1):
    arpeggio = chime((root + 12, root + 16, root + 19, root + 24), 0.11, "GLOCKENSPIEL", 1.0)
    brass = [(instruments.note("TRUMPET", instruments.midi_freq(n), d, 0.35), t)
             for n, t, d in ((root, 0.0, 0.18), (root + 4, 0.18, 0.18), (root + 7, 0.36, 0.18), (root + 12, 0.54, 0.7))]
    return s.mix(arpeggio, *brass, (sparkle(0.9, 10, seed=seed), 0.5, 0.6))


def sad_trombone(root=55):
    parts = []
    for i, n in enumerate((root + 5, root + 4, root + 3)):
        parts.append((s.envelope(s.tone(instruments.midi_freq(n), 0.3, "saw", 0.4), 0.02, release=0.08), i * 0.3))
    last = s.envelope(s.tone(instruments.midi_freq(root + 2), 0.7, "saw", 0.4, vibrato=(6, 0.02)), 0.02, release=0.3)
    parts.append((last, 0.9))
    return s.lowpass(s.mix(*parts), 1800)


def thud(pitch=90.0, seconds=0.25, seed=1):
    return s.fade(s.mix(s.decay(s.tone(pitch * 1.8, seconds, "sine", 0.9, glide_to=pitch), 14),
                        s.decay(s.lowpass(s.noise(0.06, 0.5, seed=seed), 900), 60)), 0.001, 0.05)


def knock(pitch=500.0, seconds=0.18, seed=1):
    """Wood."""
    return s.fade(s.mix(s.decay(s.bandpass(s.noise(seconds, 1.2, seed=seed), pitch, 6.0), 30),
                        s.decay(s.tone(pitch, seconds, "sine", 0.4), 35)), 0.0005, 0.03)


def clang(pitch=420.0, seconds=0.9, bright=1.0):
    """Metal."""
    return s.fade(s.mix(s.partials(pitch, seconds, (1, 2.41, 3.86, 5.33, 6.9), (1, 0.6 * bright, 0.4 * bright,
                                                                              0.3 * bright, 0.2 * bright),
                                   (5, 7, 9, 12, 15), 0.5),
                        s.decay(s.highpass(s.noise(0.02, 0.4, seed=5), 3000), 200)), 0.0005, 0.2)


def rumble(seconds=1.0, pitch=55.0, seed=1, amp=0.6):
    """An engine or a motor: a low pulsing buzz with some noise."""
    n = s.samples(seconds)
    engine = s.tone(pitch, seconds, "saw", amp * 0.5, vibrato=(7.0, 0.03))
    chug = [0.7 + 0.3 * math.sin(s.TAU * pitch / 4 * i / s.RATE) for i in range(n)]
    body = [a * b for a, b in zip(engine, chug)]
    return s.mix(s.lowpass(body, pitch * 8), s.lowpass(s.noise(seconds, amp * 0.3, "brown", seed), 400))


def whine(seconds, f0, f1, amp=0.4, seed=1):
    """A motor spinning up or down (vacuum cleaner, drill)."""
    body = s.mix(s.tone(f0, seconds, "saw", amp * 0.5, glide_to=f1),
                 s.bandpass(s.noise(seconds, amp, "white", seed), (f0 + f1) * 1.5, 1.0))
    return s.lowpass(body, 5000)


def water(seconds=0.8, seed=1, amp=0.6):
    """Pouring or spraying water: filtered noise with bubbles."""
    rng = random.Random(seed)
    body = s.lowpass(s.highpass(s.noise(seconds, amp * 0.6, "white", seed), 500), 4500)
    drops = [(s.chirp(rng.uniform(600, 1400), rng.uniform(1500, 2600), 0.05, "sine", 0.25), rng.uniform(0, seconds - 0.05))
             for _ in range(int(seconds * 18))]
    return s.mix(body, *drops)


def scratch(seconds=0.3, centre=2500.0, rate=14.0, seed=1):
    """Crayons, brushes and erasers on paper: noise pulsing at a stroke rate."""
    body = s.bandpass(s.noise(seconds, 1.0, "white", seed), centre, 1.2)
    return s.envelope(s.tremolo(body, rate, 0.8), 0.02, release=0.08)


def tick(seed=1, pitch=2600.0):
    return s.fade(s.decay(s.bandpass(s.noise(0.04, 1.2, seed=seed), pitch, 5), 110), 0.0005, 0.01)


def boing(pitch=220.0, seconds=0.5):
    n = s.samples(seconds)
    out = [0.0] * n
    phase = 0.0
    for i in range(n):
        t = i / s.RATE
        f = pitch * (1.0 + 0.6 * math.exp(-t * 6) * math.sin(s.TAU * 9 * t))
        phase += s.TAU * f / s.RATE
        out[i] = 0.6 * math.sin(phase) * math.exp(-t * 4)
    return out


def page_flip(forward=True, seed=1):
    return s.mix(whoosh(0.22, 900 if forward else 2400, 2400 if forward else 900, seed, 0.6),
                 (click(1800, 0.04, seed), 0.16, 0.5))


def munch(bites=3, seed=1):
    return s.concat(*[s.decay(s.bandpass(s.noise(0.11, 1.0, seed=seed + k), 900 + 200 * k, 1.5), 25) +
                      s.silence(0.06) for k in range(bites)])


def rattle(seconds=0.5, rate=22.0, seed=1):
    body = s.highpass(s.noise(seconds, 0.8, "white", seed), 1800)
    n = len(body)
    return [v * (0.5 + 0.5 * math.copysign(1, math.sin(s.TAU * rate * i / s.RATE))) for i, v in enumerate(body[:n])]
