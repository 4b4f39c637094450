#!/bin/sh
# Installs the packages, builds Tarnwick and starts it.
set -e
cd "$(dirname "$0")/.."
sh scripts/deps.sh
sh scripts/build.sh
exec ./build/Tarnwick
