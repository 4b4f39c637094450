#!/bin/sh
# Installs what Tarnwick needs to build and test on Debian 12 (run as root).
set -e
need=""
for p in build-essential cmake ninja-build ccache qt6-base-dev qt6-base-dev-tools libgl-dev \
         libsqlite3-dev sqlite3 libgtest-dev libgmock-dev libbenchmark-dev libpq-dev postgresql \
         fonts-dejavu-core poppler-utils xauth python3; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || need="$need $p"
done
if [ -n "$need" ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends $need
fi
