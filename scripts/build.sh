#!/usr/bin/env bash
# Configures and builds one build folder. Usage: build.sh <folder> [extra cmake args...]
# Clang is the default compiler; GCC (PEMLO_COMPILER=gcc) builds and passes the tests too, and CI
# checks both. The routine API keeps callers clear of GCC 12's co_await temporaries fault.
set -euo pipefail
root="$(cd "$(dirname "$0")/.." && pwd)"
dir="$1"
shift
case "${PEMLO_COMPILER:-clang}" in
gcc) cc=gcc cxx=g++ ;;
*) cc=clang cxx=clang++ ;;
esac
launcher=()
# ccache, where installed, lets several work trees of this repository share compiled objects.
if command -v ccache >/dev/null 2>&1; then
    export CCACHE_BASEDIR="$root" CCACHE_NOHASHDIR=1
    launcher=(-DCMAKE_C_COMPILER_LAUNCHER=ccache -DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S "$root" -B "$dir" -G Ninja "${launcher[@]}" -DCMAKE_BUILD_TYPE="${PEMLO_BUILD_TYPE:-RelWithDebInfo}" \
    -DCMAKE_C_COMPILER="$cc" -DCMAKE_CXX_COMPILER="$cxx" "$@"
# The load limit keeps several builds on one machine (work trees, CI beside a session) from
# thrashing its memory: ninja starts no new job while the load average is above the core count.
cmake --build "$dir" -j"$(nproc)" -- -l"$(nproc)"
