#!/usr/bin/env bash
# One run of every benchmark behind the engine's performance targets, saved side by side.
# Usage: bench/run_all.sh <build folder> <output folder>
# Build with PEMLO_BUILD_TYPE=Release first; bench/README.md names each target.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
build="${1:?build folder}"
out="${2:?output folder}"
mkdir -p "$out"
export SDL_VIDEODRIVER=offscreen SDL_AUDIODRIVER=dummy
run() { # name, then the benchmark's own arguments
    local name="$1"
    shift
    "$build/bench/$name" --benchmark_out="$out/$name.json" --benchmark_out_format=json "$@" |
        tee "$out/$name.txt"
}
run ui_menu --benchmark_filter=BM_MenuFrame
PEMLO_SCENE_SHOT_DIR="$out/shots" run scene_frame
PEMLO_SCENE_SHOT_DIR="$out/shots" run carousel_drag
run render_sprites
run core_frame --benchmark_filter=FrameWithIdleComponents
run content_download
for game in "$build"/bench/bench_game_*; do
    [ -x "$game" ] && run "$(basename "$game")"
done
"$root/bench/window_memory.sh" "$build" Demo_UI | tee "$out/window_memory.txt"
