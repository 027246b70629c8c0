#!/usr/bin/python3
"""Checks the pipeline's output in a build folder:

- every clip id has its audio file, a sound Ogg Vorbis stream, listed in clips.json in order;
- every clip decoded by ffmpeg: as long as clips.json says, to the sample; loops as long as they
  were meant to be, with no click at the seam and no dip before it; no clipping; its loudness
  (ffmpeg's ebur128) inside its kind's window; the same for the sample pack's sound;
- every voice line is tagged with the language its id names, and nothing else is; its words are
  in that language;
- every video (ffprobe): its frame count, length and title are those it was made with, and its
  sound track is levelled like a voice line;
- every pack's manifest lists exactly the files of its zip, in the documented form;
- the catalogue's sizes and hashes match the pack files, and it lists every pack;
- every document in a pack is well-formed and its asset references stay inside the pack;
- the splash video, thumbnails and title pictures that the app's data names are there.

    /usr/bin/python3 content/check.py --build-dir build
"""

import argparse
import concurrent.futures
import hashlib
import io
import json
import math
import os
import re
import struct
import subprocess
import sys
import tempfile
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from builtin import clips as clip_recipes  # noqa: E402
from packs import sample as sample_pack  # noqa: E402
from packs import videos as video_packs  # noqa: E402
from pemlo_content import music, tables, tools, validate  # noqa: E402
from pemlo_content.speech import LANGUAGE_CODES  # noqa: E402
from pemlo_content.tools import PipelineError  # noqa: E402

RATE = 22050
# Loudness windows in LUFS (ebur128, a clip shorter than 400 ms padded with silence to 400 ms).
# Voices at about -16 with a small spread; effects no louder than the quietest voice; loops and
# music under the voices, so speech stays clear. The lower ends catch near-silence.
LOUDNESS = {"voice": (-17.0, -15.0), "effect": (-32.0, -17.0), "loop": (-30.0, -19.0), "music": (-26.0, -20.0),
            "video": (-18.5, -14.0)}
# A decoded sample this close to full scale counts as clipped; a handful may touch it.
FULL_SCALE = 0.999
CLIPPED_ALLOWED = 3

_CRC_TABLE = []
for _i in range(256):
    _r = _i << 24
    for _ in range(8):
        _r = ((_r << 1) ^ 0x04C11DB7) & 0xFFFFFFFF if _r & 0x80000000 else (_r << 1) & 0xFFFFFFFF
    _CRC_TABLE.append(_r)


def _ogg_crc(data):
    crc = 0
    for byte in data:
        crc = ((crc << 8) & 0xFFFFFFFF) ^ _CRC_TABLE[((crc >> 24) & 0xFF) ^ byte]
    return crc


def read_ogg_vorbis(data):
    """(sample rate, seconds, {comment key: value}) of an Ogg Vorbis file; ValueError if it is not one."""
    pos, packets, current, last_granule = 0, [], b"", 0
    while pos < len(data):
        if data[pos:pos + 4] != b"OggS" or len(data) < pos + 27:
            raise ValueError(f"no Ogg page at byte {pos}")
        granule = struct.unpack("<q", data[pos + 6:pos + 14])[0]
        stored_crc = struct.unpack("<I", data[pos + 22:pos + 26])[0]
        count = data[pos + 26]
        lacing = data[pos + 27:pos + 27 + count]
        body_start = pos + 27 + count
        body_end = body_start + sum(lacing)
        if body_end > len(data):
            raise ValueError("truncated Ogg page")
        page = bytearray(data[pos:body_end])
        page[22:26] = b"\0\0\0\0"
        if _ogg_crc(page) != stored_crc:
            raise ValueError(f"bad Ogg checksum at byte {pos}")
        offset = body_start
        for size in lacing:
            current += data[offset:offset + size]
            offset += size
            if size < 255:
                packets.append(current)
                current = b""
        if granule >= 0:
            last_granule = granule
        pos = body_end
    if len(packets) < 3 or packets[0][:7] != b"\x01vorbis" or packets[1][:7] != b"\x03vorbis":
        raise ValueError("not a Vorbis stream")
    rate = struct.unpack("<I", packets[0][12:16])[0]
    comment = packets[1]
    vendor_len = struct.unpack("<I", comment[7:11])[0]
    p = 11 + vendor_len
    n = struct.unpack("<I", comment[p:p + 4])[0]
    p += 4
    tags = {}
    for _ in range(n):
        length = struct.unpack("<I", comment[p:p + 4])[0]
        key, _, value = comment[p + 4:p + 4 + length].decode("utf-8").partition("=")
        tags[key.upper()] = value
        p += 4 + length
    if rate <= 0:
        raise ValueError("bad sample rate")
    return rate, last_granule / rate, tags


def _decibels(value):
    return 20.0 * math.log10(value) if value > 0 else -200.0


def measure(path, rate=RATE):
    """Decodes a sound file (or a video's sound track) at rate with ffmpeg: {"samples" (mono floats),
    "lufs", "peak" (dBFS)}. The loudness is ebur128's integrated loudness, over at least 400 ms."""
    graph = ("[0:a:0]aformat=channel_layouts=mono,asplit=2[raw][m];"
             "[m]apad=whole_len={pad},ebur128=framelog=verbose:peak=sample[out]")
    done = subprocess.run([tools.ffmpeg(), "-hide_banner", "-nostats", "-nostdin", "-i", path, "-filter_complex",
                           graph.format(pad=int(0.4 * rate)), "-map", "[raw]", "-f", "f32le", "pipe:1", "-map", "[out]",
                           "-f", "null", "-"], capture_output=True, check=False)
    summary = done.stderr.decode("utf-8", "replace").rpartition("Summary:")[2]
    lufs = re.search(r"I:\s+(-?[0-9.]+|-inf) LUFS", summary)
    peak = re.search(r"Peak:\s+(-?[0-9.]+|-inf) dBFS", summary)
    if done.returncode != 0 or not lufs or not peak:
        raise ValueError("ffmpeg cannot measure it: " + done.stderr.decode("utf-8", "replace").strip()[-200:])
    count = len(done.stdout) // 4
    samples = struct.unpack(f"<{count}f", done.stdout[:count * 4])
    return {"samples": samples, "lufs": float(lufs.group(1)), "peak": float(peak.group(1))}


def level_problems(what, measured, kind):
    """Clipping and a loudness outside the kind's window."""
    problems = []
    clipped = sum(1 for v in measured["samples"] if abs(v) >= FULL_SCALE)
    if clipped > CLIPPED_ALLOWED:
        problems.append(f"{what}: {clipped} samples at full scale (peak {measured['peak']:.1f} dBFS)")
    low, high = LOUDNESS[kind]
    if not low <= measured["lufs"] <= high:
        article = "an" if kind[0] in "aeiou" else "a"
        problems.append(f"{what}: loudness {measured['lufs']:.1f} LUFS, {article} {kind} lies in {low:.1f}..{high:.1f}")
    return problems


def _rms(samples):
    return math.sqrt(sum(v * v for v in samples) / len(samples)) if samples else 0.0


def seam_problems(what, samples, rate=RATE):
    """A loop's seam: no click where the end runs into the start, no dip or swell just before or after it.

    A click is a jump in the waveform's second difference at the seam well beyond what the loop's
    own sharpest moments (its top 0.1 %) reach; a dip is the last (or first) stretch of the loop
    more than 6 dB off the loop's typical level."""
    n = len(samples)
    if n < rate // 10:
        return [f"{what}: {n} samples is too short for a loop"]
    problems = []
    x = samples

    def bend(i):
        return abs(x[i % n] - 2.0 * x[(i - 1) % n] + x[(i - 2) % n])

    bends = sorted(bend(i) for i in range(2, n))
    inside = bends[int(len(bends) * 0.999)]
    at_seam = max(bend(0), bend(1))
    if at_seam > max(1.5 * inside, 0.02):
        problems.append(f"{what}: clicks at the seam (a jump of {at_seam:.3f}; inside the loop, 99.9 % stay under "
                        f"{inside:.3f})")
    stretch = max(1, min(rate // 2, n // 2))
    levels = sorted(_decibels(_rms(x[i:i + stretch])) for i in range(0, n - stretch + 1, stretch))
    typical = levels[len(levels) // 2]
    for where, part in (("last", x[n - stretch:]), ("first", x[:stretch])):
        level = _decibels(_rms(part))
        if abs(level - typical) > 6.0:
            problems.append(f"{what}: its {where} {stretch / rate:.2f} s lie at {level:.1f} dB, the loop at {typical:.1f} dB")
    edge = max(1, rate // 50)
    if _rms(x[n - edge:]) + _rms(x[:edge]) < 1e-4 < _rms(x):
        problems.append(f"{what}: silent for 20 ms either side of the seam")
    return problems


# Letters each language writes (beyond a-z), and words that only that language of the four uses:
# enough to tell a line in the wrong language, a translator's slip the pipeline cannot hear.
_LETTERS = {"English": "", "Spanish": "áéíóúüñ", "Portuguese": "áàâãéêíóôõúüç", "Indonesian": ""}
_WORDS = {
    "English": "the a an and to of in on is it this that which what who you your my let's lets pick choose try "
               "again well done did time up clean match shapes shadows cards maze diary clinic guess makes sound "
               "picture friend help dress bridge balance ocean oops hooray yucky eww level plant color colour "
               "spot difference jigsaw videos memory".split(),
    "Spanish": "el la las los un una unos unas del y al para con qué que elige elegir otra vez muy bien lo hace "
               "este esta sonido animales une siluetas cartas laberinto limpiar limpia vestirse vestir amigo "
               "curar nivel dibujo colorear rompecabezas encuentra diferencias uy hurra lograste puaj asco "
               "clínica equilibra puente adivina diario océano inténtalo parejas".split(),
    "Portuguese": "a o os as um uma uns umas da do dos das e no na para com qual que escolha tente novo muito bem "
                  "faz esse essa som animais combine sombras jogo memória labirinto limpeza limpe hora vestir "
                  "amigo cuidar nível desenho colorir quebra-cabeça encontre diferenças opa oba você conseguiu "
                  "eca nojo equilibre ponte adivinhe diário oceano pares vamos".split(),
    "Indonesian": "ayo pilih untuk hewan hewannya yang apa kamu lagi coba dan ini itu seperti mau cari perbedaannya "
                  "cocokkan bayangannya kartu memori labirin bersih-bersih gambar mewarnai diwarnai teman didandani "
                  "dirawat bersuara hebat sekali hore berhasil iih jorok ups levelnya pasangkan berdandan "
                  "seimbangkan jembatannya klinik tebak buku harian bersihkan lautan".split(),
}


def language_problems(text, language, names=False):
    """What shows that a line is not in its language: letters the language does not write, or more of
    another language's own words than of its own. names: a title with proper names (Galápagos),
    checked by its words only."""
    letters = set("abcdefghijklmnopqrstuvwxyz" + _LETTERS[language])
    words = re.findall(r"[^\W\d_]+(?:['-][^\W\d_]+)*", text.lower())
    strange = sorted({ch for word in words for ch in word if ch.isalpha() and ch not in letters})
    if strange and not names:
        return [f"{''.join(strange)} is not written in {language}: {text!r}"]
    own = sum(1 for w in words if w in _WORDS[language])
    for other, vocabulary in _WORDS.items():
        found = [w for w in words if w in vocabulary and w not in _WORDS[language]]
        if other != language and len(found) > own:
            return [f"{text!r} reads as {other} ({', '.join(found)}), its row says {language}"]
    return []


def intended_loop_samples(name):
    """How long a looping clip was meant to be, in samples."""
    if name in clip_recipes.MUSIC:
        return int(round(music.loop_seconds(clip_recipes.MUSIC[name]) * RATE))
    return int(round(clip_recipes.LOOP_SECONDS[name] * RATE))


class Checks:
    def __init__(self, build_dir):
        self.build = build_dir
        self.problems = []
        self.counts = {}
        # Measured loudness by kind, for the summary line.
        self.loudness = {}

    def fail(self, message):
        self.problems.append(message)

    def path(self, *parts):
        return os.path.join(self.build, *parts)

    def load_json(self, relative):
        try:
            with open(self.path(relative), encoding="utf-8") as f:
                return json.load(f)
        except (OSError, ValueError) as error:
            self.fail(f"{relative}: cannot read it as JSON ({error})")
            return None

    # ----- audio

    def audio(self):
        audio_dir = "data/media/audio"
        index = self.load_json(f"{audio_dir}/clips.json")
        clips = tables.clips()
        rows = index.get("clips", []) if isinstance(index, dict) else []
        if len(rows) != len(clips):
            self.fail(f"clips.json lists {len(rows)} clips, the clip table has {len(clips)}")
        for clip, row in zip(clips, rows):
            expected = {"id": clip["id"], "name": clip["name"], "file": f"{clip['name']}.ogg", "channel": clip["channel"]}
            if any(row.get(k) != v for k, v in expected.items()):
                self.fail(f"clips.json entry {clip['id']} is {row}, expected {expected}")
        channels = index.get("channels", []) if isinstance(index, dict) else []
        if [(c.get("name"), c.get("value")) for c in channels] != sorted(tables.CHANNELS.items(), key=lambda kv: kv[1]):
            self.fail("clips.json channels are not BGM 1, SFX 2, VOICE 3, SFX_LOOP 4")
        voice = 0
        decoded = {}
        for clip in clips:
            relative = f"{audio_dir}/{clip['name']}.ogg"
            try:
                with open(self.path(relative), "rb") as f:
                    rate, seconds, tags = read_ogg_vorbis(f.read())
            except OSError:
                self.fail(f"clip {clip['id']} {clip['name']} has no file {relative}")
                continue
            except ValueError as error:
                self.fail(f"{relative}: {error}")
                continue
            if seconds <= 0.02:
                self.fail(f"{relative}: {seconds:.3f} s is too short to hear")
            if rate != RATE:
                self.fail(f"{relative}: {rate} Hz, clips are {RATE} Hz")
            expected = LANGUAGE_CODES[tables.language_of_clip(clip["name"])] if clip["channel"] == "VOICE" else None
            if tags.get("LANGUAGE") != expected:
                self.fail(f"{relative}: language tag {tags.get('LANGUAGE')!r}, its name says {expected!r}")
            voice += clip["channel"] == "VOICE"
            decoded[clip["name"]] = (relative, int(round(seconds * RATE)))
        listed = {row.get("name"): row for row in rows if isinstance(row, dict)}
        measured = self.measure_all({name: self.path(relative) for name, (relative, _) in decoded.items()})
        for name, (relative, granules) in decoded.items():
            result = measured[name]
            if isinstance(result, Exception):
                self.fail(f"{relative}: {result}")
                continue
            self.sound(relative, result, clip_recipes.level_kind(name))
            length = len(result["samples"])
            if length != granules:
                self.fail(f"{relative}: decodes to {length} samples, its stream says {granules}")
            row = listed.get(name, {})
            stated = row.get("seconds")
            if not isinstance(stated, (int, float)) or abs(stated * RATE - length) > 0.5:
                self.fail(f"{relative}: clips.json says {stated} s, it decodes to {length / RATE:.6f} s")
            if row.get("loop"):
                intended = intended_loop_samples(name)
                if length != intended:
                    self.fail(f"{relative}: a loop of {length} samples ({length / RATE:.3f} s), "
                              f"meant to be {intended} ({intended / RATE:.3f} s)")
                for problem in seam_problems(relative, result["samples"]):
                    self.fail(problem)
        self.counts["clips"] = len(clips)
        self.counts["voice lines"] = voice

    def sound(self, what, measured, kind):
        self.loudness.setdefault(kind, []).append(measured["lufs"])
        for problem in level_problems(what, measured, kind):
            self.fail(problem)

    def measure_all(self, paths, rate=RATE):
        """{key: measure(path) or the error} for {key: path}, several ffmpeg runs at once."""

        def one(path):
            try:
                return measure(path, rate)
            except (OSError, ValueError) as error:
                return error

        keys = sorted(paths)
        with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
            return dict(zip(keys, pool.map(one, [paths[k] for k in keys])))

    def voice_words(self):
        """Each voice line's words are in the language its row names."""
        for name, (language, text) in sorted(tables.voice_lines().items()):
            for problem in language_problems(text, language):
                self.fail(f"voice line {name}: {problem}")
        for video in tables.videos():
            for problem in language_problems(video["title"], video["language"], names=True):
                self.fail(f"video {video['name']}: {problem}")

    # ----- packs

    def packs(self):
        catalogue = self.load_json("content/catalog.json")
        if catalogue is None:
            return
        for error in validate.catalogue(catalogue):
            self.fail(f"catalog.json{error}")
        listed = {}
        for entry in catalogue.get("packs", []):
            if isinstance(entry, dict) and isinstance(entry.get("file"), str):
                listed[entry["file"]] = entry
        on_disk = sorted(n for n in os.listdir(self.path("content")) if n.endswith(".zip"))
        for name in on_disk:
            if name not in listed:
                self.fail(f"content/{name} is not in catalog.json")
        documents = 0
        for name, entry in sorted(listed.items()):
            try:
                with open(self.path("content", name), "rb") as f:
                    data = f.read()
            except OSError:
                self.fail(f"catalog.json lists {name}, which is not there")
                continue
            if entry.get("size") != len(data):
                self.fail(f"{name}: catalog.json says {entry.get('size')} bytes, the file has {len(data)}")
            if entry.get("sha256") != hashlib.sha256(data).hexdigest():
                self.fail(f"{name}: SHA-256 differs from catalog.json")
            documents += self.pack(name, entry.get("label"), data)
        labels = {e.get("label") for e in listed.values()}
        for needed in ["sample", "default"] + [v["label"] for v in tables.videos()]:
            if needed not in labels:
                self.fail(f"catalog.json has no pack labelled {needed}")
        self.counts["packs"] = len(listed)
        self.counts["documents"] = documents

    def pack(self, name, label, data):
        try:
            archive = zipfile.ZipFile(io.BytesIO(data))
        except zipfile.BadZipFile:
            self.fail(f"{name}: not a zip archive")
            return 0
        with archive:
            names = archive.namelist()
            if len(names) != len(set(names)):
                self.fail(f"{name}: a file name appears twice")
            if "manifest.json" not in names:
                self.fail(f"{name}: no manifest.json")
                return 0
            try:
                manifest = json.loads(archive.read("manifest.json").decode("utf-8"))
            except ValueError as error:
                self.fail(f"{name}/manifest.json: {error}")
                return 0
            files = [n for n in names if n != "manifest.json"]
            for error in validate.manifest(manifest, files):
                self.fail(f"{name}/manifest.json{error}")
            if isinstance(manifest, dict) and manifest.get("label") != label:
                self.fail(f"{name}: manifest label {manifest.get('label')!r}, catalogue label {label!r}")
            count = 0
            for entry in manifest.get("entries", []) if isinstance(manifest, dict) else []:
                if not isinstance(entry, dict) or entry.get("address") not in files:
                    continue
                address, kind = entry["address"], entry.get("type")
                blob = archive.read(address)
                if kind in validate.DOCUMENT_TYPES:
                    count += 1
                    try:
                        doc = json.loads(blob.decode("utf-8"))
                    except ValueError as error:
                        self.fail(f"{name}/{address}: not JSON ({error})")
                        continue
                    for error in validate.document(kind, doc, set(files)):
                        self.fail(f"{name}/{address}{error if error.startswith('/') else ': ' + error}")
                elif kind in ("sprite", "texture") and blob[:8] != b"\x89PNG\r\n\x1a\n":
                    self.fail(f"{name}/{address}: not a PNG")
                elif kind == "video" and blob[:4] != b"\x1a\x45\xdf\xa3":
                    self.fail(f"{name}/{address}: not a WebM video")
                elif kind == "audio" and blob[:4] not in (b"OggS", b"RIFF"):
                    self.fail(f"{name}/{address}: not Ogg or WAV audio")
            return count

    # ----- pictures and videos the app's data names

    def media(self):
        try:
            with open(self.path("data/media/video/splash.webm"), "rb") as f:
                if f.read(4) != b"\x1a\x45\xdf\xa3":
                    self.fail("data/media/video/splash.webm is not a WebM video")
        except OSError:
            self.fail("data/media/video/splash.webm is missing")
        index = self.load_json("data/media/images/images.json")
        images = index.get("images", []) if isinstance(index, dict) else []
        for row in images:
            relative = f"data/media/images/{row.get('file')}"
            try:
                with open(self.path(relative), "rb") as f:
                    head = f.read(24)
            except OSError:
                self.fail(f"images.json lists {relative}, which is not there")
                continue
            if head[:8] != b"\x89PNG\r\n\x1a\n":
                self.fail(f"{relative} is not a PNG")
            elif struct.unpack(">II", head[16:24]) != (row.get("width"), row.get("height")):
                self.fail(f"{relative} is not {row.get('width')}x{row.get('height')} as images.json says")
            elif row.get("kind") in ("title", "logo"):
                for problem in edge_problems(relative, self.path(relative)):
                    self.fail(problem)
        kinds = {(r.get("kind"), r.get("game") or r.get("video"), r.get("language")) for r in images}
        for game in tables.games():
            for kind in ("icon", "panel"):
                if (kind, game["type"], None) not in kinds:
                    self.fail(f"no {kind} picture for {game['type']}")
            for language in tables.LANGUAGES:
                if ("title", game["type"], language) not in kinds:
                    self.fail(f"no {language} title picture for {game['type']}")
        playlist = self.load_json("data/media/video/playlist.json")
        catalogue = self.load_json("content/catalog.json") or {}
        sizes = {p.get("label"): p.get("size") for p in catalogue.get("packs", []) if isinstance(p, dict)}
        videos = [v for lang in (playlist or {}).get("languages", []) for v in lang.get("videos", [])]
        if len(videos) != len(tables.videos()):
            self.fail(f"playlist.json lists {len(videos)} videos, the video table has {len(tables.videos())}")
        for v in videos:
            if ("thumbnail", v.get("name"), None) not in kinds:
                self.fail(f"no thumbnail for {v.get('name')}")
            if sizes.get(v.get("label")) != v.get("sizeInBytes"):
                self.fail(f"playlist.json size of {v.get('name')} differs from its pack's")
        self.counts["pictures"] = len(images)
        self.counts["videos"] = len(videos)

    # ----- the videos and the sample pack's sound

    def _pack_member(self, label, address, folder):
        """Extracts a pack's file into folder; None (and a problem) when it is not there."""
        catalogue = self.load_json("content/catalog.json") or {}
        files = [p.get("file") for p in catalogue.get("packs", []) if isinstance(p, dict) and p.get("label") == label]
        for name in files:
            try:
                with zipfile.ZipFile(self.path("content", name)) as archive:
                    data = archive.read(address)
            except (OSError, KeyError, zipfile.BadZipFile):
                continue
            path = os.path.join(folder, f"{label}-{os.path.basename(address)}")
            with open(path, "wb") as f:
                f.write(data)
            return path
        self.fail(f"no pack labelled {label} holds {address}")
        return None

    def videos(self):
        """Each video pack's clip as ffprobe sees it, and its sound track as ffmpeg measures it."""
        with tempfile.TemporaryDirectory() as folder:
            paths = {}
            for v in tables.videos():
                path = self._pack_member(v["label"], v["address"], folder)
                if path:
                    paths[v["name"]] = path
            sound = self._pack_member(sample_pack.LABEL, sample_pack.SOUND, folder)
            with concurrent.futures.ThreadPoolExecutor(max_workers=os.cpu_count() or 2) as pool:
                probes = dict(zip(paths, pool.map(probe_video, paths.values())))
            tracks = self.measure_all(paths)
            if sound:
                measured = self.measure_all({"chime": sound})["chime"]
                if isinstance(measured, Exception):
                    self.fail(f"{sample_pack.LABEL} pack's {sample_pack.SOUND}: {measured}")
                else:
                    self.sound(f"{sample_pack.LABEL} pack's {sample_pack.SOUND}", measured, "effect")
        for v in tables.videos():
            name = v["name"]
            if name not in paths:
                continue
            what = f"{v['label']}/{v['address']}"
            info = probes[name]
            if isinstance(info, Exception):
                self.fail(f"{what}: {info}")
                continue
            for problem in video_problems(what, info, name):
                self.fail(problem)
            track = tracks[name]
            if isinstance(track, Exception):
                self.fail(f"{what}: its sound track: {track}")
                continue
            self.sound(f"{what} (sound track)", track, "video")

    def run(self):
        try:
            tables.clips(), tables.voice_lines(), tables.videos(), tables.games()
        except PipelineError as error:
            self.fail(str(error))
            return self.problems
        self.audio()
        self.voice_words()
        self.packs()
        self.media()
        self.videos()
        return self.problems


def edge_problems(what, path, columns=2):
    """A ribbon picture keeps clear of its left and right edges: nothing of it is cut off there."""
    from PIL import Image

    with Image.open(path) as image:
        alpha = image.convert("RGBA").getchannel("A")
    width = alpha.width
    for side, box in (("left", (0, 0, columns, alpha.height)), ("right", (width - columns, 0, width, alpha.height))):
        top = alpha.crop(box).getextrema()[1]
        if top > 16:
            return [f"{what}: drawn up to its {side} edge (opacity {top}), so it is cut off there"]
    return []


def video_problems(what, info, name, seconds=video_packs.SECONDS, fps=video_packs.FPS, size=video_packs.SIZE):
    """A video (probe_video's answer) against what it was made as: its title, frames, length and size."""
    problems = []
    frames = int(round(seconds * fps))
    if info["title"] != name:
        problems.append(f"{what}: holds the video {info['title']!r}, not {name}")
    if info["frames"] != frames or abs(info["seconds"] - seconds) > 1.0 / fps:
        problems.append(f"{what}: {info['frames']} frames in {info['seconds']:.3f} s, "
                        f"made as {frames} frames in {seconds:.3f} s")
    if (info["width"], info["height"]) != tuple(size):
        problems.append(f"{what}: {info['width']}x{info['height']}, made at {size[0]}x{size[1]}")
    return problems


def probe_video(path):
    """{"frames", "seconds", "width", "height", "title"} of a video file, as ffprobe reads it."""
    probe = os.path.join(os.path.dirname(tools.ffmpeg()), "ffprobe")
    done = subprocess.run([probe if os.access(probe, os.X_OK) else "ffprobe", "-v", "error", "-count_frames",
                           "-select_streams", "v:0", "-show_entries",
                           "stream=nb_read_frames,width,height:format=duration:format_tags=title", "-of", "json", path],
                          capture_output=True, check=False)
    try:
        info = json.loads(done.stdout.decode("utf-8"))
        stream = info["streams"][0]
        tags = {k.lower(): v for k, v in info["format"].get("tags", {}).items()}
        return {"frames": int(stream["nb_read_frames"]), "seconds": float(info["format"]["duration"]),
                "width": stream["width"], "height": stream["height"], "title": tags.get("title")}
    except (ValueError, KeyError, IndexError) as error:
        return ValueError(f"ffprobe cannot read it ({error}): {done.stderr.decode('utf-8', 'replace').strip()[-200:]}")


def main(argv=None):
    parser = argparse.ArgumentParser(description="Checks the content pipeline's output.")
    parser.add_argument("--build-dir", required=True)
    args = parser.parse_args(argv)
    checks = Checks(os.path.abspath(args.build_dir))
    problems = checks.run()
    for problem in problems[:200]:
        print(f"content check: {problem}", file=sys.stderr)
    if problems:
        print(f"content check: {len(problems)} problems", file=sys.stderr)
        return 1
    print("content check: all good (" + ", ".join(f"{v} {k}" for k, v in checks.counts.items()) + ")")
    for kind, values in sorted(checks.loudness.items()):
        values = sorted(values)
        print(f"content check: {kind} loudness {values[0]:.1f} .. {values[-1]:.1f} LUFS, "
              f"median {values[len(values) // 2]:.1f} ({len(values)})")
    return 0


if __name__ == "__main__":
    sys.exit(main())
