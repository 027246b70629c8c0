#!/usr/bin/env bash
# Peak memory of the app in a window (under Xvfb) against the same scene headless.
# Usage: bench/window_memory.sh [build folder] [scene] [frames]
# Needs Xvfb (Debian package xvfb) and GNU time (package time); a benchmark only, not for CI.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:-$root/build}"
scene="${2:-Demo_UI}"
frames="${3:-300}"
app="$build/app/pemlo-trek"
for tool in Xvfb /usr/bin/time; do
    command -v "$tool" >/dev/null || { echo "missing $tool" >&2; exit 1; }
done
display=":$((90 + RANDOM % 800))"
Xvfb "$display" -screen 0 1920x1080x24 -nolisten tcp >/dev/null 2>&1 &
xvfb=$!
trap 'kill "$xvfb" 2>/dev/null; wait "$xvfb" 2>/dev/null || true' EXIT
for _ in $(seq 50); do
    [ -e "/tmp/.X11-unix/X${display#:}" ] && break
    sleep 0.1
done
run() { # $1: window or headless
    local out
    out="$(mktemp)"
    if [ "$1" = window ]; then
        env -u SDL_VIDEODRIVER DISPLAY="$display" SDL_AUDIODRIVER=dummy /usr/bin/time -f '%M' -o "$out" \
            "$app" --scene="$scene" --frames="$frames" >/dev/null 2>&1 || true
    else
        SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy /usr/bin/time -f '%M' -o "$out" \
            "$app" --headless --scene="$scene" --frames="$frames" >/dev/null 2>&1 || true
    fi
    tail -n 1 "$out"
    rm -f "$out"
}
window=$(run window)
headless=$(run headless)
echo "scene $scene, $frames frames: window ${window} kB, headless ${headless} kB, difference $(((window - headless) / 1024)) MB (target <= 20 MB)"
