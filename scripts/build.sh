#!/bin/sh
# Configures and builds into ./build (the program folder): everything, or the targets named.
# TW_BUILD_JOBS sets how many compilers run at once (default: one per core).
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# ccache keyed to paths below this checkout, so any clone reuses the same cache.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros,pch_defines
export CCACHE_MAXSIZE=8G
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
targets=""
for t in "$@"; do targets="$targets --target $t"; done
# shellcheck disable=SC2086
cmake --build build -j"${TW_BUILD_JOBS:-$(nproc)}" $targets
