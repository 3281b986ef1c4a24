#!/usr/bin/env bash
# Installs every Debian package that building, testing and playing need.
# Safe to run again: packages already present are skipped.
set -euo pipefail
packages=(cmake ninja-build pkg-config g++ libsdl2-dev libepoxy-dev libgl-dev libgl1-mesa-dri
  libegl1 libegl-mesa0 libstb-dev libbullet-dev libimgui-dev nlohmann-json3-dev libglm-dev libgtest-dev libgmock-dev
  libbenchmark-dev libcli11-dev libfmt-dev fonts-dejavu-core xvfb xauth dpkg-dev
  clang-16 libclang-rt-16-dev)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
sudo=""
[ "$(id -u)" -eq 0 ] || sudo="sudo"
echo "Installing: ${missing[*]}"
$sudo env DEBIAN_FRONTEND=noninteractive apt-get update -q
$sudo env DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends "${missing[@]}"
