"""Encoders over ffmpeg: Ogg Vorbis for sounds, WebM (VP8 and Vorbis) for videos.

Every call passes ffmpeg's bit-exact flags, one encoding thread and no metadata of its own, so
the same input gives the same bytes (pack hashes stay stable).
"""

import os
import tempfile

from pemlo_content import sound as s
from pemlo_content import tools

_BITEXACT = ["-threads", "1", "-fflags", "+bitexact", "-flags:v", "+bitexact", "-flags:a", "+bitexact",
             "-map_metadata", "-1"]
# Short Ogg pages: with all of a clip's sound on one page, ffmpeg's reader cannot place its start
# and decodes a few hundred samples too many or too few. Two pages or more it reads exactly.
_OGG_PAGES = ["-page_duration", "50000"]


def _base():
    return [tools.ffmpeg(), "-hide_banner", "-loglevel", "error", "-nostdin"]


def ogg(sound, quality=4, tags=None):
    """Ogg Vorbis bytes of a sound (mono, sound.RATE). tags become Vorbis comments (e.g. LANGUAGE)."""
    if not sound:
        raise ValueError("empty sound")
    cmd = _base() + ["-f", "wav", "-i", "pipe:0"] + _BITEXACT + ["-c:a", "libvorbis", "-q:a", str(quality)]
    for key, value in sorted((tags or {}).items()):
        cmd += ["-metadata", f"{key}={value}"]
    cmd += _OGG_PAGES + ["-f", "ogg", "pipe:1"]
    return tools.run(cmd, stdin=s.wav_bytes(sound))


def webm(frames, size, fps, sound=None, bitrate="400k", work_dir=None, title=None):
    """WebM bytes of RGB frames (Pillow images of `size`) at fps, with the sound as its track.
    title goes into the file's own metadata (the checks read it back to tell videos apart).

    The frames are streamed to ffmpeg; the sound goes through a temporary WAV file.
    """
    width, height = size
    with tempfile.TemporaryDirectory(dir=work_dir) as tmp:
        out_path = os.path.join(tmp, "out.webm")
        cmd = _base() + ["-f", "rawvideo", "-pix_fmt", "rgb24", "-s", f"{width}x{height}", "-r", str(fps),
                         "-i", "pipe:0"]
        if sound is not None:
            wav_path = os.path.join(tmp, "track.wav")
            with open(wav_path, "wb") as f:
                f.write(s.wav_bytes(sound))
            cmd += ["-i", wav_path]
        cmd += _BITEXACT + ["-c:v", "libvpx", "-b:v", bitrate, "-deadline", "good", "-cpu-used", "4",
                            "-auto-alt-ref", "0", "-pix_fmt", "yuv420p", "-g", str(fps * 2)]
        if sound is not None:
            cmd += ["-c:a", "libvorbis", "-q:a", "3", "-shortest"]
        if title:
            cmd += ["-metadata", f"title={title}"]
        cmd += ["-f", "webm", out_path]
        raw = b"".join(frame.convert("RGB").tobytes() for frame in frames)
        tools.run(cmd, stdin=raw)
        with open(out_path, "rb") as f:
            return f.read()


def ogg_files(items, quality=4):
    """Encodes several WAV files to Ogg Vorbis in one ffmpeg run (its start-up is the slow part).

    items: [(wav path, ogg path, tags)]. Each output is written under a temporary name and renamed.
    """
    if not items:
        return
    cmd = _base()
    for wav_path, _, _ in items:
        cmd += ["-f", "wav", "-i", wav_path]
    temporaries = []
    for index, (_, out_path, tags) in enumerate(items):
        tmp = f"{out_path}.tmp{os.getpid()}"
        temporaries.append((tmp, out_path))
        cmd += ["-map", f"{index}:a"] + _BITEXACT + ["-c:a", "libvorbis", "-q:a", str(quality)]
        for key, value in sorted((tags or {}).items()):
            cmd += ["-metadata", f"{key}={value}"]
        cmd += _OGG_PAGES + ["-f", "ogg", "-y", tmp]
    try:
        tools.run(cmd)
        for tmp, out_path in temporaries:
            os.replace(tmp, out_path)
    finally:
        for tmp, _ in temporaries:
            if os.path.exists(tmp):
                os.remove(tmp)
