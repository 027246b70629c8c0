"""Short animal-like calls: roars, barks, meows, tweets, hoots, trumpets, buzzes, croaks, songs.

A call is a few syllables of a voice: a harmonic tone whose pitch follows a contour, shaped by
one or two formant filters and mixed with breath noise. Each animal has a recipe in CALLS.
"""

import math
import random

from pemlo_content import effects
from pemlo_content import sound as s


def _contour(points, n):
    """Interpolates (time fraction, value) points over n samples."""
    values = [0.0] * n
    j = 0
    for i in range(n):
        t = i / max(1, n - 1)
        while j < len(points) - 2 and t > points[j + 1][0]:
            j += 1
        (t0, v0), (t1, v1) = points[j], points[j + 1]
        u = 0.0 if t1 == t0 else min(1.0, max(0.0, (t - t0) / (t1 - t0)))
        u = u * u * (3 - 2 * u)
        values[i] = v0 + (v1 - v0) * u
    return values


def voice(seconds, pitch, harmonics=8, formants=(), breath=0.0, rough=0.0, amp=0.7, loudness=None, seed=1):
    """One syllable. pitch and loudness are lists of (time fraction, value) points."""
    n = s.samples(seconds)
    freq = _contour(pitch, n)
    level = _contour(loudness or [(0, 0), (0.12, 1), (0.75, 0.8), (1, 0)], n)
    out = [0.0] * n
    phase = 0.0
    nyquist = s.RATE * 0.45
    for i in range(n):
        f = freq[i]
        if rough:
            f *= 1.0 + rough * math.sin(s.TAU * 31.0 * i / s.RATE)
        phase += s.TAU * f / s.RATE
        v = 0.0
        for k in range(1, harmonics + 1):
            if f * k > nyquist:
                break
            v += math.sin(phase * k) / k
        out[i] = v
    if breath:
        out = s.mix(out, s.gain(s.noise(seconds, 1.0, "pink", seed), breath))
    if formants:
        shaped = [0.0] * n
        for centre, q, g in formants:
            shaped = s.mix(shaped, s.gain(s.bandpass(out, centre, q), g))
        out = shaped
    peak = max((abs(v) for v in out), default=1.0) or 1.0
    return [v / peak * amp * l for v, l in zip(out, level)]


def syllables(parts):
    """Sounds one after another with gaps: [(sound, gap after)]."""
    out = []
    for sound, gap in parts:
        out.extend(sound)
        out.extend(s.silence(gap))
    return out


def roar(seed, pitch=110.0, seconds=1.1):
    return voice(seconds, [(0, pitch * 0.8), (0.3, pitch * 1.3), (1, pitch * 0.7)], 14, ((500, 1.2, 1.0), (1200, 2, 0.5)),
                 breath=0.6, rough=0.08, seed=seed, loudness=[(0, 0), (0.2, 1), (0.6, 0.9), (1, 0)])


def bark(seed, pitch=420.0, count=2):
    one = voice(0.16, [(0, pitch), (0.4, pitch * 1.25), (1, pitch * 0.7)], 10, ((900, 1.5, 1.0), (2200, 3, 0.4)),
                breath=0.3, seed=seed, loudness=[(0, 0), (0.1, 1), (1, 0)])
    return syllables([(one, 0.12)] * count)


def meow(seed, pitch=600.0, seconds=0.7):
    return voice(seconds, [(0, pitch * 0.9), (0.35, pitch * 1.35), (1, pitch * 0.75)], 10,
                 ((1000, 2.0, 1.0), (2600, 3.0, 0.6)), breath=0.08, seed=seed)


def tweet(seed, pitch=3200.0, count=4, length=0.08, gap=0.05):
    rng = random.Random(seed)
    parts = []
    for _ in range(count):
        f = pitch * rng.uniform(0.85, 1.15)
        parts.append((voice(length, [(0, f * 0.8), (0.5, f * 1.25), (1, f)], 2, seed=seed,
                            loudness=[(0, 0), (0.2, 1), (1, 0)], amp=0.6), gap * rng.uniform(0.6, 1.4)))
    return syllables(parts)


def caw(seed, pitch=700.0, count=3, length=0.28):
    one = voice(length, [(0, pitch), (0.5, pitch * 0.85), (1, pitch * 0.75)], 12, ((1300, 1.5, 1.0), (2800, 3, 0.6)),
                breath=0.45, rough=0.05, seed=seed)
    return syllables([(one, 0.14)] * count)


def hoot(seed, pitch=380.0, pattern=(0.35, 0.2, 0.5)):
    parts = []
    for k, length in enumerate(pattern):
        parts.append((voice(length, [(0, pitch * 1.05), (0.3, pitch), (1, pitch * 0.92)], 2, seed=seed,
                            breath=0.04, loudness=[(0, 0), (0.25, 1), (1, 0)]), 0.12))
    return syllables(parts)


def trumpet_call(seed, pitch=520.0):
    return voice(1.2, [(0, pitch * 0.8), (0.25, pitch * 1.3), (0.8, pitch * 1.2), (1, pitch * 0.9)], 16,
                 ((900, 1.2, 1.0), (2000, 2.5, 0.6)), breath=0.3, rough=0.04, seed=seed)


def buzz(seed, pitch=230.0, seconds=1.0):
    body = s.tone(pitch, seconds, "saw", 0.6, vibrato=(9.0, 0.05))
    body = s.tremolo(s.bandpass(body, 900, 0.9), 4.0, 0.4)
    return s.envelope(s.normalise(body, 0.7), 0.08, release=0.2)


def chirrup(seed, pitch=4200.0, seconds=1.2, rate=28.0, groups=3):
    """Crickets: fast pulses in groups."""
    n = s.samples(seconds)
    out = [0.0] * n
    group = seconds / groups
    for i in range(n):
        t = i / s.RATE
        in_group = (t % group) < group * 0.55
        pulse = 0.5 + 0.5 * math.sin(s.TAU * rate * t)
        out[i] = math.sin(s.TAU * pitch * t) * (pulse**3 if in_group else 0.0) * 0.5
    return s.fade(out, 0.01, 0.05)


def croak(seed, pitch=150.0, count=2):
    one = voice(0.3, [(0, pitch), (1, pitch * 0.9)], 12, ((700, 2, 1.0),), rough=0.25, breath=0.2, seed=seed)
    return syllables([(s.tremolo(one, 28, 0.7), 0.1)] * count)


def trill(seed, pitch=2600.0, seconds=0.9):
    return s.fade(s.tremolo(s.tone(pitch, seconds, "sine", 0.5, vibrato=(12, 0.03)), 22, 0.9), 0.02, 0.1)


def hiss(seed, seconds=0.9):
    # Kept under 7 kHz: hiss above it comes back from the Vorbis encoder louder than it went in.
    body = s.lowpass(s.highpass(s.noise(seconds, 0.8, "white", seed), 2500), 7000)
    return s.envelope(body, 0.15, release=0.3)


def grunt(seed, pitch=90.0, count=2, length=0.35):
    one = voice(length, [(0, pitch), (0.4, pitch * 1.1), (1, pitch * 0.8)], 16, ((400, 1.2, 1.0), (900, 2, 0.5)),
                breath=0.5, rough=0.1, seed=seed)
    return syllables([(one, 0.15)] * count)


def laugh(seed, pitch=620.0, count=6):
    parts = []
    for k in range(count):
        f = pitch * (1 + 0.06 * k)
        parts.append((voice(0.12, [(0, f), (0.5, f * 1.2), (1, f * 0.9)], 8, ((1100, 2, 1),), breath=0.2, seed=seed + k),
                      0.05))
    return syllables(parts)


def whoop(seed, pitch=300.0):
    return voice(0.9, [(0, pitch), (1, pitch * 3.2)], 8, ((900, 1.2, 1),), breath=0.15, seed=seed)


def chatter(seed, pitch=1400.0, count=7):
    rng = random.Random(seed)
    parts = []
    for _ in range(count):
        f = pitch * rng.uniform(0.8, 1.25)
        parts.append((voice(0.07, [(0, f), (0.5, f * 1.3), (1, f)], 6, ((2000, 2, 1),), breath=0.1, seed=seed), 0.04))
    return syllables(parts)


def squeak(seed, pitch=5000.0, count=3):
    one = voice(0.06, [(0, pitch), (0.5, pitch * 1.2), (1, pitch * 0.9)], 2, amp=0.5, seed=seed,
                loudness=[(0, 0), (0.2, 1), (1, 0)])
    return syllables([(one, 0.07)] * count)


def whale_song(seed, pitch=140.0):
    a = voice(1.1, [(0, pitch), (0.4, pitch * 1.8), (1, pitch * 1.2)], 4, breath=0.05, seed=seed,
              loudness=[(0, 0), (0.3, 1), (0.8, 0.8), (1, 0)])
    b = voice(0.8, [(0, pitch * 1.6), (1, pitch * 0.9)], 4, seed=seed, loudness=[(0, 0), (0.3, 1), (1, 0)])
    return s.echo(syllables([(a, 0.1), (b, 0.0)]), 0.22, 0.3, 3)


def dolphin(seed):
    clicks = syllables([(effects.click(3200, 0.015, seed + k), 0.02) for k in range(8)])
    whistle = voice(0.5, [(0, 5000), (0.5, 8000), (1, 6000)], 1, seed=seed, amp=0.4)
    return s.concat(clicks, whistle)


def chest_beat(seed, count=5):
    return syllables([(effects.thud(70, 0.14, seed + k), 0.05) for k in range(count)])


def honk(seed, pitch=320.0, count=2):
    one = voice(0.25, [(0, pitch), (1, pitch * 0.95)], 12, ((800, 2.5, 1), (1800, 3, 0.5)), breath=0.1, seed=seed)
    return syllables([(one, 0.12)] * count)


def clatter(seed, count=10):
    return syllables([(effects.knock(900 + (k % 3) * 120, 0.05, seed + k), 0.03) for k in range(count)])


def boom(seed, pitch=70.0, count=3):
    one = voice(0.45, [(0, pitch), (1, pitch * 0.95)], 4, breath=0.05, seed=seed, loudness=[(0, 0), (0.4, 1), (1, 0)])
    return syllables([(one, 0.25)] * count)


def snort(seed):
    return s.concat(s.envelope(s.bandpass(s.noise(0.25, 1.0, "pink", seed), 500, 1.0), 0.02, release=0.1), s.silence(0.1),
                    grunt(seed, 80, 1, 0.4))


def screech(seed, pitch=1800.0):
    return voice(0.8, [(0, pitch), (0.2, pitch * 1.3), (1, pitch * 0.8)], 10, ((2500, 2, 1), (4000, 3, 0.5)),
                 breath=0.35, rough=0.04, seed=seed)


def rattle_call(seed):
    return effects.rattle(0.8, 20, seed)


def hum(seed, pitch=220.0):
    return voice(0.9, [(0, pitch * 0.95), (0.5, pitch * 1.05), (1, pitch)], 6, ((400, 1.2, 1),), seed=seed)


def yip(seed, pitch=900.0, count=3):
    one = voice(0.12, [(0, pitch), (0.3, pitch * 1.5), (1, pitch * 0.9)], 8, ((1600, 2, 1),), breath=0.15, seed=seed)
    return syllables([(one, 0.1)] * count)


def spit(seed):
    return s.concat(effects.pop(True, 500), s.silence(0.08), effects.water(0.3, seed, 0.4))


# Each animal's call: (maker, arguments after the seed).
CALLS = {
    "lion": (roar, (110.0,)), "tasmanian_devil": (roar, (200.0, 0.8)), "moon_bear": (roar, (140.0, 0.9)),
    "cheetah": (tweet, (1500.0, 3, 0.12, 0.15)), "caracal": (meow, (420.0, 0.6)), "cat": (meow, (620.0,)),
    "dog": (bark, (420.0, 2)), "seal": (bark, (300.0, 3)), "hyena": (laugh, (620.0, 7)), "fennec_fox": (yip, (1100.0, 3)),
    "elephant": (trumpet_call, (520.0,)), "zebra": (honk, (600.0, 3)), "hippo": (grunt, (85.0, 3)),
    "rhino": (snort, ()), "camel": (grunt, (120.0, 1, 0.9)), "llama": (hum, (240.0,)), "gorilla": (chest_beat, (6,)),
    "macaque": (chatter, (1500.0, 7)), "long_tailed_macaque": (chatter, (1500.0, 7)),
    "proboscis_monkey": (honk, (240.0, 2)), "lemur": (meow, (500.0, 0.9)), "ringtailed_lemur": (meow, (500.0, 0.9)),
    "meerkat": (squeak, (3000.0, 4)), "asian_shrew": (squeak, (6000.0, 5)), "palm_civet": (grunt, (160.0, 2, 0.25)),
    "dog_faced_fruit_bat": (squeak, (4500.0, 3)), "fruit_bat": (squeak, (4500.0, 3)), "vampire_bat": (squeak, (7000.0, 4)),
    "smooth_coated_otter": (squeak, (2500.0, 4)), "otter": (squeak, (2500.0, 4)), "chipmunk": (squeak, (3800.0, 5)),
    "siberian_chipmunk": (squeak, (3800.0, 5)), "porcupine": (rattle_call, ()), "malayan_porcupine": (rattle_call, ()),
    "tanuki": (meow, (800.0, 0.5)), "red_panda": (squeak, (2000.0, 3)), "capybara": (hum, (300.0,)),
    "rabbit": (squeak, (3500.0, 2)), "kangaroo": (grunt, (150.0, 3, 0.2)), "wombat": (grunt, (110.0, 2, 0.25)),
    "platypus": (grunt, (200.0, 2, 0.2)), "sloth": (hum, (600.0,)), "oryx": (snort, ()), "binturong": (grunt, (130.0, 2)),
    "honey_bee": (buzz, (230.0,)), "cricket": (chirrup, (4200.0,)), "sparrow": (tweet, (3600.0, 5)),
    "weaver": (tweet, (3000.0, 7, 0.06, 0.03)), "asian_koel": (whoop, (500.0,)), "crow": (caw, (650.0, 3)),
    "seagull": (caw, (1100.0, 4, 0.22)), "kea": (caw, (1400.0, 2, 0.3)), "owl": (hoot, (380.0,)),
    "golden_pheasant": (caw, (1000.0, 2, 0.18)), "toucan": (croak, (300.0, 3)), "hornbill": (honk, (350.0, 3)),
    "philippine_eagle": (screech, (1800.0,)), "kakapo": (boom, (70.0, 3)), "shoebill": (clatter, (12,)),
    "emu": (boom, (90.0, 4)), "kiwi": (whoop, (1200.0,)), "lyrebird": (tweet, (2400.0, 9, 0.1, 0.04)),
    "dolphin": (dolphin, ()), "whale": (whale_song, (140.0,)), "humpback_whale": (whale_song, (140.0,)),
    "king_cobra": (hiss, ()), "anaconda": (hiss, (1.1,)), "estuarine_crocodile": (grunt, (60.0, 2, 0.6)),
    "estaurine_crocodile": (grunt, (60.0, 2, 0.6)), "hippopotamus": (grunt, (85.0, 3)), "rhinoceros": (snort, ()),
    "crocodile": (grunt, (60.0, 2, 0.6)), "galapagos_tortoise": (grunt, (100.0, 1, 0.7)),
    "tortoise": (grunt, (100.0, 1, 0.7)), "poison_dart_frog": (trill, (2600.0,)), "komodo_dragon": (hiss, (0.7,)),
    "chameleon": (hiss, (0.4,)), "piranha": (croak, (250.0, 3)), "archerfish": (spit, ()),
    "redback_spider": (squeak, (8000.0, 2)),
}


def animal_call(animal, seed=1):
    """An animal's call, normalised, with soft ends."""
    if animal not in CALLS:
        raise KeyError(f"no call for '{animal}'")
    maker, args = CALLS[animal]
    return s.fade(s.normalise(maker(seed, *args), 0.85), 0.005, 0.05)
