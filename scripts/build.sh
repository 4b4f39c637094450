#!/bin/sh
# Configures and builds into ./build (the program folder).
set -e
root="$(cd "$(dirname "$0")/.." && pwd)"
cd "$root"
# ccache keyed to paths below this checkout, so any clone reuses the same cache.
export CCACHE_BASEDIR="$root"
export CCACHE_NOHASHDIR=1
export CCACHE_SLOPPINESS=include_file_mtime,include_file_ctime,time_macros,pch_defines
export CCACHE_MAXSIZE=8G
[ -f build/build.ninja ] || cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=Release
cmake --build build -j"$(nproc)"
