#!/usr/bin/python3
"""Checks the pipeline's output in a build folder:

- every clip id has its audio file, a sound Ogg Vorbis stream, listed in clips.json in order;
- every voice line is tagged with the language its id names, and nothing else is;
- every pack's manifest lists exactly the files of its zip, in the documented form;
- the catalogue's sizes and hashes match the pack files, and it lists every pack;
- every document in a pack is well-formed and its asset references stay inside the pack;
- the splash video, thumbnails and title pictures that the app's data names are there.

    /usr/bin/python3 content/check.py --build-dir build
"""

import argparse
import hashlib
import io
import json
import os
import struct
import sys
import zipfile

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pemlo_content import tables, validate  # noqa: E402
from pemlo_content.speech import LANGUAGE_CODES  # noqa: E402
from pemlo_content.tools import PipelineError  # noqa: E402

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


class Checks:
    def __init__(self, build_dir):
        self.build = build_dir
        self.problems = []
        self.counts = {}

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
        for clip in clips:
            relative = f"{audio_dir}/{clip['name']}.ogg"
            try:
                with open(self.path(relative), "rb") as f:
                    _, seconds, tags = read_ogg_vorbis(f.read())
            except OSError:
                self.fail(f"clip {clip['id']} {clip['name']} has no file {relative}")
                continue
            except ValueError as error:
                self.fail(f"{relative}: {error}")
                continue
            if seconds <= 0.02:
                self.fail(f"{relative}: {seconds:.3f} s is too short to hear")
            expected = LANGUAGE_CODES[tables.language_of_clip(clip["name"])] if clip["channel"] == "VOICE" else None
            if tags.get("LANGUAGE") != expected:
                self.fail(f"{relative}: language tag {tags.get('LANGUAGE')!r}, its name says {expected!r}")
            voice += clip["channel"] == "VOICE"
        self.counts["clips"] = len(clips)
        self.counts["voice lines"] = voice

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

    def run(self):
        try:
            tables.clips(), tables.voice_lines(), tables.videos(), tables.games()
        except PipelineError as error:
            self.fail(str(error))
            return self.problems
        self.audio()
        self.packs()
        self.media()
        return self.problems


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
    return 0


if __name__ == "__main__":
    sys.exit(main())
