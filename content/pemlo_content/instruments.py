"""Twelve instrument timbres, each playable at fifteen pitches (two octaves of the major scale)."""

import math

from pemlo_content import sound as s

INSTRUMENTS = ("BASS_SLAP", "BASS_UPRIGHT", "CONGA", "FLUTE", "GLOCKENSPIEL", "HARP", "MARIMBA", "PIANO", "SNARE",
               "TRUMPET", "VIOLIN", "XYLOPHONE")
PITCHES = 15
_SCALE = (0, 2, 4, 5, 7, 9, 11)

# The octave each instrument plays in, as a MIDI note for pitch 1.
_BASE_NOTE = {"BASS_SLAP": 36, "BASS_UPRIGHT": 36, "CONGA": 48, "FLUTE": 72, "GLOCKENSPIEL": 84, "HARP": 60,
              "MARIMBA": 60, "PIANO": 60, "SNARE": 48, "TRUMPET": 60, "VIOLIN": 67, "XYLOPHONE": 72}


def midi_freq(note):
    return 440.0 * 2.0 ** ((note - 69) / 12.0)


def scale_note(base, index):
    """MIDI note of the index-th degree (0-based) of the major scale starting at base."""
    return base + 12 * (index // 7) + _SCALE[index % 7]


def pitch_freq(instrument, pitch):
    """Frequency of pitch 1..15 on an instrument."""
    if not 1 <= pitch <= PITCHES:
        raise ValueError("pitch must be 1..15")
    return midi_freq(scale_note(_BASE_NOTE[instrument], pitch - 1))


def note(instrument, freq, seconds=None, amp=0.6, seed=1):
    """One note of an instrument at a frequency."""
    name = instrument.upper()
    if name == "PIANO":
        length = seconds or 1.4
        out = s.partials(freq, length, (1, 2.001, 3.003, 4.007, 5.01, 6.02), (1, 0.45, 0.25, 0.12, 0.07, 0.04),
                         (2.2, 3.2, 4.4, 5.6, 7, 8.5), amp, attack=0.003)
        return s.fade(s.mix(out, (s.decay(s.noise(0.02, 0.08, "white", seed), 200), 0)), 0.002, 0.15)
    if name == "HARP":
        length = seconds or 1.5
        return s.fade(s.mix(s.pluck(freq, length, amp, 0.7, seed), s.partials(freq, length, (1,), (0.25,), (2.5,), amp)),
                      0.001, 0.2)
    if name == "GLOCKENSPIEL":
        length = seconds or 1.3
        return s.fade(s.partials(freq, length, (1, 2.76, 5.40, 8.93), (1, 0.35, 0.18, 0.08), (2.6, 6, 11, 18), amp), 0.001,
                      0.2)
    if name == "XYLOPHONE":
        length = seconds or 0.6
        return s.fade(s.partials(freq, length, (1, 3.93, 9.54), (1, 0.3, 0.1), (9, 22, 40), amp, attack=0.001), 0.001,
                      0.1)
    if name == "MARIMBA":
        length = seconds or 1.0
        return s.fade(s.partials(freq, length, (1, 4.0, 9.9), (1, 0.22, 0.06), (4.5, 14, 30), amp, attack=0.004), 0.001,
                      0.15)
    if name == "FLUTE":
        length = seconds or 1.0
        body = s.mix(s.tone(freq, length, "sine", amp * 0.8, vibrato=(5.0, 0.004)),
                     s.tone(freq * 2, length, "sine", amp * 0.15, vibrato=(5.0, 0.004)),
                     s.tone(freq * 3, length, "sine", amp * 0.05),
                     s.lowpass(s.noise(length, amp * 0.06, "white", seed), freq * 2))
        return s.envelope(body, attack=0.06, decay=0.1, sustain=0.85, release=0.18)
    if name == "VIOLIN":
        length = seconds or 1.1
        body = s.tone(freq, length, "saw", amp * 0.7, vibrato=(5.5, 0.006))
        body = s.lowpass(body, min(freq * 5, 5000), 0.9)
        return s.envelope(body, attack=0.09, decay=0.1, sustain=0.8, release=0.2)
    if name == "TRUMPET":
        length = seconds or 0.9
        n = s.samples(length)
        out = [0.0] * n
        attack = s.samples(0.04)
        for i in range(n):
            env = min(1.0, i / attack) * (1.0 if i < n - s.samples(0.12) else (n - i) / s.samples(0.12))
            bright = 0.25 + 0.75 * env
            p = s.TAU * freq * i / s.RATE
            v = 0.0
            for k in range(1, 9):
                if freq * k > s.RATE * 0.45:
                    break
                v += math.sin(p * k) * bright ** (k * 0.6) / k
            out[i] = v * env * amp * 0.6
        return out
    if name == "BASS_UPRIGHT":
        length = seconds or 1.2
        return s.fade(s.mix(s.pluck(freq, length, amp * 0.8, 0.25, seed),
                            s.decay(s.tone(freq, length, "sine", amp * 0.6), 3.0)), 0.004, 0.2)
    if name == "BASS_SLAP":
        length = seconds or 0.9
        click = s.decay(s.highpass(s.noise(0.03, amp * 0.5, "white", seed), 1500), 120)
        return s.fade(s.mix(s.pluck(freq, length, amp * 0.8, 0.95, seed), s.decay(s.tone(freq, length, "triangle", amp * 0.5),
                                                                                   4.0), click), 0.001, 0.2)
    if name == "CONGA":
        length = seconds or 0.5
        hit = s.decay(s.tone(freq * 1.5, length, "sine", amp, glide_to=freq), 9.0)
        slap = s.decay(s.bandpass(s.noise(0.05, amp * 0.8, "white", seed), freq * 4, 1.5), 70)
        return s.fade(s.mix(hit, slap), 0.001, 0.08)
    if name == "SNARE":
        length = seconds or 0.45
        body = s.decay(s.tone(freq * 2, length, "sine", amp * 0.6, glide_to=freq * 1.6), 20)
        rattle = s.decay(s.bandpass(s.noise(length, amp, "white", seed), 3000, 0.8), 14)
        return s.fade(s.mix(body, rattle), 0.001, 0.05)
    raise ValueError(f"unknown instrument '{instrument}'")


def instrument_note(instrument, pitch, seed=1):
    """Pitch 1..15 of an instrument, normalised: the notes of the match-up game."""
    return s.normalise(note(instrument, pitch_freq(instrument, pitch), seed=seed), 0.85)
