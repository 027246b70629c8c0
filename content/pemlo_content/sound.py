"""Sound synthesis in plain Python: tones, chirps, noise bursts, envelopes, filters, mixing.

A sound is a list of float samples in -1..1 at RATE samples per second, mono. Every random
source takes a seed, so the same call always gives the same samples.
"""

import array
import io
import math
import random
import struct
import sys

RATE = 22050
TAU = 2.0 * math.pi
# Loudness of each kind of sound in LUFS (as `loudness` measures it). Voices lead; effects sit
# under them; loops and music lie well under them, so speech stays clear over a game's sounds.
LEVELS = {"voice": -16.0, "effect": -19.0, "loop": -22.0, "music": -23.0}


def samples(seconds):
    return max(0, int(round(seconds * RATE)))


def silence(seconds):
    return [0.0] * samples(seconds)


def duration(sound):
    return len(sound) / RATE


# ---------------------------------------------------------------- sources


def _wave(kind):
    if kind == "sine":
        return math.sin
    if kind == "triangle":
        return lambda p: (2.0 / math.pi) * math.asin(math.sin(p))
    if kind == "square":
        # Soft-edged square: fewer harsh harmonics at a low sample rate.
        return lambda p: math.tanh(4.0 * math.sin(p))
    if kind == "saw":
        # Band-limited enough for effects: the first six harmonics.
        return lambda p: sum(math.sin(p * k) / k for k in range(1, 7)) * 0.55
    raise ValueError(f"unknown wave '{kind}'")


def tone(freq, seconds, wave="sine", amp=0.5, vibrato=None, glide_to=None, curve="exp"):
    """A steady or gliding tone. vibrato = (rate Hz, depth as a fraction of the frequency)."""
    n = samples(seconds)
    fn = _wave(wave)
    out = [0.0] * n
    phase = 0.0
    f_end = freq if glide_to is None else glide_to
    for i in range(n):
        t = i / n if n else 0.0
        if f_end == freq:
            f = freq
        elif curve == "exp":
            f = freq * (f_end / freq) ** t
        else:
            f = freq + (f_end - freq) * t
        if vibrato:
            f *= 1.0 + vibrato[1] * math.sin(TAU * vibrato[0] * i / RATE)
        phase += TAU * f / RATE
        out[i] = amp * fn(phase)
    return out


def chirp(f0, f1, seconds, wave="sine", amp=0.5):
    """A quick sweep from f0 to f1 with a plucked envelope: blips, pops, boops."""
    return envelope(tone(f0, seconds, wave, amp, glide_to=f1), attack=0.004, release=seconds * 0.6)


def partials(freq, seconds, ratios, amps, decays, amp=0.5, attack=0.002):
    """A struck sound: sine partials at freq x ratio, each with its own exponential decay (per second)."""
    n = samples(seconds)
    out = [0.0] * n
    nyquist = RATE * 0.45
    for ratio, a, d in zip(ratios, amps, decays):
        f = freq * ratio
        if f >= nyquist:
            continue
        w = TAU * f / RATE
        k = math.exp(-d / RATE)
        level = a * amp
        for i in range(n):
            out[i] += level * math.sin(w * i)
            level *= k
    attack_n = max(1, samples(attack))
    for i in range(min(n, attack_n)):
        out[i] *= i / attack_n
    return out


def noise(seconds, amp=0.5, colour="white", seed=1):
    """White, pink (softer) or brown (rumbling) noise."""
    rng = random.Random(seed)
    n = samples(seconds)
    if colour == "white":
        return [amp * (rng.random() * 2.0 - 1.0) for _ in range(n)]
    out = [0.0] * n
    if colour == "brown":
        v = 0.0
        for i in range(n):
            v = v * 0.98 + (rng.random() * 2.0 - 1.0) * 0.2
            out[i] = amp * v * 2.2
        return out
    b0 = b1 = b2 = 0.0
    for i in range(n):
        w = rng.random() * 2.0 - 1.0
        b0 = 0.997 * b0 + 0.029591 * w
        b1 = 0.985 * b1 + 0.032534 * w
        b2 = 0.950 * b2 + 0.048056 * w
        out[i] = amp * (b0 + b1 + b2 + 0.1848 * w) * 2.5
    return out


def pluck(freq, seconds, amp=0.5, brightness=0.5, seed=1):
    """A plucked string (Karplus-Strong): harps and basses. brightness 0..1."""
    rng = random.Random(seed)
    period = max(2, int(round(RATE / freq)))
    buf = [rng.random() * 2.0 - 1.0 for _ in range(period)]
    # Pre-smoothing the excitation makes darker strings.
    for _ in range(int((1.0 - brightness) * 4)):
        buf = [(buf[i] + buf[i - 1]) * 0.5 for i in range(period)]
    n = samples(seconds)
    out = [0.0] * n
    damping = 0.4985 + 0.0014 * brightness
    idx = 0
    for i in range(n):
        cur = buf[idx]
        nxt = buf[(idx + 1) % period]
        buf[idx] = (cur + nxt) * damping
        out[i] = cur * amp
        idx = (idx + 1) % period
    return out


# ---------------------------------------------------------------- shaping


def envelope(sound, attack=0.01, decay=0.0, sustain=1.0, release=0.05):
    """Attack-decay-sustain-release over the sound's own length."""
    n = len(sound)
    a, d, r = samples(attack), samples(decay), samples(release)
    out = list(sound)
    for i in range(n):
        if i < a:
            g = i / a
        elif i < a + d:
            g = 1.0 - (1.0 - sustain) * (i - a) / d
        else:
            g = sustain
        if i >= n - r and r:
            g *= (n - i) / r
        out[i] *= g
    return out


def decay(sound, rate):
    """Exponential fade, rate per second."""
    k = math.exp(-rate / RATE)
    g = 1.0
    out = list(sound)
    for i in range(len(out)):
        out[i] *= g
        g *= k
    return out


def fade(sound, fade_in=0.005, fade_out=0.02):
    return envelope(sound, attack=fade_in, release=fade_out)


def tremolo(sound, rate, depth):
    return [s * (1.0 - depth * 0.5 * (1.0 + math.sin(TAU * rate * i / RATE))) for i, s in enumerate(sound)]


def lowpass(sound, cutoff, resonance=0.707):
    return _biquad(sound, "low", cutoff, resonance)


def highpass(sound, cutoff, resonance=0.707):
    return _biquad(sound, "high", cutoff, resonance)


def bandpass(sound, centre, q=2.0):
    return _biquad(sound, "band", centre, q)


def _biquad(sound, kind, freq, q):
    return _biquad_stateful(sound, kind, freq, q, None)[0]


def sweep_filter(sound, f0, f1, kind="band", q=2.0, block=256):
    """A filter whose frequency glides from f0 to f1 (whooshes, wah)."""
    out = []
    n = len(sound)
    state = None
    for start in range(0, n, block):
        t = start / max(1, n)
        f = f0 * (f1 / f0) ** t
        chunk, state = _biquad_stateful(sound[start:start + block], kind, f, q, state)
        out.extend(chunk)
    return out


def _biquad_stateful(sound, kind, freq, q, state):
    freq = min(freq, RATE * 0.45)
    w = TAU * freq / RATE
    alpha = math.sin(w) / (2.0 * q)
    cw = math.cos(w)
    if kind == "low":
        b0, b1, b2 = (1 - cw) / 2, 1 - cw, (1 - cw) / 2
    elif kind == "high":
        b0, b1, b2 = (1 + cw) / 2, -(1 + cw), (1 + cw) / 2
    else:
        b0, b1, b2 = alpha, 0.0, -alpha
    a0, a1, a2 = 1 + alpha, -2 * cw, 1 - alpha
    b0, b1, b2, a1, a2 = b0 / a0, b1 / a0, b2 / a0, a1 / a0, a2 / a0
    x1, x2, y1, y2 = state or (0.0, 0.0, 0.0, 0.0)
    out = [0.0] * len(sound)
    for i, x in enumerate(sound):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out, (x1, x2, y1, y2)


def echo(sound, delay=0.12, feedback=0.35, repeats=3):
    d = samples(delay)
    out = list(sound) + [0.0] * (d * repeats)
    for k in range(1, repeats + 1):
        g = feedback**k
        off = d * k
        for i, s in enumerate(sound):
            out[i + off] += s * g
    return out


def gain(sound, factor):
    return [s * factor for s in sound]


def normalise(sound, peak=0.89):
    top = max((abs(s) for s in sound), default=0.0)
    if top <= 1e-9:
        return list(sound)
    return gain(sound, peak / top)


def _k_weighting(rate):
    """The two loudness pre-filters (a high shelf for the head, a low cut) as biquads at rate."""
    k = math.tan(math.pi * 1681.974450955533 / rate)
    vh = 10.0 ** (3.999843853973347 / 20.0)
    vb = vh**0.4996667741545416
    q = 0.7071752369554196
    a0 = 1.0 + k / q + k * k
    shelf = ((vh + vb * k / q + k * k) / a0, 2.0 * (k * k - vh) / a0, (vh - vb * k / q + k * k) / a0,
             2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    k = math.tan(math.pi * 38.13547087602444 / rate)
    q = 0.5003270373238773
    a0 = 1.0 + k / q + k * k
    low_cut = (1.0, -2.0, 1.0, 2.0 * (k * k - 1.0) / a0, (1.0 - k / q + k * k) / a0)
    return shelf, low_cut


def _filtered(sound, coefficients):
    b0, b1, b2, a1, a2 = coefficients
    x1 = x2 = y1 = y2 = 0.0
    out = [0.0] * len(sound)
    for i, x in enumerate(sound):
        y = b0 * x + b1 * x1 + b2 * x2 - a1 * y1 - a2 * y2
        x2, x1, y2, y1 = x1, x, y1, y
        out[i] = y
    return out


def loudness(sound, rate=RATE):
    """Integrated loudness in LUFS (K-weighted, 400 ms blocks every 100 ms, gated at -70 and -10 LU).

    Sounds shorter than one block count as one block padded with silence, so a short blip
    measures as the ear hears it: softer than the same level held. -70 for silence."""
    shelf, low_cut = _k_weighting(rate)
    weighted = _filtered(_filtered(sound, shelf), low_cut)
    block, hop = int(round(0.4 * rate)), int(round(0.1 * rate))
    weighted += [0.0] * max(0, block - len(weighted))
    prefix = [0.0]
    total = 0.0
    for v in weighted:
        total += v * v
        prefix.append(total)
    powers = [(prefix[start + block] - prefix[start]) / block for start in range(0, len(weighted) - block + 1, hop)]

    def lufs(power):
        return -0.691 + 10.0 * math.log10(power) if power > 0 else -float("inf")

    gated = [p for p in powers if lufs(p) > -70.0]
    if not gated:
        return -70.0
    relative = lufs(sum(gated) / len(gated)) - 10.0
    gated = [p for p in gated if lufs(p) > relative]
    return max(-70.0, lufs(sum(gated) / len(gated)))


def peak(sound):
    return max((abs(v) for v in sound), default=0.0)


def limit(sound, ceiling=0.8, attack=0.002, release=0.06):
    """Turns the gain down smoothly around the samples above ceiling, so none passes it."""
    need = {}
    for i, v in enumerate(sound):
        if abs(v) > ceiling:
            need[i] = ceiling / abs(v)
    if not need:
        return list(sound)
    n = len(sound)
    held = [1.0] * n
    hold = max(1, samples(attack))
    for i, g in need.items():
        for j in range(max(0, i - hold), min(n, i + hold + 1)):
            if g < held[j]:
                held[j] = g
    # Falls over the attack time before a peak and recovers over the release time after it.
    gains = list(held)
    step = 1.0 / hold
    for i in range(n - 2, -1, -1):
        gains[i] = min(gains[i], gains[i + 1] + step)
    back = math.exp(-1.0 / max(1, samples(release)))
    g = 1.0
    for i in range(n):
        g = min(gains[i], 1.0 - (1.0 - g) * back)
        gains[i] = g
    return [min(ceiling, max(-ceiling, v * g)) for v, g in zip(sound, gains)]


def level(sound, target, ceiling=0.8, limit_db=0.0):
    """The sound at a loudness of target LUFS. Peaks above ceiling are limited by at most limit_db
    (voices keep their level), beyond that the whole sound is turned down instead."""
    now = loudness(sound)
    if now <= -70.0:
        return list(sound)
    g = 10.0 ** ((target - now) / 20.0)
    top = peak(sound) * g
    allowed = ceiling * 10.0 ** (limit_db / 20.0)
    if top > allowed:
        g *= allowed / top
    out = gain(sound, g)
    if peak(out) > ceiling:
        out = limit(out, ceiling)
        # Limiting took a little off the level: give it back once, within the same ceiling.
        again = loudness(out)
        if limit_db > 0 and again < target - 0.2:
            out = limit(gain(out, min(10.0 ** ((target - again) / 20.0), 10.0 ** (limit_db / 20.0))), ceiling)
    return out


def soft_clip(sound):
    return [math.tanh(s) for s in sound]


# ---------------------------------------------------------------- combining


def mix(*parts):
    """Adds sounds; each part is a sound or (sound, start seconds, gain)."""
    placed = []
    for part in parts:
        if isinstance(part, tuple):
            sound, start = part[0], part[1]
            g = part[2] if len(part) > 2 else 1.0
        else:
            sound, start, g = part, 0.0, 1.0
        placed.append((sound, samples(start), g))
    length = max((off + len(s) for s, off, _ in placed), default=0)
    out = [0.0] * length
    for sound, off, g in placed:
        for i, s in enumerate(sound):
            out[off + i] += s * g
    return out


def concat(*sounds):
    out = []
    for s in sounds:
        out.extend(s)
    return out


def repeat(sound, times, gap=0.0):
    return concat(*[sound + silence(gap) for _ in range(times)])


def pad_to(sound, seconds):
    n = samples(seconds)
    return list(sound[:n]) + [0.0] * max(0, n - len(sound))


def fold_loop(sound, length_seconds):
    """A loop of exactly length_seconds: whatever rings past the end is added onto the start,
    as it would be when the loop plays again (music)."""
    n = samples(length_seconds)
    body = list(sound[:n]) + [0.0] * max(0, n - len(sound))
    for i, s in enumerate(sound[n:]):
        body[i % n] += s
    return body


def crossfade_loop(sound, length_seconds, crossfade=0.08):
    """A loop of exactly length_seconds from a longer steady sound (engines, hums): its start is
    blended with what follows the end, so the seam is continuous."""
    n = samples(length_seconds)
    cf = min(samples(crossfade), n // 3, max(0, len(sound) - n))
    body = list(sound[:n]) + [0.0] * max(0, n - len(sound))
    for i in range(cf):
        t = i / cf
        body[i] = sound[i] * t + sound[n + i] * (1.0 - t)
    return body


# ---------------------------------------------------------------- files


def wav_bytes(sound, rate=RATE):
    """16-bit PCM mono WAV."""
    pcm = array.array("h", (int(round(max(-1.0, min(1.0, s)) * 32767)) for s in sound))
    if pcm.itemsize != 2:
        raise RuntimeError("16-bit samples expected")
    # WAV is little-endian; array writes in the machine's own order.
    data = pcm.tobytes() if sys.byteorder == "little" else _swap(pcm)
    out = io.BytesIO()
    out.write(b"RIFF")
    out.write(struct.pack("<I", 36 + len(data)))
    out.write(b"WAVEfmt ")
    out.write(struct.pack("<IHHIIHH", 16, 1, 1, rate, rate * 2, 2, 16))
    out.write(b"data")
    out.write(struct.pack("<I", len(data)))
    out.write(data)
    return out.getvalue()


def _swap(pcm):
    swapped = array.array("h", pcm)
    swapped.byteswap()
    return swapped.tobytes()


def read_wav(data):
    """Samples of a 16-bit PCM WAV (mono, or the first channel), and its rate."""
    if data[:4] != b"RIFF" or data[8:12] != b"WAVE":
        raise ValueError("not a WAV file")
    pos, rate, channels, body = 12, RATE, 1, None
    while pos + 8 <= len(data):
        chunk, size = data[pos:pos + 4], struct.unpack("<I", data[pos + 4:pos + 8])[0]
        if chunk == b"fmt ":
            _, channels, rate, _, _, bits = struct.unpack("<HHIIHH", data[pos + 8:pos + 24])
            if bits != 16:
                raise ValueError("only 16-bit WAV is read")
        elif chunk == b"data":
            # Streamed WAVs (espeak-ng on a pipe) give 0 or -1 as the size: take the rest.
            end = len(data) if size in (0, 0xFFFFFFFF) or pos + 8 + size > len(data) else pos + 8 + size
            body = data[pos + 8:end]
            break
        pos += 8 + size + (size & 1)
    if body is None:
        raise ValueError("WAV file without data")
    pcm = array.array("h")
    pcm.frombytes(body[: len(body) // 2 * 2])
    if sys.byteorder != "little":
        pcm.byteswap()
    return [v / 32768.0 for v in pcm[::channels]], rate


def resample(sound, from_rate, to_rate=RATE):
    if from_rate == to_rate:
        return list(sound)
    ratio = from_rate / to_rate
    n = int(len(sound) / ratio)
    out = [0.0] * n
    last = len(sound) - 1
    for i in range(n):
        x = i * ratio
        k = int(x)
        f = x - k
        out[i] = sound[k] * (1 - f) + sound[min(k + 1, last)] * f
    return out


def trim_silence(sound, threshold=0.01, keep=0.03):
    start = next((i for i, s in enumerate(sound) if abs(s) > threshold), 0)
    end = len(sound) - next((i for i, s in enumerate(reversed(sound)) if abs(s) > threshold), 0)
    k = samples(keep)
    return sound[max(0, start - k):min(len(sound), end + k)]
