#!/bin/sh
# Installs the packages, builds Tarnwick, installs the program folder and starts it there. The books
# live in that folder's dbs/, outside the source and build trees, so a rebuild (even rm -rf build)
# never touches them: ~/Tarnwick unless TARNWICK_HOME names another folder.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
sh scripts/build.sh
home="${TARNWICK_HOME:-${HOME:?HOME is not set}/Tarnwick}"
mkdir -p "$home"
home="$(cd "$home" && pwd -P)"
case "$home/" in
  "$(pwd -P)/"*) echo "run.sh: the program folder $home lies inside the source tree; name another with TARNWICK_HOME" >&2
                 exit 1 ;;
esac
cmake --install build --prefix "$home"
exec "$home/Tarnwick"
