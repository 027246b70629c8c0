"""Indexes written after the packs: the content catalogue and the playlist's facts."""

import json
import os

from pemlo_content import packing, tables, validate

CATALOGUE = "content/catalog.json"
PLAYLIST = "data/media/video/playlist.json"


def _json(doc):
    return (json.dumps(doc, indent=1, ensure_ascii=False) + "\n").encode("utf-8")


def write_catalogue(ctx, gathered):
    doc = packing.catalogue([gathered[k] for k in sorted(gathered)])
    errors = validate.catalogue(doc)
    if errors:
        raise packing.PackError("catalogue is malformed: " + "; ".join(errors[:5]))
    ctx.write(CATALOGUE, packing.documents.dumps(doc))
    return {"packs": len(doc["packs"])}


def write_playlist(ctx, gathered, pack_keys):
    """The videos per language with their packs' sizes: what the playlist asset needs."""
    languages = {}
    for v in tables.videos():
        pack = gathered[pack_keys[v["name"]]]
        languages.setdefault(v["language"], []).append({
            "value": v["value"], "name": v["name"], "title": v["title"], "available": True,
            "timeInSeconds": 4, "sizeInBytes": pack["size"], "label": v["label"], "address": v["address"],
            "thumbnail": f"media/images/videos/{v['name']}.png", "translationPath": f"Video/Title/{v['name']}"})
    doc = {"format": 1, "languages": [{"language": lang, "videos": languages[lang]} for lang in tables.LANGUAGES
                                      if lang in languages]}
    ctx.write(PLAYLIST, _json(doc))
    return {"videos": sum(len(v) for v in languages.values())}


REMOTE_CONFIG = "content/remote_config.json"


def write_remote_config(ctx):
    """The remote configuration the content folder serves by default (edit the table to try others)."""
    with open(os.path.join(ctx.source_dir, "tables", "remote_config.json"), encoding="utf-8") as f:
        doc = json.load(f)
    ctx.write(REMOTE_CONFIG, _json(doc))
    return {"keys": len(doc)}
