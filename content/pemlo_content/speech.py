"""Spoken lines through espeak-ng, one voice per language, tuned to sound bright and friendly."""

from pemlo_content import sound as s
from pemlo_content import tools

# Language names as the save record stores them -> espeak-ng voice, speed (words a minute), pitch (0-99).
VOICES = {
    "English": ("en-us+f3", 145, 62),
    "Spanish": ("es-419+f3", 145, 60),
    "Indonesian": ("id+f3", 140, 60),
    "Portuguese": ("pt-br+f3", 145, 60),
}

# Vorbis comment value of each language (ISO 639-1), which the pipeline checks read back.
LANGUAGE_CODES = {"English": "en", "Spanish": "es", "Indonesian": "id", "Portuguese": "pt"}


def say(text, language):
    """The line spoken in the language, as samples at sound.RATE, trimmed and levelled."""
    if language not in VOICES:
        raise ValueError(f"no voice for language '{language}'")
    if not text.strip():
        raise ValueError("nothing to say")
    voice, speed, pitch = VOICES[language]
    wav = tools.run([tools.espeak(), "-v", voice, "-s", str(speed), "-p", str(pitch), "-a", "160", "--stdout", text])
    samples, rate = s.read_wav(wav)
    samples = s.resample(samples, rate)
    return s.fade(s.normalise(s.trim_silence(samples, 0.01, 0.04), 0.9), 0.01, 0.04)
