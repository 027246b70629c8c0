#!/usr/bin/env bash
# Builds the save-file reader's fuzz target with clang in its own build folder and runs it for a
# fixed number of inputs from the committed seeds. Usage: fuzz/run.sh [runs] (default 20000).
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="${PEMLO_FUZZ_BUILD_DIR:-$root/build-fuzz}"
runs="${1:-20000}"

cmake -S "$root" -B "$dir" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
    -DCMAKE_C_COMPILER=clang -DCMAKE_CXX_COMPILER=clang++ \
    -DPEMLO_FUZZ=ON -DPEMLO_TESTS=OFF -DPEMLO_BENCH=OFF -DPEMLO_ENGINE_PARTS=core
cmake --build "$dir" --target nrbf_reader_fuzz

# New inputs go to a working corpus in the build folder; the committed seeds stay as they are.
work="$dir/fuzz/corpus"
mkdir -p "$work"
"$dir/fuzz/nrbf_reader_fuzz" -runs="$runs" -seed=1 -max_len=16384 -timeout=10 \
    "$work" "$root/fuzz/corpus"
