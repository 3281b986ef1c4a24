#!/usr/bin/env bash
# Builds when needed and plays. Without a display it runs a short headless demo instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
cmake --build --preset release -j "$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/velmora play "$@"
fi
echo "No display found: running a headless demo."
exec build/release/velmora run --headless --frames 600 "$@"
