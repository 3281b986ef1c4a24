#!/usr/bin/env bash
# Builds when needed and plays. Without a display it runs a short headless demo instead.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
# Only the game itself: the tests and benchmarks are for scripts/test.sh.
cmake --build --preset release --target velmora -j "$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/velmora play "$@"
fi
echo "No display found: running a headless demo."
exec build/release/velmora run --headless --frames 600 "$@"
