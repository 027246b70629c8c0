"""The tables in content/tables/ that the pipeline reads: clip ids, voice lines, videos, games.

Translators edit voice_lines.csv (the words each voice line says) and the title columns of
games.csv and videos.csv; the other columns are ids the app's code relies on.
"""

import csv
import functools
import os

from pemlo_content.tools import PipelineError

FOLDER = os.path.normpath(os.path.join(os.path.dirname(__file__), "..", "tables"))
LANGUAGES = ("English", "Spanish", "Indonesian", "Portuguese")
CHANNELS = {"BGM": 1, "SFX": 2, "VOICE": 3, "SFX_LOOP": 4}
CHANNEL_TYPES = {"BGM": "SINGLE_SOURCE_LOOP", "SFX": "MULTI_SOURCE", "VOICE": "SINGLE_SOURCE_NO_LOOP",
                 "SFX_LOOP": "SINGLE_SOURCE_LOOP"}
_SUFFIX_LANGUAGE = (("_SPA", "Spanish"), ("_INDO", "Indonesian"), ("_POR", "Portuguese"))


def path(name):
    return os.path.join(FOLDER, name)


def _rows(name):
    try:
        with open(path(name), encoding="utf-8", newline="") as f:
            return list(csv.DictReader(f))
    except OSError as error:
        raise PipelineError(f"cannot read table {name}: {error}") from error


def language_of_clip(name):
    """The language a voice line's id names: its suffix, or English without one."""
    for suffix, language in _SUFFIX_LANGUAGE:
        if name.endswith(suffix):
            return language
    return "English"


@functools.lru_cache(maxsize=None)
def clips():
    """The clip ids in order: [{"id", "name", "channel"}]; checked to be 0..n-1 and unique."""
    rows = _rows("clips.csv")
    out, names = [], set()
    for i, row in enumerate(rows):
        if row.get("id") != str(i):
            raise PipelineError(f"clips.csv row {i + 2}: id must be {i}")
        name, channel = row.get("name", ""), row.get("channel", "")
        if not name or name in names:
            raise PipelineError(f"clips.csv row {i + 2}: name '{name}' is empty or repeated")
        if channel not in CHANNELS:
            raise PipelineError(f"clips.csv row {i + 2}: channel '{channel}' is not one of {', '.join(CHANNELS)}")
        if name.startswith("VO_") != (channel == "VOICE"):
            raise PipelineError(f"clips.csv row {i + 2}: voice lines (VO_) and only they go on VOICE")
        names.add(name)
        out.append({"id": i, "name": name, "channel": channel})
    return tuple(out)


@functools.lru_cache(maxsize=None)
def voice_lines():
    """{clip name: (language, text)} for every voice line; checked against the clip ids."""
    lines = {}
    for i, row in enumerate(_rows("voice_lines.csv")):
        clip, language, text = row.get("clip", ""), row.get("language", ""), (row.get("text") or "").strip()
        where = f"voice_lines.csv row {i + 2}"
        if clip in lines:
            raise PipelineError(f"{where}: {clip} is listed twice")
        if language != language_of_clip(clip):
            raise PipelineError(f"{where}: {clip} is a {language_of_clip(clip)} line, not {language or 'empty'}")
        if not text:
            raise PipelineError(f"{where}: {clip} has no words")
        lines[clip] = (language, text)
    voice = {c["name"] for c in clips() if c["channel"] == "VOICE"}
    missing, extra = sorted(voice - set(lines)), sorted(set(lines) - voice)
    if missing:
        raise PipelineError(f"voice_lines.csv has no words for {', '.join(missing)}")
    if extra:
        raise PipelineError(f"voice_lines.csv names unknown clips {', '.join(extra)}")
    return lines


@functools.lru_cache(maxsize=None)
def videos():
    """The videos of the playlist: [{"value", "name", "language", "animal", "title", "label", "address"}]."""
    out, values, names = [], set(), set()
    for i, row in enumerate(_rows("videos.csv")):
        where = f"videos.csv row {i + 2}"
        try:
            value = int(row["value"])
        except (KeyError, ValueError) as error:
            raise PipelineError(f"{where}: bad value") from error
        name, language = row.get("name", ""), row.get("language", "")
        if value in values or name in names or not name.startswith("VIDEO_PQT_"):
            raise PipelineError(f"{where}: repeated or malformed video {value} {name}")
        if language not in LANGUAGES:
            raise PipelineError(f"{where}: unknown language '{language}'")
        values.add(value)
        names.add(name)
        short = name[len("VIDEO_PQT_"):].lower()
        out.append({"value": value, "name": name, "language": language, "animal": row.get("animal", ""),
                    "title": row.get("title", ""), "label": f"video_{short}", "address": f"videos/{short}.webm"})
    return tuple(out)


@functools.lru_cache(maxsize=None)
def games():
    """The main-menu entries: [{"value", "type", "label", "animal", "titles": {language: title}}]."""
    out = []
    for i, row in enumerate(_rows("games.csv")):
        titles = {lang: (row.get(lang) or "").strip() for lang in LANGUAGES}
        if not all(titles.values()):
            raise PipelineError(f"games.csv row {i + 2}: a title is missing")
        out.append({"value": int(row["value"]), "type": row["type"], "label": row.get("label", ""),
                    "animal": row["animal"], "titles": titles})
    return tuple(out)
