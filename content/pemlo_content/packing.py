"""Content packs: a zip of data files with its manifest.json, and the catalogue that lists packs.

A Pack collects entries by address; its documents are checked against the documented forms and
their asset references against the pack's own entries before the zip is written. Zips are
byte-for-byte reproducible: entries in address order after the manifest, one fixed time stamp,
fixed permissions; media that is already compressed is stored, documents are deflated.
"""

import hashlib
import io
import json
import os
import zipfile

from pemlo_content import documents, encode, tools, validate

_STAMP = (1980, 1, 1, 0, 0, 0)
_STORED = (".png", ".ogg", ".webm", ".ogv", ".zip")


class PackError(tools.PipelineError):
    pass


class Pack:
    def __init__(self, label, file=None):
        if not isinstance(label, str) or not label:
            raise PackError("a pack needs a label")
        self.label = label
        self.file = file or f"{label}.zip"
        self.entries = {}  # address -> (type, name, bytes, document or None)

    def add(self, address, data, kind, name=None, document=None):
        if not validate.safe_address(address) or address == "manifest.json":
            raise PackError(f"pack {self.label}: '{address}' is not a valid address")
        if kind not in validate.ENTRY_TYPES:
            raise PackError(f"pack {self.label}: unknown entry type '{kind}'")
        if address in self.entries:
            raise PackError(f"pack {self.label}: '{address}' added twice")
        if kind == "scene" and not name:
            raise PackError(f"pack {self.label}: scene '{address}' needs its scene name")
        self.entries[address] = (kind, name, bytes(data), document)
        return address

    # ----- media

    def png(self, address, image, kind="sprite"):
        """A Pillow image as PNG (type sprite or texture)."""
        buffer = io.BytesIO()
        image.save(buffer, format="PNG", optimize=False, compress_level=9)
        return self.add(address, buffer.getvalue(), kind)

    def audio(self, address, sound, quality=4, tags=None):
        """A sound (list of samples) as Ogg Vorbis, or bytes of a finished .ogg/.wav file."""
        data = sound if isinstance(sound, (bytes, bytearray)) else encode.ogg(sound, quality, tags)
        return self.add(address, data, "audio")

    def video(self, address, data):
        return self.add(address, data, "video")

    def text(self, address, value):
        return self.add(address, value.encode("utf-8"), "text")

    # ----- documents

    def _document(self, address, kind, doc, name=None):
        return self.add(address, documents.dumps(doc), kind, name=name, document=doc)

    def scene(self, address, doc, name=None):
        name = name or os.path.splitext(os.path.basename(address))[0]
        return self._document(address, "scene", doc, name)

    def template(self, address, doc):
        return self._document(address, "template", doc)

    def data(self, address, doc):
        return self._document(address, "data", doc)

    def controller(self, address, doc):
        return self._document(address, "controller", doc)

    def clip(self, address, doc):
        return self._document(address, "clip", doc)

    # ----- output

    def manifest(self):
        entries = []
        for address in sorted(self.entries):
            kind, name, _, _ = self.entries[address]
            entry = {"address": address, "type": kind}
            if kind == "scene":
                entry["name"] = name
            entries.append(entry)
        return {"format": 1, "label": self.label, "entries": entries}

    def check(self):
        errors = []
        known = set(self.entries)
        for address in sorted(self.entries):
            kind, _, _, doc = self.entries[address]
            if doc is not None:
                errors += [f"{address}{e}" if e.startswith("/") else f"{address}: {e}"
                           for e in validate.document(kind, doc, known)]
        errors += validate.manifest(self.manifest(), known)
        return errors

    def zip_bytes(self):
        errors = self.check()
        if errors:
            raise PackError(f"pack {self.label} is malformed: " + "; ".join(errors[:5]))
        buffer = io.BytesIO()
        with zipfile.ZipFile(buffer, "w") as archive:
            _write(archive, "manifest.json", documents.dumps(self.manifest()))
            for address in sorted(self.entries):
                _write(archive, address, self.entries[address][2])
        return buffer.getvalue()


def _write(archive, name, data):
    info = zipfile.ZipInfo(name, date_time=_STAMP)
    info.create_system = 3
    info.external_attr = 0o100644 << 16
    info.compress_type = zipfile.ZIP_STORED if name.lower().endswith(_STORED) else zipfile.ZIP_DEFLATED
    archive.writestr(info, data, compress_type=info.compress_type, compresslevel=9)


def sha256(data):
    return hashlib.sha256(data).hexdigest()


def catalogue(packs):
    """The catalogue document for [{label, file, size, sha256}], in label then file order."""
    ordered = sorted(packs, key=lambda p: (p["label"], p["file"]))
    return {"format": 1, "packs": [{"label": p["label"], "file": p["file"], "size": p["size"], "sha256": p["sha256"]}
                                   for p in ordered]}


def read_manifest(zip_data):
    """The manifest of a pack's bytes and the names of its other files."""
    with zipfile.ZipFile(io.BytesIO(zip_data)) as archive:
        names = archive.namelist()
        if "manifest.json" not in names:
            raise PackError("the pack has no manifest.json")
        manifest = json.loads(archive.read("manifest.json").decode("utf-8"))
        return manifest, [n for n in names if n != "manifest.json"]


class PackSpec:
    """A pack a pack module declares: its label, the function that fills it, and that function's
    arguments (JSON-able) and extra input files (tables it reads)."""

    def __init__(self, label, build, args=(), file=None, inputs=()):
        self.label, self.build, self.args = label, build, tuple(args)
        self.file = file or f"{label}.zip"
        self.inputs = tuple(inputs)


def build_pack(ctx, module_name, function_name, label, file, args):
    """The pipeline step of one pack: calls the pack's build function, writes content/<file>."""
    import importlib

    build = getattr(importlib.import_module(module_name), function_name)
    pack = Pack(label, file)
    build(pack, *args)
    data = pack.zip_bytes()
    ctx.write(f"content/{file}", data)
    return {"label": label, "file": file, "size": len(data), "sha256": sha256(data), "entries": len(pack.entries)}
