"""The pipeline's step runner: incremental, parallel, and safe to interrupt.

A Step names a module-level function, its JSON-able arguments, the files it reads and the files
it writes (relative to the build folder). A step's key hash covers its function's source and the
pipeline modules that source imports, its arguments, the contents of its input files, the
versions of the outside programs and, for steps that gather others' results, those results.
A step whose hash and outputs are unchanged is skipped; the others run in worker processes.
Outputs are written to a temporary name and renamed, and the record of finished steps is saved
as they finish, so an interrupted run redoes only what it had not finished.
"""

import ast
import concurrent.futures
import dataclasses
import hashlib
import importlib
import json
import os
import sys
import time
import traceback

from pemlo_content import tools

STATE_FILE = "content/.state/steps.json"


@dataclasses.dataclass
class Step:
    key: str
    fn: object
    args: tuple = ()
    outputs: tuple = ()
    inputs: tuple = ()
    after: tuple = ()
    # A gathering step is called with the results of the steps it comes after, as its second argument.
    gather: bool = False
    # Modules whose code the step also depends on (a pack's own module, run through a shared function).
    code: tuple = ()


class Context:
    """What a step function gets first: where things are."""

    def __init__(self, build_dir, source_dir):
        self.build_dir = build_dir
        self.source_dir = source_dir

    def out(self, relative):
        path = os.path.join(self.build_dir, relative)
        os.makedirs(os.path.dirname(path), exist_ok=True)
        return path

    def write(self, relative, data):
        """Writes bytes atomically under the build folder."""
        path = self.out(relative)
        tmp = f"{path}.tmp{os.getpid()}"
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, path)
        return path

    def source(self, relative):
        return os.path.join(self.source_dir, relative)


# ---------------------------------------------------------------- hashing

_code_cache = {}


def _module_file(name):
    module = sys.modules.get(name) or importlib.import_module(name)
    return getattr(module, "__file__", None)


def _local_imports(path, package_root):
    with open(path, "rb") as f:
        tree = ast.parse(f.read(), filename=path)
    names = set()
    for node in ast.walk(tree):
        if isinstance(node, ast.ImportFrom) and node.module:
            if node.module.split(".")[0] in package_root:
                names.add(node.module)
                for alias in node.names:
                    names.add(f"{node.module}.{alias.name}")
        elif isinstance(node, ast.Import):
            for alias in node.names:
                if alias.name.split(".")[0] in package_root:
                    names.add(alias.name)
    return sorted(names)


def code_hash(module_name):
    """Hash of a module's source and of every pipeline module it imports, transitively."""
    if module_name in _code_cache:
        return _code_cache[module_name]
    roots = ("pemlo_content", "builtin", "packs")
    seen, todo, digest = set(), [module_name], hashlib.sha256()
    while todo:
        name = todo.pop()
        if name in seen:
            continue
        seen.add(name)
        try:
            path = _module_file(name)
        except ImportError:
            continue  # "from package import function" names a function, not a module
        if not path or not path.endswith(".py"):
            continue
        todo.extend(_local_imports(path, roots))
    for name in sorted(seen):
        try:
            path = _module_file(name)
        except ImportError:
            continue
        if path and path.endswith(".py"):
            digest.update(name.encode())
            with open(path, "rb") as f:
                digest.update(f.read())
    _code_cache[module_name] = digest.hexdigest()
    return _code_cache[module_name]


_file_cache = {}


def file_hash(path):
    stat = os.stat(path)
    key = (path, stat.st_mtime_ns, stat.st_size)
    if key not in _file_cache:
        with open(path, "rb") as f:
            _file_cache[key] = hashlib.sha256(f.read()).hexdigest()
    return _file_cache[key]


def _hashed_path(path, ctx):
    """An input's path as its hash holds it: relative to the build or the source folder, so a moved
    or copied folder keeps its steps' hashes."""
    if ctx is not None:
        for base, tag in ((ctx.build_dir, "build"), (ctx.source_dir, "source")):
            relative = os.path.relpath(os.path.abspath(path), os.path.abspath(base))
            if relative != ".." and not relative.startswith(".." + os.sep):
                return f"{tag}:{relative}"
    return path


def step_hash(step, gathered=None, ctx=None):
    digest = hashlib.sha256()
    digest.update(f"{step.fn.__module__}.{step.fn.__qualname__}".encode())
    for module in (step.fn.__module__,) + tuple(step.code):
        digest.update(code_hash(module).encode())
    digest.update(json.dumps(step.args, sort_keys=True, ensure_ascii=False).encode())
    digest.update(json.dumps(tools.versions(), sort_keys=True).encode())
    for path in sorted(step.inputs):
        digest.update(_hashed_path(path, ctx).encode())
        digest.update(file_hash(path).encode())
    if gathered is not None:
        digest.update(json.dumps(gathered, sort_keys=True, ensure_ascii=False).encode())
    return digest.hexdigest()


# ---------------------------------------------------------------- running


def _run_one(ctx, step_fn, args, gathered):
    try:
        if gathered is not None:
            return ("ok", step_fn(ctx, gathered, *args))
        return ("ok", step_fn(ctx, *args))
    except tools.PipelineError as error:
        return ("error", str(error))
    except Exception:  # a bug in a step: report it with its trace, keep the others going
        return ("error", traceback.format_exc())


class Runner:
    def __init__(self, ctx, jobs, log=print):
        self.ctx = ctx
        self.jobs = max(1, jobs)
        self.log = log
        self.state_path = os.path.join(ctx.build_dir, STATE_FILE)
        self.state = self._load_state()

    def _load_state(self):
        try:
            with open(self.state_path, encoding="utf-8") as f:
                state = json.load(f)
            return state if isinstance(state, dict) else {}
        except (OSError, ValueError):
            return {}

    def _save_state(self):
        os.makedirs(os.path.dirname(self.state_path), exist_ok=True)
        tmp = self.state_path + ".tmp"
        with open(tmp, "w", encoding="utf-8") as f:
            json.dump(self.state, f, indent=1, sort_keys=True)
        os.replace(tmp, self.state_path)

    def _fresh(self, step, digest):
        entry = self.state.get(step.key)
        if not entry or entry.get("hash") != digest:
            return False
        return all(os.path.isfile(os.path.join(self.ctx.build_dir, o)) for o in step.outputs)

    def run(self, steps, prune=True):
        """Runs what is out of date; answers {key: result} for every step, or raises PipelineError.

        prune: steps is the whole plan, so the outputs of steps it no longer has are deleted. A run
        of part of the plan (--only) passes False and leaves every other step's files alone."""
        by_key = {}
        for step in steps:
            if step.key in by_key:
                raise tools.PipelineError(f"two steps share the key '{step.key}'")
            by_key[step.key] = step
        for step in steps:
            for dep in step.after:
                if dep not in by_key:
                    raise tools.PipelineError(f"step '{step.key}' comes after unknown step '{dep}'")
        results, failures = {}, []
        pending = {s.key for s in steps}
        running = {}
        started = time.monotonic()
        ran = skipped = 0
        last_save = time.monotonic()
        with concurrent.futures.ProcessPoolExecutor(max_workers=self.jobs) as pool:
            while pending or running:
                ready = [by_key[k] for k in sorted(pending) if all(d in results for d in by_key[k].after)]
                blocked = [by_key[k] for k in sorted(pending) if any(d in failures for d in by_key[k].after)]
                for step in blocked:
                    pending.discard(step.key)
                    failures.append(step.key)
                for step in ready:
                    pending.discard(step.key)
                    gathered = {d: results[d] for d in step.after} if step.gather else None
                    digest = step_hash(step, gathered, self.ctx)
                    if self._fresh(step, digest):
                        results[step.key] = self.state[step.key].get("result")
                        skipped += 1
                        continue
                    future = pool.submit(_run_one, self.ctx, step.fn, step.args, gathered)
                    running[future] = (step, digest)
                if not running:
                    if pending and not ready:
                        # Everything left waits on a failed step.
                        failures.extend(sorted(pending))
                        pending.clear()
                    continue
                done, _ = concurrent.futures.wait(running, return_when=concurrent.futures.FIRST_COMPLETED)
                for future in done:
                    step, digest = running.pop(future)
                    status, value = future.result()
                    if status != "ok":
                        failures.append(step.key)
                        self.log(f"content: step {step.key} failed: {value}")
                        self.state.pop(step.key, None)
                        continue
                    missing = [o for o in step.outputs if not os.path.isfile(os.path.join(self.ctx.build_dir, o))]
                    if missing:
                        failures.append(step.key)
                        self.log(f"content: step {step.key} did not write {', '.join(missing)}")
                        continue
                    results[step.key] = value
                    self.state[step.key] = {"hash": digest, "outputs": list(step.outputs), "result": value}
                    ran += 1
                if time.monotonic() - last_save > 2.0:
                    self._save_state()
                    last_save = time.monotonic()
        if prune:
            self._remove_stale({s.key for s in steps}, {o for s in steps for o in s.outputs})
        self._save_state()
        self.log(f"content: {ran} steps ran, {skipped} up to date, {time.monotonic() - started:.1f} s")
        if failures:
            raise tools.PipelineError(f"{len(failures)} content steps failed: {', '.join(sorted(failures)[:8])}")
        return results

    def _remove_stale(self, keys, outputs):
        """Deletes files that earlier runs wrote and no step writes any more (never anything else)."""
        for key in [k for k in self.state if k not in keys]:
            for relative in self.state[key].get("outputs", []):
                if relative in outputs:
                    continue
                path = os.path.join(self.ctx.build_dir, relative)
                if os.path.isfile(path):
                    os.remove(path)
            del self.state[key]
