#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing need.
# Safe to run again: packages already present are skipped.
set -euo pipefail
packages=(cmake ninja-build pkg-config g++ libsdl2-dev libepoxy-dev libgl-dev libgl1-mesa-dri
  libegl1 libegl-mesa0 libstb-dev libbullet-dev libimgui-dev nlohmann-json3-dev libglm-dev libgtest-dev libgmock-dev
  libbenchmark-dev libcli11-dev libfmt-dev fonts-dejavu-core xvfb xauth dpkg-dev
  clang-16 libclang-rt-16-dev emscripten chromium)
# The browser test runs on Node.js (a machine may have it from elsewhere).
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
# The web build compiles SDL2 and Bullet from Debian's source packages
# (scripts/web-deps.sh): a deb-src entry for the mirror the system already uses.
update=${#missing[@]}
if ! grep -rqsE '^(Types:.*deb-src|deb-src )' /etc/apt/sources.list /etc/apt/sources.list.d/; then
  if [ -f /etc/apt/sources.list.d/debian.sources ]; then
    sed 's/^Types: deb$/Types: deb-src/' /etc/apt/sources.list.d/debian.sources |
      $sudo tee /etc/apt/sources.list.d/velmora-src.sources >/dev/null
  elif [ -f /etc/apt/sources.list ]; then
    grep '^deb ' /etc/apt/sources.list | sed 's/^deb /deb-src /' | $sudo tee /etc/apt/sources.list.d/velmora-src.list >/dev/null
  fi
  update=1
fi
if [ "$update" -gt 0 ]; then
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
fi
if [ ${#missing[@]} -gt 0 ]; then
  echo "Installing: ${missing[*]}"
  $sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
fi
# The browser test's driver, from npm (it drives the chromium above; no browser of its own).
if [ ! -d tests/web/node_modules/playwright-core ]; then
  (cd tests/web && npm ci --no-audit --no-fund --loglevel=error)
fi
