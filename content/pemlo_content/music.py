"""Two cheerful music loops, written as note lists and rendered with the instrument timbres.

A song is bars of chords (scale degrees of a major key); the bass plays the roots, an instrument
arpeggiates the chords, a melody instrument plays the tune, and a shaker and a soft kick keep
time. The render folds its tail back to the start, so the loop is seamless; each tune plays on
into its last beat, so the loop does not sag before it starts again.
"""

import functools

from pemlo_content import instruments, effects
from pemlo_content import sound as s

# Triads on each degree of the major scale, as semitones above the key's root.
_CHORDS = {1: (0, 4, 7), 2: (2, 5, 9), 4: (5, 9, 12), 5: (7, 11, 14), 6: (9, 12, 16)}

SONGS = {
    # A bouncy main theme: I V vi IV twice, melody on the marimba with a glockenspiel sparkle.
    "theme": {
        "tempo": 118, "key": 60, "bars": [1, 5, 6, 4, 1, 5, 4, 1], "arp": "HARP", "lead": "MARIMBA",
        "melody": [
            [(0, 4, 1), (1, 7, 1), (2, 9, 1), (3, 7, 1)], [(0, 7, 1.5), (1.5, 5, 0.5), (2, 4, 1), (3, 2, 1)],
            [(0, 0, 1), (1, 4, 1), (2, 9, 1.5), (3.5, 7, 0.5)], [(0, 5, 2), (2, 4, 1), (3, 2, 1)],
            [(0, 4, 1), (1, 7, 1), (2, 12, 1), (3, 11, 1)], [(0, 9, 1), (1, 7, 1), (2, 5, 1), (3, 4, 1)],
            [(0, 5, 1), (1, 9, 1), (2, 7, 1), (3, 2, 1)], [(0, 0, 2), (2, 4, 1), (3, 7, 1)],
        ],
    },
    # A gentle welcome: slower, flute over a soft harp.
    "welcome": {
        "tempo": 96, "key": 65, "bars": [1, 6, 4, 5, 1, 6, 2, 5], "arp": "HARP", "lead": "FLUTE",
        "melody": [
            [(0, 7, 2), (2, 9, 1), (3, 7, 1)], [(0, 4, 2), (2, 0, 2)], [(0, 5, 1), (1, 4, 1), (2, 2, 2)],
            [(0, -1, 2), (2, 2, 2)], [(0, 7, 2), (2, 9, 1), (3, 12, 1)], [(0, 11, 2), (2, 9, 2)],
            [(0, 9, 1), (1, 7, 1), (2, 5, 2)], [(0, 2, 2), (2, -1, 2)],
        ],
    },
}


@functools.lru_cache(maxsize=512)
def _note(instrument, midi, seconds):
    return tuple(instruments.note(instrument, instruments.midi_freq(midi), seconds, 0.6))


@functools.lru_cache(maxsize=8)
def _hit(kind):
    if kind == "kick":
        return tuple(effects.thud(70, 0.22, 1))
    return tuple(s.decay(s.highpass(s.noise(0.06, 0.5, "white", 9), 6000), 60))


def loop_seconds(name):
    """The length of a song's loop: its bars at its tempo."""
    song = SONGS[name]
    return len(song["bars"]) * 4 * 60.0 / song["tempo"]


def render(name):
    """The song as a seamless loop."""
    return list(_render(name))


@functools.lru_cache(maxsize=4)
def _render(name):
    song = SONGS[name]
    beat = 60.0 / song["tempo"]
    bar = beat * 4
    key = song["key"]
    parts = []
    for b, degree in enumerate(song["bars"]):
        start = b * bar
        chord = _CHORDS[degree]
        root = key + chord[0] - 24
        parts.append((list(_note("BASS_UPRIGHT", root, beat * 1.8)), start, 0.55))
        parts.append((list(_note("BASS_UPRIGHT", root + 7, beat * 1.8)), start + beat * 2, 0.45))
        for k in range(8):
            midi = key + chord[(k % 3) if k < 6 else 1] - 12 + (12 if k in (3, 7) else 0)
            parts.append((list(_note(song["arp"], midi, beat * 2)), start + k * beat / 2, 0.22))
        # Melody notes: (beat in the bar, semitones above the key's root, length in beats).
        for at, step, length in song["melody"][b]:
            midi = key + step
            parts.append((list(_note(song["lead"], midi, length * beat + 0.3)), start + at * beat, 0.5))
        for k in range(8):
            parts.append((list(_hit("shaker")), start + k * beat / 2, 0.25 if k % 2 else 0.15))
        for k in (0, 2):
            parts.append((list(_hit("kick")), start + k * beat, 0.5))
    length = loop_seconds(name)
    return tuple(s.normalise(s.fold_loop(s.mix(*parts), length), 0.8))
