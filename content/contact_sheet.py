#!/usr/bin/python3
"""Renders contact sheets of the generated pictures, to look at them all at once.

    /usr/bin/python3 content/contact_sheet.py --build-dir build

Writes build/content/.state/contact_<kind>.png for icons, titles, panels, thumbnails, worlds,
buttons and the sprites of the shared and sample packs.
"""

import argparse
import io
import json
import os
import sys
import zipfile

from PIL import Image, ImageDraw

SHEET_WIDTH = 1600


def sheet(pictures, cell_width, background=(232, 240, 250)):
    if not pictures:
        return None
    scale = [cell_width / p.width for p in pictures]
    rows, row, x, heights = [], [], 0, []
    for picture, s in zip(pictures, scale):
        w, h = cell_width, int(picture.height * s)
        if x + w > SHEET_WIDTH and row:
            rows.append(row)
            row, x = [], 0
        row.append((picture.resize((w, h), Image.Resampling.LANCZOS), x))
        x += w + 8
    rows.append(row)
    heights = [max(p.height for p, _ in r) + 8 for r in rows]
    out = Image.new("RGBA", (SHEET_WIDTH, sum(heights)), background + (255,))
    y = 0
    for r, h in zip(rows, heights):
        for picture, x in r:
            out.alpha_composite(picture, dest=(x, y))
        y += h
    return out


def main(argv=None):
    parser = argparse.ArgumentParser(description="Renders contact sheets of the generated art.")
    parser.add_argument("--build-dir", required=True)
    args = parser.parse_args(argv)
    build = os.path.abspath(args.build_dir)
    with open(os.path.join(build, "data/media/images/images.json"), encoding="utf-8") as f:
        index = json.load(f)["images"]
    groups = {}
    for row in index:
        picture = Image.open(os.path.join(build, "data/media/images", row["file"])).convert("RGBA")
        groups.setdefault(row["kind"], []).append(picture)
    for label in ("default", "sample"):
        path = os.path.join(build, "content", f"{label}.zip")
        if os.path.exists(path):
            with zipfile.ZipFile(path) as archive:
                for name in archive.namelist():
                    if name.endswith(".png"):
                        groups.setdefault(f"pack_{label}", []).append(
                            Image.open(io.BytesIO(archive.read(name))).convert("RGBA"))
    widths = {"icon": 150, "title": 390, "panel": 260, "thumbnail": 260, "world": 520, "button": 100, "logo": 300}
    out_dir = os.path.join(build, "content", ".state")
    os.makedirs(out_dir, exist_ok=True)
    for kind, pictures in sorted(groups.items()):
        image = sheet(pictures, widths.get(kind, 120))
        path = os.path.join(out_dir, f"contact_{kind}.png")
        image.convert("RGB").save(path)
        print(path)
    return 0


if __name__ == "__main__":
    sys.exit(main())
