"""The outside programs the pipeline needs, checked up front so a missing one fails clearly."""

import functools
import os
import shutil
import subprocess
import sys

FONT_DIR = "/usr/share/fonts/truetype/dejavu"
ESPEAK_VOICES = ("en-us", "es-419", "id", "pt-br")


class PipelineError(Exception):
    """A failure the pipeline reports in one line and stops on."""


def _find(program):
    for folder in ("/usr/bin", "/bin"):
        candidate = os.path.join(folder, program)
        if os.access(candidate, os.X_OK):
            return candidate
    return shutil.which(program)


def ffmpeg():
    return _find("ffmpeg") or "ffmpeg"


def espeak():
    return _find("espeak-ng") or "espeak-ng"


def missing_requirements():
    """Every unmet requirement as a message that names the Debian package to install."""
    problems = []
    try:
        from PIL import Image, ImageFont, features  # noqa: F401

        if not features.check("freetype2") or not features.check("zlib"):
            problems.append("Pillow lacks FreeType or zlib support: reinstall python3-pil")
    except ImportError:
        problems.append(f"Pillow is missing for {sys.executable}: install the Debian package python3-pil")
    if not os.path.isfile(os.path.join(FONT_DIR, "DejaVuSans-Bold.ttf")):
        problems.append(f"DejaVu fonts are missing in {FONT_DIR}: install the Debian package fonts-dejavu-core")
    if not _find("espeak-ng"):
        problems.append("espeak-ng is missing: install the Debian package espeak-ng")
    else:
        voices = _run_text([espeak(), "--voices"])
        listed = {line.split()[1] for line in voices.splitlines()[1:] if len(line.split()) > 1}
        for voice in ESPEAK_VOICES:
            if voice not in listed:
                problems.append(f"espeak-ng has no voice '{voice}': install the Debian package espeak-ng-data")
    if not _find("ffmpeg"):
        problems.append("ffmpeg is missing: install the Debian package ffmpeg")
    else:
        encoders = _run_text([ffmpeg(), "-hide_banner", "-encoders"])
        for codec in ("libvorbis", "libvpx"):
            if codec not in encoders:
                problems.append(f"ffmpeg has no {codec} encoder: install the Debian package ffmpeg")
    return problems


def _run_text(cmd):
    try:
        return subprocess.run(cmd, capture_output=True, check=False, text=True).stdout
    except OSError:
        return ""


@functools.lru_cache(maxsize=None)
def versions():
    """Versions of the outside programs; a change of version reruns the steps that use them."""
    from PIL import __version__ as pil_version

    return {
        "ffmpeg": _run_text([ffmpeg(), "-version"]).splitlines()[:1],
        "espeak-ng": _run_text([espeak(), "--version"]).strip(),
        "pillow": pil_version,
        "python": sys.version.split()[0],
    }


def run(cmd, stdin=None):
    """Runs a program and answers its standard output; a failure raises PipelineError with its messages."""
    try:
        done = subprocess.run(cmd, input=stdin, capture_output=True, check=False)
    except OSError as error:
        raise PipelineError(f"cannot run {cmd[0]}: {error}") from error
    if done.returncode != 0:
        message = done.stderr.decode("utf-8", "replace").strip().splitlines()[-3:]
        raise PipelineError(f"{os.path.basename(cmd[0])} failed: {' | '.join(message)}")
    return done.stdout
