#!/usr/bin/python3
"""Generates the app's built-in media and the content packs into a build folder.

    /usr/bin/python3 content/pipeline.py --build-dir build [--jobs 8] [--stamp file]

Run by the build (the `content` target); safe to run by hand. Only out-of-date steps run.
"""

import argparse
import glob
import importlib
import os
import sys
import time

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, HERE)

from pemlo_content import packing, steps, tables, tools  # noqa: E402


def pack_steps():
    """A step per pack that the modules in packs/ declare."""
    out, files = [], {}
    for path in sorted(glob.glob(os.path.join(HERE, "packs", "*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        if name.startswith("_"):
            continue
        module_name = f"packs.{name}"
        module = importlib.import_module(module_name)
        if not hasattr(module, "packs"):
            raise tools.PipelineError(f"packs/{name}.py declares no packs() function")
        for spec in module.packs():
            if spec.file in files:
                raise tools.PipelineError(f"pack file {spec.file} is declared by {files[spec.file]} and {module_name}")
            files[spec.file] = module_name
            out.append(steps.Step(f"pack/{spec.file}", packing.build_pack,
                                  (spec.build.__module__, spec.build.__name__, spec.label, spec.file, spec.args),
                                  outputs=(f"content/{spec.file}",), inputs=spec.inputs,
                                  code=(spec.build.__module__,)))
    return out


def module_steps():
    """Steps that pack modules add of their own (the journal's texts for the app's data)."""
    out = []
    for path in sorted(glob.glob(os.path.join(HERE, "packs", "*.py"))):
        name = os.path.splitext(os.path.basename(path))[0]
        module = importlib.import_module(f"packs.{name}")
        if hasattr(module, "extra_steps"):
            out.extend(module.extra_steps(steps))
    return out


def all_steps(ctx):
    from builtin import clips, images, indexes, splash

    result = clips.steps_for(ctx) + images.steps_for(ctx) + splash.steps_for(ctx)
    packs = pack_steps()
    result += packs + module_steps()
    result.append(steps.Step("index/catalogue", indexes.write_catalogue, outputs=(indexes.CATALOGUE,),
                             after=tuple(p.key for p in packs), gather=True))
    result.append(steps.Step("index/remote_config", indexes.write_remote_config, outputs=(indexes.REMOTE_CONFIG,),
                             inputs=(os.path.join(HERE, "tables", "remote_config.json"),)))
    video_keys = {v["name"]: f"pack/{v['label']}.zip" for v in tables.videos()}
    known = {p.key for p in packs}
    missing = sorted(k for k in video_keys.values() if k not in known)
    if missing:
        raise tools.PipelineError(f"videos without a pack: {', '.join(missing[:5])}")
    result.append(steps.Step("index/playlist", indexes.write_playlist, (video_keys,), outputs=(indexes.PLAYLIST,),
                             after=tuple(sorted(set(video_keys.values()))), gather=True))
    return result


def main(argv=None):
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build-dir", required=True, help="the CMake build folder")
    parser.add_argument("--jobs", type=int, default=int(os.environ.get("PEMLO_CONTENT_JOBS", "0")) or os.cpu_count())
    parser.add_argument("--stamp", help="file to touch when everything is up to date")
    parser.add_argument("--only", help="run only steps whose key starts with this (and what they need)")
    args = parser.parse_args(argv)
    problems = tools.missing_requirements()
    if problems:
        for problem in problems:
            print(f"content pipeline: {problem}", file=sys.stderr)
        return 1
    build_dir = os.path.abspath(args.build_dir)
    ctx = steps.Context(build_dir, HERE)
    try:
        tables.clips(), tables.voice_lines(), tables.videos(), tables.games()
        todo = all_steps(ctx)
        if args.only:
            todo = _only(todo, args.only)
        steps.Runner(ctx, args.jobs, log=lambda m: print(m, flush=True)).run(todo, prune=not args.only)
    except tools.PipelineError as error:
        print(f"content pipeline: {error}", file=sys.stderr)
        return 1
    if args.stamp:
        os.makedirs(os.path.dirname(os.path.abspath(args.stamp)), exist_ok=True)
        with open(args.stamp, "w", encoding="utf-8") as f:
            f.write(time.strftime("%Y-%m-%dT%H:%M:%S\n"))
    return 0


def _only(todo, prefix):
    by_key = {s.key: s for s in todo}
    wanted, stack = set(), [s.key for s in todo if s.key.startswith(prefix)]
    while stack:
        key = stack.pop()
        if key not in wanted:
            wanted.add(key)
            stack.extend(by_key[key].after)
    return [s for s in todo if s.key in wanted]


if __name__ == "__main__":
    sys.exit(main())
