#!/bin/sh
# The list windows' benchmark with an accessibility bus: installs the packages it needs beside the
# program's own (listwindows.packages: the X server, the bus, at-spi2 and the screen reader's
# library), then runs it. Arguments go to tw_bench_listwindows (--cpu=N pins the program to a core).
# Usage: sh bench/listwindows.sh [BUILD_DIR] [arguments]
set -e
here="$(cd "$(dirname "$0")" && pwd)"
build="${1:-$here/../build}"
[ $# -gt 0 ] && shift
need=""
for p in $(cat "$here/listwindows.packages"); do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
if [ -n "$need" ]; then
  if [ "$(id -u)" -ne 0 ]; then
    echo "listwindows.sh: the benchmark needs$need; install them as root (apt-get install$need), or run this as root" >&2
    exit 1
  fi
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $need
fi
exec "$build/bench/tw_bench_listwindows" "$@"
