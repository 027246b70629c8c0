#!/usr/bin/env bash
# Cold-start figures of the app: process start to the first presented frame, to the first frame of
# the start page (or another scene: STARTUP_SCENE), and the peak resident memory then; in a window
# under Xvfb (when installed) and headless. Usage: bench/startup.sh [build folder] [runs]
# The app writes the figures itself when the setting startup.report names a file
# (app/core/diagnostics/StartupReport.h); the splash is skipped with the setting app.skipSplash=1 (Wi-Fi set, so the chain runs online).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
runs="${2:-5}"
scene="${STARTUP_SCENE:-Scene_StartPage}"
app="$build/app/pemlo-trek"
[ -x "$app" ] || { echo "no app at $app: build first (scripts/build.sh build)" >&2; exit 1; }

python3 - "$app" "$runs" "$scene" <<'PY'
import os, shutil, statistics, subprocess, sys, tempfile, time

app, runs, scene = sys.argv[1], int(sys.argv[2]), sys.argv[3]

def run_once(headless, env):
    with tempfile.TemporaryDirectory() as folder:
        report = os.path.join(folder, "report.txt")
        data = os.path.join(folder, "data")
        os.makedirs(data)
        args = [app, "--set", f"startup.report={report}", "--set", "startup.quit=1",
                "--set", f"startup.until_scene={scene}", "--set", "app.skipSplash=1", "--set", "network.reachability=wifi",
                "--frames=1200"]
        if headless:
            args.append("--headless")
        env = dict(env, XDG_DATA_HOME=data, SDL_AUDIODRIVER="dummy")
        start = time.monotonic_ns()
        subprocess.run(args, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                       timeout=120)
        first = page = rss = None
        if os.path.exists(report):
            for line in open(report):
                parts = line.split()
                if parts[0] == "first_frame":
                    first = (int(parts[1]) - start) / 1e9
                elif parts[0] == "scene":
                    page, rss = (int(parts[2]) - start) / 1e9, int(parts[3]) / 1024
        return first, page, rss

def report(label, headless, env):
    samples = [run_once(headless, env) for _ in range(runs)]
    def median(i):
        values = [s[i] for s in samples if s[i] is not None]
        return statistics.median(values) if values else None
    first, page, rss = median(0), median(1), median(2)
    fmt = lambda v, unit: "not reached" if v is None else f"{v:.3f} {unit}" if unit == "s" else f"{v:.0f} {unit}"
    print(f"{label:9} first frame {fmt(first, 's')}, {scene} {fmt(page, 's')}, "
          f"peak RSS {fmt(rss, 'MB')}   (median of {runs})")

env = dict(os.environ)
if shutil.which("Xvfb"):
    display = ":97"
    xvfb = subprocess.Popen(["Xvfb", display, "-screen", "0", "1280x720x24", "-nolisten", "tcp"],
                            stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(1.0)
        report("window", False, dict(env, DISPLAY=display, SDL_VIDEODRIVER="x11"))
    finally:
        xvfb.terminate()
        xvfb.wait()
else:
    print("window    skipped: Xvfb is not installed (apt-get install xvfb)")
report("headless", True, dict(env, SDL_VIDEODRIVER="offscreen"))
PY
