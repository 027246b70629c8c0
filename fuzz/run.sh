#!/usr/bin/env bash
# Builds the fuzz targets with clang in their own build folder and runs each for a fixed number
# of inputs from its committed seeds (fuzz/corpus/<target>/), one after another.
# Usage: fuzz/run.sh [runs] [target...]   (default 20000 runs, every target)
# New inputs go to a working corpus in the build folder; the committed seeds stay as they are.
# Extra libFuzzer flags can come in PEMLO_FUZZ_FLAGS (e.g. "-jobs=4 -workers=4").
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${PEMLO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
runs="${1:-20000}"
shift || true
all=(nrbf_reader_fuzz document_fuzz anim_fuzz content_fuzz wav_decoder_fuzz ogg_decoder_fuzz
    png_fuzz remote_config_fuzz)
targets=("$@")
[ ${#targets[@]} -eq 0 ] && targets=("${all[@]}")

launcher=()
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
# The engine is built with coverage and the sanitizers too, so the fuzzer sees inside it.
flags="-fsanitize=fuzzer-no-link,address,undefined -fno-sanitize-recover=undefined -fno-omit-frame-pointer"
cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DCMAKE_C_FLAGS="$flags" -DCMAKE_CXX_FLAGS="$flags" \
    -DPEMLO_FUZZ=ON -DPEMLO_TESTS=OFF -DPEMLO_BENCH=OFF >/dev/null
cmake --build "$dir" --target "${targets[@]}"

export ASAN_OPTIONS="${ASAN_OPTIONS:-detect_leaks=1}"
for target in "${targets[@]}"; do
    work="$dir/fuzz/corpus/$target"
    mkdir -p "$work"
    echo "=== $target: $runs inputs ==="
    # shellcheck disable=SC2086
    "$dir/fuzz/$target" -runs="$runs" -seed=1 -max_len=65536 -timeout=10 -rss_limit_mb=2560 \
        -print_final_stats=1 ${PEMLO_FUZZ_FLAGS:-} "$work" "$root/fuzz/corpus/$target"
done
