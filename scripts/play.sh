#!/usr/bin/env bash
# Builds when needed and plays. Without a display it plays level 1's winning replay headless,
# tells the round as it went and writes a picture of its last frame.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
# Only the game itself: the tests and benchmarks are for scripts/test.sh.
cmake --build --preset release --target velmora -j "$(nproc)"
if [ -n "${DISPLAY:-}" ] || [ -n "${WAYLAND_DISPLAY:-}" ]; then
  exec build/release/velmora play "$@"
fi
echo "No display found: playing level 1's winning replay headless."
replay=assets/replays/level_01.win.json
frames=880 # the replay's last event and the 120 frames a run goes on after it
picture="${TMPDIR:-/tmp}/velmora-demo-$$.png"
build/release/velmora run --headless --frames "$frames" --script "$replay" --story "$@"
# The picture is drawn off screen; a machine without OpenGL gets the story only.
if SDL_VIDEODRIVER=offscreen build/release/velmora screenshot --level levels/level_01.json --script "$replay" \
     --frames "$frames" --out "$picture" >/dev/null 2>&1; then
  echo "The last frame: $picture"
else
  echo "No picture: this machine cannot draw off screen."
fi
