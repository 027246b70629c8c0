#!/usr/bin/python3
"""Compares two folders of scene captures (bench/scene_frame with PEMLO_SCENE_SHOT_DIR).

Usage: compare_scenes.py BEFORE_DIR AFTER_DIR [--diff OUT_DIR]
A pixel differs when any channel moves by more than --channel (default 24 of 255); a scene
passes when at most --share (default 0.5%) of its pixels differ. Exits 1 when any fails.
"""
import argparse
import pathlib
import sys

from PIL import Image, ImageChops


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("before", type=pathlib.Path)
    parser.add_argument("after", type=pathlib.Path)
    parser.add_argument("--channel", type=int, default=24)
    parser.add_argument("--share", type=float, default=0.005)
    parser.add_argument("--diff", type=pathlib.Path)
    args = parser.parse_args()
    shots = sorted(args.before.glob("*.png"))
    if not shots:
        print(f"no captures in {args.before}")
        return 1
    failed = False
    for before_path in shots:
        after_path = args.after / before_path.name
        if not after_path.exists():
            print(f"{before_path.stem}: missing in {args.after}")
            failed = True
            continue
        before = Image.open(before_path).convert("RGBA")
        after = Image.open(after_path).convert("RGBA")
        if before.size != after.size:
            print(f"{before_path.stem}: size {before.size} against {after.size}")
            failed = True
            continue
        diff = ImageChops.difference(before, after)
        channels = diff.split()
        worst = channels[0]
        for channel in channels[1:]:
            worst = ImageChops.lighter(worst, channel)
        histogram = worst.histogram()
        pixels = before.size[0] * before.size[1]
        differing = sum(histogram[args.channel + 1:])
        mean = sum(level * count for level, count in enumerate(histogram)) / pixels
        share = differing / pixels
        verdict = "ok" if share <= args.share else "CHANGED"
        print(f"{before_path.stem}: {differing} of {pixels} pixels differ by more than "
              f"{args.channel} ({100 * share:.3f}%), mean difference {mean:.3f}, "
              f"largest {max(i for i, c in enumerate(histogram) if c)}: {verdict}")
        if args.diff:
            args.diff.mkdir(parents=True, exist_ok=True)
            worst.point(lambda v: 255 if v > args.channel else 0).save(
                args.diff / before_path.name)
        failed = failed or share > args.share
    return 1 if failed else 0


if __name__ == "__main__":
    sys.exit(main())
