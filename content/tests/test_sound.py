"""Tests of the sounds against tools we did not write: Python's wave module, ffmpeg's decoder and
its ebur128 meter, ffprobe. They also "listen" to one clip of each kind by its spectrum."""

import cmath
import math
import os
import shutil
import struct
import sys
import tempfile
import unittest
import wave

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.dirname(HERE))

import check  # noqa: E402
from builtin import clips  # noqa: E402
from tests import scratch_dir  # noqa: E402
from pemlo_content import encode, instruments, sound, video  # noqa: E402

RATE = sound.RATE


def sine(freq, seconds, amp):
    return [amp * math.sin(2 * math.pi * freq * i / RATE) for i in range(int(seconds * RATE))]


def read_with_wave(data):
    path = os.path.join(tempfile.gettempdir(), f"pemlo-wave-{os.getpid()}.wav")
    with open(path, "wb") as f:
        f.write(data)
    try:
        with wave.open(path, "rb") as w:
            params = (w.getnchannels(), w.getsampwidth(), w.getframerate())
            raw = w.readframes(w.getnframes())
    finally:
        os.remove(path)
    return params, [v / 32767 for v in struct.unpack(f"<{len(raw) // 2}h", raw)]


def spectrum(samples, size=1024):
    """Mean power spectrum over frames of size (a plain radix-2 FFT with a Hann window): [(Hz, power)]."""
    window = [0.5 - 0.5 * math.cos(2 * math.pi * i / size) for i in range(size)]

    def fft(x):
        n = len(x)
        if n == 1:
            return x
        even, odd = fft(x[0::2]), fft(x[1::2])
        out = [0j] * n
        for k in range(n // 2):
            t = cmath.exp(-2j * math.pi * k / n) * odd[k]
            out[k], out[k + n // 2] = even[k] + t, even[k] - t
        return out

    power = [0.0] * (size // 2)
    frames = 0
    for start in range(0, len(samples) - size + 1, size // 2):
        bins = fft([complex(samples[start + i] * window[i]) for i in range(size)])
        for k in range(size // 2):
            power[k] += abs(bins[k]) ** 2
        frames += 1
    return [(k * RATE / size, p / max(1, frames)) for k, p in enumerate(power)]


def band_share(spec, low, high):
    total = sum(p for _, p in spec) or 1.0
    return sum(p for f, p in spec if low <= f < high) / total


def flatness(spec, low=100, high=8000):
    """Geometric over arithmetic mean of the power in a band: near 1 for noise, small for tones and speech."""
    values = [max(p, 1e-20) for f, p in spec if low <= f < high]
    return math.exp(sum(math.log(v) for v in values) / len(values)) / (sum(values) / len(values))


def strongest(spec, low=50, high=10000):
    return max((p, f) for f, p in spec if low <= f < high)[1]


class WavTest(unittest.TestCase):
    def test_written_samples_are_the_sine_meant(self):
        tone = sine(441, 0.1, 0.5)
        params, samples = read_with_wave(sound.wav_bytes(tone))
        self.assertEqual(params, (1, 2, RATE))
        self.assertEqual(len(samples), len(tone))
        self.assertLess(max(abs(a - b) for a, b in zip(samples, tone)), 2 / 32767)
        # A quarter period in: the first peak, positive.
        self.assertAlmostEqual(samples[RATE // 441 // 4], 0.5, delta=0.01)

    def test_reader_reads_what_the_wave_module_writes(self):
        tone = sine(1000, 0.05, 0.25)
        path = os.path.join(tempfile.gettempdir(), f"pemlo-wave-in-{os.getpid()}.wav")
        with wave.open(path, "wb") as w:
            w.setnchannels(1)
            w.setsampwidth(2)
            w.setframerate(16000)
            w.writeframes(struct.pack(f"<{len(tone)}h", *(int(round(v * 32767)) for v in tone)))
        with open(path, "rb") as f:
            data = f.read()
        os.remove(path)
        samples, rate = sound.read_wav(data)
        self.assertEqual(rate, 16000)
        self.assertLess(max(abs(a - b) for a, b in zip(samples, tone)), 2 / 32767)


class LevelTest(unittest.TestCase):
    """Our loudness meter and levelling, measured by ffmpeg's ebur128 after a real encode."""

    def setUp(self):
        self.folder = scratch_dir("content-level")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def ffmpeg_measure(self, samples, name="x"):
        path = os.path.join(self.folder, f"{name}.ogg")
        with open(path, "wb") as f:
            f.write(encode.ogg(samples))
        return check.measure(path)

    def test_levelled_sounds_measure_at_their_target(self):
        cases = [
            ("voice-like tone", sine(300, 1.5, 0.05), -16.0, 6.0),
            ("short blip", sound.envelope(sine(988, 0.09, 0.9), 0.003, release=0.05), -19.0, 3.0),
            ("loud noise", sound.noise(1.0, 1.0, "pink", seed=4), -19.0, 3.0),
            ("quiet hum", sine(110, 2.0, 0.01), -23.0, 0.0),
        ]
        for what, samples, target, limit_db in cases:
            with self.subTest(what):
                levelled = sound.level(samples, target, limit_db=limit_db)
                self.assertLessEqual(sound.peak(levelled), 0.8 + 1e-9)
                self.assertAlmostEqual(sound.loudness(levelled), target, delta=0.3)
                measured = self.ffmpeg_measure(levelled)
                self.assertAlmostEqual(measured["lufs"], target, delta=0.7)
                self.assertEqual(check.level_problems(what, measured, "voice" if target == -16 else "effect"), [])

    def test_full_scale_noise_fails_the_level_check(self):
        # What every clip was when the samples were written byte-swapped.
        measured = self.ffmpeg_measure(sound.noise(1.0, 1.0, seed=2))
        problems = "\n".join(check.level_problems("VO_X", measured, "voice"))
        self.assertIn("LUFS, a voice lies in", problems)
        swapped = self.ffmpeg_measure([v * 3.0 for v in sine(440, 1.0, 0.5)])
        self.assertIn("samples at full scale", "\n".join(check.level_problems("X", swapped, "effect")))

    def test_short_clips_decode_to_their_exact_length(self):
        for seconds in (0.08, 0.2, 0.5, 0.8, 1.0, 1.6):
            with self.subTest(seconds=seconds):
                samples = sound.fade(sound.noise(seconds, 0.3, seed=3))
                measured = self.ffmpeg_measure(samples, f"len{seconds}")
                self.assertEqual(len(measured["samples"]), len(samples))


class SeamTest(unittest.TestCase):
    def test_seams(self):
        whole_cycles = sine(441, 1.0, 0.3)  # 441 cycles in a second: a clean loop
        cut = sine(441, 1.0, 0.3)[: int(RATE * 0.9) + 13]  # ends mid-cycle
        tail_dip = sine(441, 1.0, 0.3)[: RATE // 2] + sound.gain(sine(441, 1.0, 0.3)[RATE // 2:], 0.2)
        clock = clips._ticks(1.0, 2, 5)
        shuffled = clips.render("SFX_CLEANUP_JEEP_LOOP", 60)
        cases = [("whole cycles", whole_cycles, None), ("cut mid-cycle", cut, "clicks at the seam"),
                 ("dips at its end", tail_dip, "its last"), ("a clock", clock, None), ("the jeep", shuffled, None)]
        for what, samples, fault in cases:
            with self.subTest(what):
                problems = "\n".join(check.seam_problems(what, samples))
                if fault is None:
                    self.assertEqual(problems, "")
                else:
                    self.assertIn(fault, problems)


class LanguageTest(unittest.TestCase):
    def test_lines_in_another_language_are_caught(self):
        cases = [
            ("Try again!", "Spanish", "reads as English"),
            ("Oops! Try again!", "English", None),
            ("¡Elige un nivel!", "Spanish", None),
            ("¡Elige un dibujo para colorear!", "Portuguese", "reads as Spanish"),
            ("Escolha um nível!", "Portuguese", None),
            ("Pick a level!", "Indonesian", "reads as English"),
            ("Pilih levelnya!", "Indonesian", None),
            ("Pilih gambar untuk diwarnai!", "English", "reads as Indonesian"),
            ("Hewan apa?", "Spanish", "reads as Indonesian"),
            ("Vamos colorir, você!", "Indonesian", "is not written in Indonesian"),
            ("Let's color!", "Spanish", "reads as English"),
        ]
        for text, language, fault in cases:
            with self.subTest(text=text, language=language):
                problems = "\n".join(check.language_problems(text, language))
                if fault is None:
                    self.assertEqual(problems, "")
                else:
                    self.assertIn(fault, problems)


class VideoTest(unittest.TestCase):
    def setUp(self):
        self.folder = scratch_dir("content-video")

    def tearDown(self):
        shutil.rmtree(self.folder, ignore_errors=True)

    def probe(self, frames, title):
        from PIL import Image

        pictures = [Image.new("RGB", (64, 36), (i * 4 % 256, 90, 160)) for i in range(frames)]
        track = sound.level(sine(330, frames / 15, 0.1), -16.0)
        path = os.path.join(self.folder, f"{title}-{frames}.webm")
        with open(path, "wb") as f:
            f.write(video.clip(pictures, (64, 36), 15, track, "100k", title=title))
        return check.probe_video(path)

    def test_videos_are_what_they_were_made_as(self):
        cases = [(60, "VIDEO_PQT_KIWI", None), (45, "VIDEO_PQT_KIWI", "45 frames"),
                 (60, "VIDEO_PQT_LEMUR", "holds the video 'VIDEO_PQT_LEMUR'")]
        for frames, title, fault in cases:
            with self.subTest(frames=frames, title=title):
                problems = "\n".join(check.video_problems("v", self.probe(frames, title), "VIDEO_PQT_KIWI", 4.0, 15,
                                                          (64, 36)))
                if fault is None:
                    self.assertEqual(problems, "")
                else:
                    self.assertIn(fault, problems)


class ListenTest(unittest.TestCase):
    """One clip of each kind, rendered, levelled and encoded as the pipeline does, then decoded by
    ffmpeg and judged by its spectrum."""

    @classmethod
    def setUpClass(cls):
        cls.folder = scratch_dir("content-listen")

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.folder, ignore_errors=True)

    def decoded(self, name, words=None, language=None):
        samples = clips.render(name, 7, words, language)
        kind = clips.level_kind(name)
        samples = sound.level(samples, sound.LEVELS[kind], limit_db=clips._LIMIT_DB[kind])
        path = os.path.join(self.folder, f"{name}.ogg")
        with open(path, "wb") as f:
            f.write(encode.ogg(samples))
        measured = check.measure(path)
        self.assertEqual(check.level_problems(name, measured, kind), [])
        return measured["samples"]

    def test_a_spoken_line_sounds_like_speech(self):
        spec = spectrum(self.decoded("VO_TITLE_PUZZLE", "Jigsaw puzzle!", "English"))
        self.assertGreater(band_share(spec, 150, 4000), 0.8)
        self.assertLess(flatness(spec), 0.15)
        # The voice's own pitch (a high voice) carries much of it.
        self.assertGreater(band_share(spec, 150, 600), 0.2)

    def test_a_note_has_its_pitch(self):
        for name, instrument, pitch in (("SFX_MATCHUP_PIANO_5", "PIANO", 5), ("SFX_MATCHUP_FLUTE_1", "FLUTE", 1)):
            with self.subTest(name):
                spec = spectrum(self.decoded(name), 4096)
                self.assertAlmostEqual(strongest(spec), instruments.pitch_freq(instrument, pitch), delta=RATE / 4096 * 1.5)
                self.assertLess(flatness(spec), 0.01)

    def test_an_effect_has_its_tone_and_a_call_is_not_noise(self):
        spec = spectrum(self.decoded("BUTTON_SELECT"), 512)
        self.assertAlmostEqual(strongest(spec), 988, delta=RATE / 512 * 1.5)
        self.assertLess(flatness(self.decoded_spectrum("SFX_SOUND_LION")), 0.05)

    def decoded_spectrum(self, name):
        return spectrum(self.decoded(name))

    def test_a_loop_is_seamless_after_encoding(self):
        samples = self.decoded("SFX_CLINIC_TRAP_WARNING")
        self.assertEqual(len(samples), round(clips.LOOP_SECONDS["SFX_CLINIC_TRAP_WARNING"] * RATE))
        self.assertEqual(check.seam_problems("trap warning", samples), [])


if __name__ == "__main__":
    unittest.main()
