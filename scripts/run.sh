#!/bin/sh
# Installs the packages, builds Tarnwick, installs the program folder and starts it there. The books
# live in that folder's dbs/, outside the source and build trees, so a rebuild (even rm -rf build)
# never touches them: ~/Tarnwick unless TARNWICK_HOME names another folder.
set -e
# Tarnwick is a desktop program: without a display it could only abort, and only after the build.
if [ -z "$DISPLAY" ] && [ -z "$WAYLAND_DISPLAY" ]; then
  cat >&2 <<'MSG'
run.sh: Tarnwick needs a graphical display, and this shell has none (neither DISPLAY nor WAYLAND_DISPLAY is set).
Start it from a terminal of a desktop session, or give it a virtual display of its own:
    apt-get install xvfb && xvfb-run sh scripts/run.sh
Nothing was installed or built.
MSG
  exit 1
fi
# The program folder, resolved against the folder run.sh was started from, is checked before
# anything is installed, built or made.
home="$(realpath -m -- "${TARNWICK_HOME:-${HOME:?HOME is not set}/Tarnwick}")"
cd "$(dirname "$0")/.."
case "$home/" in
  "$(pwd -P)/"*) echo "run.sh: the program folder $home lies inside the source tree; name another with TARNWICK_HOME" >&2
                 exit 1 ;;
esac
sh scripts/deps.sh
sh scripts/build.sh
mkdir -p "$home"
cmake --install build --prefix "$home"
exec "$home/Tarnwick"
